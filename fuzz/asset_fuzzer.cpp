// assets/materials.json read by the start of the game (see project_files_fuzzer.h).
#include "fuzz/project_files_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return nw::fuzz::ReadProjectWith("assets/materials.json", data, size, false);
}
