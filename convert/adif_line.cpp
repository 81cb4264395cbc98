/*
 * Appends each piece to one growing text; Field counts the value's bytes, so the value IK2AB is
 * announced with length 5.
 */
#include "convert/adif_line.hpp"

namespace kc {

void AdifLine::Field(std::string_view name, std::string_view value) {
  Opening(name, value.size());
  text_ += value;
}

void AdifLine::Opening(std::string_view name, size_t length) {
  text_ += '<';
  text_ += name;
  text_ += ':';
  text_ += std::to_string(length);
  text_ += '>';
}

void AdifLine::Tag(std::string_view name) {
  text_ += '<';
  text_ += name;
  text_ += '>';
}

}  // namespace kc
