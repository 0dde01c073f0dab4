#include "engine/app/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

#include "engine/core/log.h"

extern char** environ;

namespace nw {

bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    size_t rest;
    if (startsWith("https://")) rest = 8;
    else if (startsWith("http://")) rest = 7;
    else return false;
    if (url.size() > 2048) return false;
    // A host: what comes before the path, query or fragment, less any user and port.
    std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (!host.starts_with('[')) host = host.substr(0, host.find(':'));
    if (host.empty()) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

bool OpenInBrowser(std::string_view url, Log& log) {
    // The address is one argument of xdg-open, started directly: no shell ever reads it.
    std::string address(url);
    char prog[] = "xdg-open";
    char* argv[] = {prog, address.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log.Write(Log::Level::Warning, "OpenURL: xdg-open could not be started");
        return false;
    }
    // Reap it without waiting for the browser: xdg-open returns once it has handed over.
    int status;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace nw
