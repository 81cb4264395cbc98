#pragma once
// A typed line read as one text item: blanks around it dropped, double quotes keeping blanks and
// commas inside. Anything after the item makes the line no single item.

#include <optional>
#include <string_view>

#include "services/service_types.hpp"

namespace kc {

// The item's text, or nothing when the line is not exactly one text item.
std::optional<Text> TakeTextItem(std::string_view line);

}  // namespace kc
