// Counts heap allocations made on this thread while a CountingAllocations is alive, for checking
// that steady frames allocate nothing. The sanitizers keep their own allocator, so there the count
// is not available.
#pragma once

namespace nw::test {

bool AllocationsCountable();

class CountingAllocations {
public:
    CountingAllocations();
    ~CountingAllocations();
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;
    long Count() const;
};

}  // namespace nw::test
