// The names the interface navigates by, from the bindings.
#pragma once

#include <string>

namespace nw {

// Which named axes and buttons drive the interface's navigation (the device layer names them from
// its bindings): the d-pad, the left stick and the arrow keys through the two axes, Enter and the
// pad's confirming face button through submit, Escape and the other face button through cancel.
struct NavigationNames {
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
    std::string submit = "Submit";
    std::string cancel = "Cancel";
    bool operator==(const NavigationNames&) const = default;
};

}  // namespace nw
