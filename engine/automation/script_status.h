// How one script line ended. A run's exit status follows from the first line that did not end Ok:
// 1 for a failed expectation, 2 for an error in the script.
#pragma once

namespace nw {

enum class ScriptStatus { Ok, Failed, Error };

}  // namespace nw
