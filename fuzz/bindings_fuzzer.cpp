// The input bindings as the shipped file (game/input/bindings.json), with the names a file may
// leave out filled in from the built-in table as the device layer does at start; and the same
// bytes as the player's own bindings file read over the shipped set, whose result must read
// back the same once written, or a rebind would not survive a restart.
#include <cstdio>
#include <cstdlib>

#include "engine/input/bindings_file.h"
#include "engine/input/input_bindings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(nw::fuzz::Text(data, size));
    nw::InputBindings bindings;
    std::vector<std::string> problems;
    if (nw::ParseBindingsText(text, bindings, problems)) {
        std::vector<std::string> notes;
        nw::AddMissingBindings(bindings, nw::DefaultBindings(), notes);
    }

    static const nw::InputBindings shipped = nw::DefaultBindings();
    static const std::string path = nw::fuzz::ScratchFolder() + "/p-bindings.json";
    nw::fuzz::WriteFile(path, text);
    nw::InputBindings player;
    std::string problem;
    if (!nw::ReadUserBindings(path, shipped, player, problem)) return 0;
    nw::fuzz::WriteFile(path, nw::BindingsFileText(player));
    nw::InputBindings again;
    if (!nw::ReadUserBindings(path, shipped, again, problem) || again.axes != player.axes || again.buttons != player.buttons) {
        std::fprintf(stderr, "the player's bindings do not read back as written: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
