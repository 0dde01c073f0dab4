// The one instance of a service that the platform functions answer from.
//
// Components call free functions (Input::GetAxis, Prefs::SetInt, Physics::Raycast), so each
// service's instance must be findable without a pointer being passed around. Whoever owns an
// instance installs it for exactly its own lifetime with a Current<T>::Install member: the engine
// its core and service states, a backend its world. An instance installed while another is
// (engines made inside another's life, as tests do) answers until it goes; then the earlier one
// answers again.
#pragma once

#include <stdexcept>
#include <string>

namespace nw {

template <class T>
class Current {
public:
    // The installed instance, or nullptr when none is.
    static T* Get() { return top_; }
    // The installed instance; a platform call with none installed is a programming error.
    static T& Require(const char* what) {
        if (!top_) throw std::logic_error(std::string("no ") + what + " is running");
        return *top_;
    }

    class Install {
    public:
        explicit Install(T& instance) : instance_(&instance), previous_(top_) { top_ = instance_; }
        ~Install() {
            if (top_ == instance_) top_ = previous_;
        }
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;

    private:
        T* instance_;
        T* previous_;
    };

private:
    static inline T* top_ = nullptr;
};

}  // namespace nw
