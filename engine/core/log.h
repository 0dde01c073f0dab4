// The log: every line goes to standard error and is kept (the most recent lines) so scripts and
// tests can read what was written.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace nw {

class Log {
public:
    enum class Level { Info, Warning, Error };
    void Write(Level level, std::string_view line);
    const std::deque<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool echo = true;  // to standard error
    size_t keep = 10000;

private:
    std::deque<std::string> lines_;
};

}  // namespace nw
