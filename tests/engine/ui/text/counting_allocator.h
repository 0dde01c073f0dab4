// Counts every heap allocation of the binary that includes it: operator new, and (outside the
// address sanitizer, which owns malloc) malloc and its kin, so the C libraries' allocations
// (HarfBuzz, ICU, FreeType) count as well as ours. Include it in exactly one file of a binary.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <new>

namespace nw::text::testing {
inline long allocationCount = 0;  // one thread measures; the others are not ours
// True when malloc is counted too, not only operator new.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsMalloc = false;
#else
inline constexpr bool kCountsMalloc = true;
#endif
}  // namespace nw::text::testing

#if !defined(__SANITIZE_ADDRESS__)
// glibc's own entry points, exported under these names for wrappers like these.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void* malloc(size_t size) {
    ++nw::text::testing::allocationCount;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    ++nw::text::testing::allocationCount;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    ++nw::text::testing::allocationCount;
    return __libc_realloc(block, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
    ++nw::text::testing::allocationCount;
    return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
    ++nw::text::testing::allocationCount;
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t size) {
    ++nw::text::testing::allocationCount;
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
#endif

// Not inlined: the compiler would otherwise see malloc paired with delete and warn.
[[gnu::noinline]] void* operator new(size_t size) {
    if (!nw::text::testing::kCountsMalloc) ++nw::text::testing::allocationCount;  // else malloc counts it
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block, size_t) noexcept { std::free(block); }
