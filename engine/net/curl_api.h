// libcurl's functions, loaded the first time the game asks the network for something (a run
// that never does, a benchmark's match, does not load libcurl and what it brings with it).
#pragma once

// The functions are called through pointers: curl's type-checking macros would take their names.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace nw {

#define NW_CURL_FUNCTIONS(X)                                                                          \
    X(curl_global_init) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)              \
    X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read) X(curl_easy_init)         \
    X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror)

struct CurlApi {
#define NW_CURL_POINTER(name) decltype(&::name) name = nullptr;
    NW_CURL_FUNCTIONS(NW_CURL_POINTER)
#undef NW_CURL_POINTER

    // The process's libcurl, loaded and initialised once; nullptr (with `problem`) when it
    // cannot be.
    static const CurlApi* Get(std::string& problem);
};

}  // namespace nw
