/*
 * Carries queued HTTP requests through libcurl, a little each frame. PollInput drops abandoned
 * transfers, starts queued ones in the free slots, lets libcurl advance and then collects what has
 * finished. An Active ties a request's id to its libcurl handle and buffers, and the request's
 * record is looked up by that id whenever it is needed. Every entry leaves active_ through Remove,
 * which detaches the handle before freeing it.
 */
#include "engine/net/net_module.h"

#include "engine/net/curl_api.h"
#include <string>

namespace nw {

// libcurl holds raw pointers to this object and to its error buffer, so it must stay at one
// address until its handle is cleaned up. That is why active_ stores unique_ptrs and not the
// objects themselves.
struct NetModule::Active {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

std::string FailureOf(const CurlApi& c, CURLcode code, const char* detail, bool overLimit, size_t cap, int status) {
    // The cap is tested first because a body stopped by the write callback ends as a plain write
    // error, which would not tell the reader about the limit.
    if (overLimit || code == CURLE_FILESIZE_EXCEEDED) return "the body is over " + std::to_string(cap) + " bytes";
    // The transfer itself worked, so what made it a failure is a status outside 200 to 299, such
    // as 404.
    if (code == CURLE_OK) return "the server answered with HTTP status " + std::to_string(status);
    std::string why = c.curl_easy_strerror(code);
    if (detail && *detail) why += std::string(": ") + detail;
    return why;
}

}  // namespace

NetModule::NetModule(NetLinks links, NetOptions options) : links_(links), options_(options) {}

bool NetModule::Start() {
    if (multi_) return true;
    // Only one attempt is made per module: after a failure the log gets no second line, and later
    // requests are failed by PollInput.
    if (started_) return false;
    started_ = true;
    std::string problem;
    curl_ = CurlApi::Get(problem);
    if (curl_) multi_ = curl_->curl_multi_init();
    if (!multi_) {
        links_.log.Write(Log::Level::Error, "network: " + (problem.empty() ? std::string("libcurl could not start") : problem) +
                                                "; requests fail");
    }
    return multi_ != nullptr;
}

NetModule::~NetModule() {
    while (!active_.empty()) {
        // Transfers still running are finished as failed, so that no handle waits on them forever.
        // links_.requests is used here and must therefore outlive the module.
        if (HttpTransfer* t = links_.requests.FindMutable(active_.back()->id)) {
            links_.requests.Finish(*t, false, 0, {}, "the network backend stopped");
        }
        Remove(active_.size() - 1);
    }
    if (multi_) curl_->curl_multi_cleanup(Multi(multi_));
}

void NetModule::PollInput() {
    if (!multi_) {
        // libcurl is loaded at the first request a run makes.
        if (links_.requests.Pending() == 0) return;
        if (!Start()) {
            FailQueued();
            return;
        }
    }
    // Abandoned transfers go first, so the slots they free can be filled in this same frame.
    DropAbandoned();
    StartQueued();
    if (active_.empty()) return;
    int running = 0;
    curl_->curl_multi_perform(Multi(multi_), &running);
    Collect();
}

void NetModule::FailQueued() {
    for (const auto& t : links_.requests.Transfers()) {
        if (t->state == HttpTransfer::State::Queued) links_.requests.Finish(*t, false, 0, {}, "there is no network: libcurl could not be loaded");
    }
}

void NetModule::StartQueued() {
    auto write = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto& a = *static_cast<Active*>(user);
        const size_t n = size * count;
        // Counted as it arrives, so a body without a declared length stops at the cap too.
        if (a.body.size() + n > a.cap) {
            a.overLimit = true;
            return 0;  // aborts the transfer
        }
        a.body.append(data, n);
        return n;
    };
    using WriteFn = size_t (*)(char*, size_t, size_t, void*);
    const HttpLimits& limits = links_.requests.limits;
    for (const auto& t : links_.requests.Transfers()) {
        // The list is oldest first, so stopping here leaves the newer requests queued for a later
        // frame.
        if (static_cast<int>(active_.size()) >= options_.maxRunning) break;
        if (t->state != HttpTransfer::State::Queued) continue;
        auto a = std::make_unique<Active>();
        a->id = t->id;
        a->cap = t->maxBodyBytes;
        a->easy = curl_->curl_easy_init();
        if (!a->easy) {
            links_.requests.Finish(*t, false, 0, {}, "libcurl could not make a transfer");
            continue;
        }
        CURL* e = a->easy;
        curl_->curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_->curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl_->curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_->curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_->curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        // Refuses a declared length over the cap before the body is read; the write callback
        // catches the bodies that declare none.
        curl_->curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a->cap));
        // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
        curl_->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_->curl_easy_setopt(e, CURLOPT_USERAGENT, "nightwood/" NW_VERSION);
        // The option call is variadic and would not convert the lambda by itself, hence the cast
        // to a function pointer.
        curl_->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, static_cast<WriteFn>(write));
        curl_->curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        curl_->curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->error);
        curl_->curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
        if (curl_->curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
            // The handle is not in active_ yet, so Remove cannot free it.
            curl_->curl_easy_cleanup(e);
            links_.requests.Finish(*t, false, 0, {}, "libcurl refused the transfer");
            continue;
        }
        t->state = HttpTransfer::State::Running;
        active_.push_back(std::move(a));
    }
}

void NetModule::Collect() {
    int left = 0;
    while (CURLMsg* msg = curl_->curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (size_t i = 0; i < active_.size(); ++i) {
            Active& a = *active_[i];
            if (a.easy != msg->easy_handle) continue;
            long status = 0;
            curl_->curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
            // Copied out now, since libcurl's message is no longer valid once Remove has detached
            // the handle.
            const CURLcode code = msg->data.result;
            if (HttpTransfer* t = links_.requests.FindMutable(a.id)) {
                const bool ok = code == CURLE_OK && status >= 200 && status < 300 && !a.overLimit;
                links_.requests.Finish(*t, ok, static_cast<int>(status), std::move(a.body),
                                       ok ? std::string() : FailureOf(*curl_, code, a.error, a.overLimit, a.cap, static_cast<int>(status)));
                if (t->abandoned) links_.requests.Erase(a.id);
            }
            // Destroys the Active that `a` refers to and shifts the later entries, so the loop
            // must end right after it.
            Remove(i);
            break;
        }
    }
}

void NetModule::DropAbandoned() {
    // Runs backwards because Remove shifts the entries behind the index, and those have already
    // been visited.
    for (size_t i = active_.size(); i-- > 0;) {
        const HttpTransfer* t = links_.requests.Find(active_[i]->id);
        if (t) continue;  // still wanted
        links_.requests.Erase(active_[i]->id);
        Remove(i);
    }
}

void NetModule::Remove(size_t index) {
    CURL* e = active_[index]->easy;
    // libcurl wants a handle out of the multi handle before cleanup; the buffers it points to are
    // freed last, with the erase.
    curl_->curl_multi_remove_handle(Multi(multi_), e);
    curl_->curl_easy_cleanup(e);
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace nw
