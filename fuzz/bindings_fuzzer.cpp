// The input bindings (game/input/bindings.json), and the names a file may leave out filled in
// from the built-in table, as the device layer does at start.
#include "engine/input/input_bindings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nw::InputBindings bindings;
    std::vector<std::string> problems;
    if (nw::ParseBindingsText(std::string(nw::fuzz::Text(data, size)), bindings, problems)) {
        std::vector<std::string> notes;
        nw::AddMissingBindings(bindings, nw::DefaultBindings(), notes);
    }
    return 0;
}
