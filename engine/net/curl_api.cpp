/*
 * Opens libcurl at run time and fills one table of function pointers under call_once, so threads
 * that race here wait for a single load.
 */
#include "engine/net/curl_api.h"

#include <mutex>

#include "engine/core/shared_library.h"

namespace nw {

const CurlApi* CurlApi::Get(std::string& problem) {
    static CurlApi api;
    static SharedLibrary library;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!library.Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, failure)) return;
#define NW_CURL_FIND(name)                                              \
    if (failure.empty() && !library.Find(#name, api.name)) failure = "libcurl has no " #name;
        NW_CURL_FUNCTIONS(NW_CURL_FIND)
#undef NW_CURL_FIND
        if (failure.empty() && api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "libcurl did not start";
    });
    // A failed load is kept too: later calls get the same text and nullptr, without another try.
    problem = failure;
    return failure.empty() ? &api : nullptr;
}

}  // namespace nw
