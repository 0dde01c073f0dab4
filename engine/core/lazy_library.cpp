/*
 * Opens a shared library on first use and keeps the first failure's text for later callers.
 */
#include "engine/core/lazy_library.h"

#include <cstdio>

namespace nw {

bool LazyLibrary::Loaded() {
    // Concurrent first callers wait for this single attempt; a failed open is not retried.
    std::call_once(opened_, [this] {
        std::string problem;
        const bool opened = library_.Open({soname_}, problem);
        // Pairs with the acquire in IsOpen, which bypasses call_once.
        loaded_.store(opened, std::memory_order_release);
        if (!opened) Report(std::move(problem));
    });
    return loaded_.load(std::memory_order_acquire);
}

const char* LazyLibrary::Problem() {
    std::lock_guard<std::mutex> hold(problemLock_);
    return problem_.c_str();
}

void LazyLibrary::Report(std::string problem) {
    std::fprintf(stderr, "nightwood: %s\n", problem.c_str());
    std::lock_guard<std::mutex> hold(problemLock_);
    if (problem_.empty()) problem_ = std::move(problem);
}

}  // namespace nw
