// Loads a library whose thread-local block lands 16 bytes into a page, the placement that made
// LeakSanitizer's tracer crash at exit (see sanitizer_options.cpp), and keeps the only pointer
// to a heap block inside it, which leak checking must still find. With "leak" it also loses a
// block for real, which leak checking must still report.
//   dynamic_tls_probe LIBRARY [leak]
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_lost = nullptr;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    void* library = dlopen(argv[1], RTLD_NOW);
    auto* block = library ? reinterpret_cast<long* (*)()>(dlsym(library, "NwProbeBlock")) : nullptr;
    if (!block) {
        std::fprintf(stderr, "dynamic_tls_probe: %s\n", dlerror());
        return 2;
    }
    // glibc makes the block at the first touch with malloc(16). Step the allocator's class of
    // 16-byte chunks (32 with the sanitizer's header) until its next chunk starts 16 bytes into
    // a page, so that the block lands there.
    static void* steps[4096];
    int taken = 0;
    while (taken < 4096) {
        steps[taken] = std::malloc(16);
        if ((reinterpret_cast<uintptr_t>(steps[taken++]) + 32) % 4096 == 16) break;
    }
    long* tls = block();
    if (reinterpret_cast<uintptr_t>(tls) % 4096 != 16) {
        std::fprintf(stderr, "dynamic_tls_probe: the block landed at %p, not 16 bytes into a page\n",
                     static_cast<void*>(tls));
        return 3;
    }
    tls[0] = reinterpret_cast<long>(std::malloc(100));  // reachable only from the block
    for (int i = 0; i < taken; ++i) std::free(steps[i]);
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
        g_lost = std::malloc(64);
        g_lost = nullptr;
    }
    std::printf("block at page offset 16\n");
    return 0;
}
