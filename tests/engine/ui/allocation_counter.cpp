/*
 * Replaces the global operator new and delete with malloc and free, tallying news per thread while
 * counting is on. Building a CountingAllocations zeroes the tally and starts counting; destroying
 * it stops. Under AddressSanitizer the replacements are left out and AllocationsCountable returns
 * false.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define NW_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NW_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef NW_COUNT_ALLOCATIONS
#define NW_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
}  // namespace

#if NW_COUNT_ALLOCATIONS
// Not inlined: the compiler would otherwise see malloc paired with delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which would look like exhaustion, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (t_counting) ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace nw::test {

bool AllocationsCountable() { return NW_COUNT_ALLOCATIONS != 0; }

// Keep one per thread at a time: the state is shared, so a nested one would restart the outer
// tally and end its counting.
CountingAllocations::CountingAllocations() {
    t_allocations = 0;
    t_counting = true;
}
CountingAllocations::~CountingAllocations() { t_counting = false; }
long CountingAllocations::Count() const { return t_allocations; }

}  // namespace nw::test
