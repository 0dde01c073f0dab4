// The preference file, read at start as the store reads it (damaged lines skipped with a
// warning), then every entry read back.
#include "engine/prefs/pref_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = nw::fuzz::ScratchFolder() + "/prefs.txt";
    nw::fuzz::WriteFile(path, nw::fuzz::Text(data, size));
    nw::PrefStore store(path);
    store.Load();
    store.ForEach([&](std::string_view key, bool isFloat, int, float) {
        if (isFloat) (void)store.GetFloat(key, 0);
        else (void)store.GetInt(key, 0);
    });
    return 0;
}
