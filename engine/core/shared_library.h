// A system library opened when a backend first needs it, so a run that never plays a video or
// asks the network does not pay for loading (and relocating) those libraries. Functions are
// looked up by name into pointers typed from the library's own headers:
//
//   decltype(&::curl_easy_init) easyInit = nullptr;
//   library.Find("curl_easy_init", easyInit);
#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

namespace nw {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() = default;  // kept open: function pointers taken from it may outlive it
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the first of `names` (sonames, "libcurl.so.4") that loads; false with `problem`.
    bool Open(const std::vector<std::string>& names, std::string& problem) {
        for (const std::string& name : names) {
            if ((handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))) return true;
        }
        const char* why = ::dlerror();
        problem = "cannot load " + (names.empty() ? std::string("a library") : names.front()) + (why ? std::string(": ") + why : "");
        return false;
    }
    // Sets `fn` to the function `name`; false (and `fn` null) when the library has none.
    template <class F>
    bool Find(const char* name, F& fn) const {
        fn = handle_ ? reinterpret_cast<F>(::dlsym(handle_, name)) : nullptr;
        return fn != nullptr;
    }

private:
    void* handle_ = nullptr;
};

}  // namespace nw
