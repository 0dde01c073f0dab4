// A table of content the game registers by name at start-up for a backend to use: mesh
// builders for the renderer, rigs for the animation module, sound generators for the mixer.
// The engine itself knows no such name; scenes and assets name what the game registered.
// Registering a name again replaces its entry (tests register the game more than once).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

template <class T>
class NamedRegistry {
public:
    T& Register(std::string name, T entry) {
        for (auto& e : entries_) {
            if (e.name == name) {
                *e.value = std::move(entry);
                return *e.value;
            }
        }
        entries_.push_back({std::move(name), std::make_unique<T>(std::move(entry))});
        return *entries_.back().value;
    }
    // The entry of that name, or nullptr. Entries never move once registered.
    const T* Find(std::string_view name) const {
        for (const auto& e : entries_) {
            if (e.name == name) return e.value.get();
        }
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(entries_.size());
        for (const auto& e : entries_) names.push_back(e.name);
        return names;
    }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<T> value;
    };
    std::vector<Entry> entries_;
};

}  // namespace nw
