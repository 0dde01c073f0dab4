// HttpRequest (platform/http.h): a handle on a transfer in the engine's HttpRequests.
#include "platform/http.h"

#include "engine/core/current.h"
#include "engine/net/http_requests.h"

namespace nw {

namespace {
const std::string kEmpty;
const std::string kNeverMade = "no request was made";

const HttpTransfer* Transfer(uint64_t id) {
    if (id == 0) return nullptr;
    HttpRequests* r = Current<HttpRequests>::Get();
    return r ? r->Find(id) : nullptr;
}
}  // namespace

HttpRequest::~HttpRequest() { Reset(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

HttpRequest HttpRequest::Get(std::string_view url) {
    return HttpRequest(Current<HttpRequests>::Require("HTTP client").Queue(url));
}

bool HttpRequest::IsDone() const {
    const HttpTransfer* t = Transfer(id_);
    return !t || t->state == HttpTransfer::State::Done;
}

bool HttpRequest::Succeeded() const {
    const HttpTransfer* t = Transfer(id_);
    return t && t->succeeded;
}

const std::string& HttpRequest::Text() const {
    const HttpTransfer* t = Transfer(id_);
    return t ? t->body : kEmpty;
}

int HttpRequest::ResponseCode() const {
    const HttpTransfer* t = Transfer(id_);
    return t ? t->status : 0;
}

const std::string& HttpRequest::Error() const {
    const HttpTransfer* t = Transfer(id_);
    return t ? t->error : kNeverMade;
}

void HttpRequest::Reset() {
    if (id_ == 0) return;
    // The engine may already be gone (a component freed with its world): ids are unique, so
    // another engine's requests are never touched.
    if (HttpRequests* r = Current<HttpRequests>::Get()) r->Abandon(id_);
    id_ = 0;
}

}  // namespace nw
