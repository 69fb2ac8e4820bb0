// The one way a failure the player should know of is told: a file that
// could not be read or saved. Standard error always; the game's own showing
// of failures, once it listens.
#pragma once

#include <functional>
#include <string>

namespace tabi {

// Writes "tabiwaru: " + text on standard error, then hands text (English,
// one line) to the listener. Any thread; the listener runs on the caller's
// and must not report itself.
void ReportFailure(const std::string& text);

using TFailureListener = std::function<void(const std::string& text)>;
// Who shows failures in the game (empty: standard error alone); returns the
// one it replaces. Set by the program at start-up and by tests.
TFailureListener SetFailureListener(TFailureListener listener);

}  // namespace tabi
