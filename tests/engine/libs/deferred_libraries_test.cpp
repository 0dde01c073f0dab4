// The device and text libraries are opened when first called: a headless run of the real game
// maps no sound or display library (not even for a key's label or a video's sound), and the hunt
// benchmark, which lays out no text, no text library either. ld.so's own record of every file it maps (LD_DEBUG=files, dlopen included) is
// read from a run of the real binary.
#include <gtest/gtest.h>

#include <unicode/uversion.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// The base names of the files ld.so mapped during the run.
std::set<std::string> MappedLibraries(const std::string& args, const fs::path& dir) {
    const std::string cmd = std::string("LD_DEBUG=files '") + NW_BINARY + "' --headless --seed 1 --prefs '" +
                            (dir / "prefs.txt").string() + "' --fresh-prefs " + args + " 2>&1 >/dev/null";
    std::set<std::string> mapped;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return mapped;
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
        const std::string line = buf;
        const size_t at = line.find("file=");
        if (at == std::string::npos) continue;
        const size_t end = line.find_first_of(" \t\n[", at + 5);
        mapped.insert(fs::path(line.substr(at + 5, end - at - 5)).filename().string());
    }
    pclose(p);
    return mapped;
}

TEST(DeferredLibraries, AHeadlessRunMapsNoDeviceLibraryAndTheHuntNoTextLibrary) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_deferred_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<std::string> devices = {"libSDL2-2.0.so.0", "libopenal.so.1"};
    const std::vector<std::string> text = {"libfreetype.so.6", "libharfbuzz.so.0", "libpng16.so.16",
                                           "libicuuc.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM)};
    struct Case {
        std::string args;
        std::vector<std::string> absent;
        std::vector<std::string> present;  // shows that the record is read at all
    };
    std::vector<std::string> huntAbsent = devices;
    huntAbsent.insert(huntAbsent.end(), text.begin(), text.end());
    const Case cases[] = {
        {"--scene bench-hunt --frames 30", huntAbsent, {"libDetourCrowd.so.1"}},
        {"--scene menu --frames 30", devices, {"libharfbuzz.so.0"}},
        // Key labels from the keyboard's layout and a video's sound ask SDL and OpenAL.
        {"--scene rules --frames 60", devices, {"libharfbuzz.so.0"}},
    };
    for (const Case& c : cases) {
        const std::set<std::string> mapped = MappedLibraries(c.args, dir);
        for (const std::string& lib : c.present) EXPECT_TRUE(mapped.count(lib)) << c.args << ": " << lib << " not seen";
        for (const std::string& lib : c.absent) EXPECT_FALSE(mapped.count(lib)) << c.args << " mapped " << lib;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nw::test
