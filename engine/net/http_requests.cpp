/*
 * Keeps the list of HTTP transfers from request to answer. Queue adds a record and hands out its
 * id, the network backend moves it to Running and then to Done through Finish, and the asker reads
 * it through Find until Abandon lets it go. Callers keep ids rather than pointers, so looking up a
 * record that has gone gives nullptr.
 */
#include "engine/net/http_requests.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace nw {

namespace {
// Starts at 1 because a handle takes id 0 to mean that it has no request.
std::atomic<uint64_t> nextId{1};
}  // namespace

bool IsFetchableAddress(std::string_view url) {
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
    if (url.size() > 2048 || url.size() == rest) return false;
    const char first = url[rest];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

uint64_t HttpRequests::Queue(std::string_view url, size_t maxBodyBytes) {
    auto t = std::make_unique<HttpTransfer>();
    t->id = nextId++;
    t->url = std::string(url);
    t->maxBodyBytes = maxBodyBytes ? maxBodyBytes : limits.maxBodyBytes;
    // A refused address is still stored, already Done, so that its handle can find it and read the
    // error.
    if (!IsFetchableAddress(url)) {
        t->state = HttpTransfer::State::Done;
        t->error = "not a plain http or https address";
    }
    const uint64_t id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

const HttpTransfer* HttpRequests::Find(uint64_t id) const {
    for (const auto& t : transfers_) {
        if (t->id == id) return t->abandoned ? nullptr : t.get();
    }
    return nullptr;
}

HttpTransfer* HttpRequests::FindMutable(uint64_t id) {
    for (auto& t : transfers_) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

void HttpRequests::Abandon(uint64_t id) {
    HttpTransfer* t = FindMutable(id);
    if (!t) return;
    if (t->state == HttpTransfer::State::Running) {
        // Find hides the record from now on, but it stays listed until the backend has stopped the
        // transfer and erases it.
        t->abandoned = true;
    } else {
        Erase(id);
    }
}

void HttpRequests::Finish(HttpTransfer& t, bool succeeded, int status, std::string body, std::string error) {
    t.state = HttpTransfer::State::Done;
    t.succeeded = succeeded;
    t.status = status;
    // Whatever body had arrived is dropped on failure while the status is kept: a 404 reads as
    // status 404 with empty text.
    t.body = succeeded ? std::move(body) : std::string();
    t.error = succeeded ? std::string() : std::move(error);
}

void HttpRequests::Erase(uint64_t id) {
    std::erase_if(transfers_, [id](const auto& t) { return t->id == id; });
}

size_t HttpRequests::Pending() const {
    return static_cast<size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                             [](const auto& t) { return t->state != HttpTransfer::State::Done; }));
}

}  // namespace nw
