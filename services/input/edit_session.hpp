#pragma once
// One line typed and corrected: keys from a source, the editor acting on each, the echo drawing
// each change.

#include <cstdint>

#include "services/console/console.hpp"
#include "services/input/key_sources.hpp"
#include "services/input/line_echo.hpp"
#include "services/input/line_editor.hpp"

namespace kc {

enum class EditEnd : uint8_t { kAccepted, kBreak, kNoMoreKeys };

// Runs the editor on `state` until Enter, a break, or the end of the keys. After a break or the
// end of the keys the cursor stands past the end of the typed text.
EditEnd RunLineEditor(Console& console, KeySource& keys, LineEcho& echo, LineState& state);

}  // namespace kc
