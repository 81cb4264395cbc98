#pragma once
// Runs a piece of a test in a child process as the unprivileged user nobody when the tests run
// as root, since root ignores file modes.

#include <functional>

namespace kc::test {

// The child's exit code: what `body` returned, or 255 when it could not be run.
int RunUnprivileged(const std::function<int()>& body);

}  // namespace kc::test
