#pragma once
// Writes to a handle that go on until every byte has gone.

#include <string_view>

namespace kc {

// False when the handle is none, a write fails or one takes nothing.
bool WriteAll(void* handle, std::string_view bytes);
// The same without waiting for a reader: a pipe takes only what it has room for now. A pipe
// that cannot be asked to take only that is written as WriteAll writes it.
bool WriteAllAtOnce(void* handle, std::string_view bytes);

}  // namespace kc
