// A small HTTP/1.1 server for tests, on 127.0.0.1 at a port the system picks: each path answers
// as a test sets it up, including the ways real servers go wrong (slow, cut off, huge, looping
// redirects, error pages). One thread accepts; each connection gets a thread of its own and
// closes after one answer. Stopped and joined when the server goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace nw::test {

// Serves prepared answers over real sockets, so a client under test meets true network behaviour.
// Route() stores a TestResponse under a path; a connection's thread reads the request head, counts
// the hit, copies the stored response, waits if it is held, and writes it out through Answer().
// The routes, hit counts, thread list and release flag are shared between threads under one mutex,
// while the stop flag and the gone-client count are atomics. A route has to be set before its
// request arrives, or the client gets a 404.
struct TestResponse {
    TestResponse() = default;
    TestResponse(int s, std::string b) : status(s), body(std::move(b)) {}
    // A redirect to `location`.
    static TestResponse Redirect(int s, std::string location) {
        TestResponse r(s, "");
        r.headers.emplace_back("Location", std::move(location));
        return r;
    }
    // The body in chunks, without a Content-Length.
    TestResponse& Chunked() { return chunked = true, *this; }
    // Closes the connection after `bytes` of the body.
    TestResponse& CutAfter(size_t bytes) { return cutAfter = bytes, *this; }
    // Sends nothing until the server's Release() (a slow server).
    TestResponse& Held() { return heldUntilReleased = true, *this; }

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    bool chunked = false;
    // npos means no cut, because Answer() takes the smaller of this and the body size.
    size_t cutAfter = std::string::npos;
    bool heldUntilReleased = false;
};

class TestHttpServer {
public:
    TestHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 16) != 0) {
            ::close(listener_);
            // With port_ still 0, Running() reports false, and no acceptor thread exists for the
            // destructor to join.
            listener_ = -1;
            return;
        }
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        // Port 0 was bound, so the real number is known only after getsockname; it is set before
        // the acceptor thread starts.
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~TestHttpServer() {
        // The order matters: the flag ends the polling loops, Release() wakes held answers, and
        // joining the acceptor first ensures no connection thread is added after the swap below.
        // Those threads are joined without the lock, since Serve() takes mutex_ itself and would
        // deadlock.
        stop_ = true;
        Release();
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (auto& t : connections) t.join();
        if (listener_ >= 0) ::close(listener_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool Running() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // Replaces an earlier answer for the same path; a request already looked up keeps its own
    // copy.
    void Route(std::string path, TestResponse r) {
        std::lock_guard lock(mutex_);
        routes_[std::move(path)] = std::move(r);
    }
    // Lets every held answer go out.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            // Stays set, so held routes requested later are answered at once.
            released_ = true;
        }
        wake_.notify_all();
    }
    // Counts exact request targets, query string included. Unknown paths count too, and a held
    // request counts before its answer goes out.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    // Connections whose client has gone while the server still held them (an aborted request).
    int ClientsGone() const { return clientsGone_; }
    // An address on this machine where nothing listens.
    static std::string NothingListening() {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/version";
    }

private:
    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long the destructor waits for this loop to notice
            // stop_.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, c] { Serve(c); });
        }
    }

    static bool SendAll(int c, std::string_view data) {
        while (!data.empty()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error return instead of a SIGPIPE that would end the test process.
            ssize_t n = ::send(c, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // Whether the client closed its end (a request it aborted).
    static bool ClientClosed(int c) {
        pollfd p{c, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        char b;
        // A recv of 0 bytes means the client ended its stream; peeking leaves any real data
        // unread, and MSG_DONTWAIT keeps the check from blocking.
        return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) || ::recv(c, &b, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    void Serve(int c) {
        std::string request;
        char buf[2048];
        // Reads up to the blank line that ends the headers, or until about 64 KB have arrived.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{c, POLLIN, 0};
            if (stop_ || ::poll(&p, 1, 20) < 0) break;
            if (!(p.revents & POLLIN)) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        const size_t sp1 = request.find(' ');
        const size_t sp2 = request.find(' ', sp1 + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
        // "/a". A malformed request line gives an empty path.
        const std::string path = sp1 == std::string::npos || sp2 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        TestResponse r;
        bool known = false;
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            auto it = routes_.find(path);
            if (it != routes_.end()) r = it->second, known = true;
        }
        if (!known) r = TestResponse(404, "no such page");
        if (r.heldUntilReleased) {
            std::unique_lock lock(mutex_);
            while (!released_ && !stop_) {
                // Wakes at least every 10 ms to look for a departed client, dropping the lock
                // during that check so other connections can proceed.
                wake_.wait_for(lock, std::chrono::milliseconds(10));
                lock.unlock();
                if (ClientClosed(c)) {
                    ++clientsGone_;
                    ::close(c);
                    return;
                }
                lock.lock();
            }
        }
        Answer(c, r);
        ::shutdown(c, SHUT_WR);
        // Drain until the client closes, so it reads the whole answer before the reset.
        for (int i = 0; i < 100; ++i) {
            // Up to 100 waits of 10 ms, so a silent client holds this thread for about a second at
            // most.
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && ::recv(c, buf, sizeof buf, 0) <= 0) break;
        }
        ::close(c);
    }

    static void Answer(int c, const TestResponse& r) {
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Test\r\nContent-Type: " + r.contentType +
                           "\r\nConnection: close\r\n";
        for (const auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
        // The length is that of the whole body even when cutAfter shortens it, so the client can
        // tell that bytes are missing.
        head += r.chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        head += "\r\n";
        if (!SendAll(c, head)) return;
        const size_t sendable = std::min(r.body.size(), r.cutAfter);
        constexpr size_t kPiece = 16384;
        // An uncut body of 40000 bytes goes out as 16384, 16384 and 7232; chunked, the sizes are
        // written in hex as 4000, 4000 and 1c40.
        for (size_t at = 0; at < sendable; at += kPiece) {
            const std::string_view piece = std::string_view(r.body).substr(at, std::min(kPiece, sendable - at));
            if (r.chunked) {
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                if (!SendAll(c, size) || !SendAll(c, piece) || !SendAll(c, "\r\n")) return;
            } else if (!SendAll(c, piece)) {
                return;
            }
        }
        // The zero-size chunk marks a complete body, so a cut answer ends without it.
        if (r.chunked && sendable == r.body.size()) SendAll(c, "0\r\n\r\n");
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> clientsGone_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::map<std::string, TestResponse> routes_;
    std::map<std::string, int> hits_;
    // Finished threads stay here too, until the destructor joins them.
    std::vector<std::thread> connections_;
};

}  // namespace nw::test
