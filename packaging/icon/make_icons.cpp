// Writes the game's icon as PNG files for the desktop's icon theme:
//   nightwood-icons OUTPUT_FOLDER SIZE...
// puts OUTPUT_FOLDER/SIZExSIZE/apps/nightwood.png for each size.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/png_writer.h"
#include "packaging/icon/game_icon.h"

// Sizes are handled one at a time, so a failure stops the run but leaves the icons already written
// in place. The exit code is 2 for bad arguments, 1 for a failed write and 0 when every size was
// written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is not part of the number, so the end
        // pointer is compared as well: "48px" yields 48 but is refused.
        const auto pixels = r.ec == std::errc() && r.ptr == text.data() + text.size() ? nw::DrawGameIcon(size)
                                                                                      : std::vector<uint8_t>{};
        // Empty pixels stand for both unreadable text and a size DrawGameIcon rejects, such as 0
        // or 5000.
        if (pixels.empty()) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string edge = std::to_string(size);
        const auto folder = out / (edge + "x" + edge) / "apps";
        std::error_code ec;
        // The error_code form reports a filesystem failure without throwing, so control goes on to
        // WritePng, whose result decides the exit code.
        std::filesystem::create_directories(folder, ec);
        std::string problem;
        if (!nw::WritePng((folder / "nightwood.png").string(), pixels, size, size, problem)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
            return 1;
        }
    }
    return 0;
}
