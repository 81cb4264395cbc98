#pragma once
// Runs a piece of a test, or the program, as the unprivileged user nobody when the tests run as
// root, since root ignores file modes.

#include <functional>
#include <string>

namespace kc::test {

// The child's exit code: what `body` returned, or 255 when it could not be run.
int RunUnprivileged(const std::function<int()>& body);

// The kestconv binary where nobody can run it: the build directory may sit in a directory only
// root may enter (root's home, a 0700 temporary directory), so this is a copy of it in a
// directory of its own that everybody may search, made once and removed when the tests end.
const std::string& BinaryForNobody();

}  // namespace kc::test
