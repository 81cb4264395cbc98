#pragma once
// ADIF data specifiers, "<name:length>value", one after another: a contact line, or the fields
// of the header. In a buffer of its own, so that a line costs no allocation.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace kc {

class AdifLine {
 public:
  // The whole specifier.
  void Field(std::string_view name, std::string_view value) {
    if (char* to = Specifier(name, value.size(), value.size())) {
      std::copy(value.begin(), value.end(), to);
    }
  }
  // "<name:length>" alone: the end of a line cut short before its value.
  void Opening(std::string_view name, size_t length) { Specifier(name, length, 0); }
  // A bare tag such as "<eor>".
  void Tag(std::string_view name) {
    if (full_ || name.size() + 2 > kCapacity - size_) {
      full_ = true;
      return;
    }
    char* to = buffer_.data() + size_;
    *to++ = '<';
    to = std::copy(name.begin(), name.end(), to);
    *to++ = '>';
    size_ = static_cast<size_t>(to - buffer_.data());
  }
  void Clear() {
    size_ = 0;
    full_ = false;
  }
  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  // The longest contact line, every field of the record and its notes with each byte made two
  // ASCII letters, is below 600 bytes.
  static constexpr size_t kCapacity = 1024;

  // Writes "<name:length>" and makes room for `room` more bytes after it; returns where they go,
  // or nullptr when the buffer has no room for all of it. A line that would outgrow the buffer
  // ends before the piece that does not fit.
  char* Specifier(std::string_view name, size_t length, size_t room) {
    constexpr size_t kMostDigits = 20;
    if (full_ || name.size() + kMostDigits + 3 + room > kCapacity - size_) {
      full_ = true;
      return nullptr;
    }
    char* to = buffer_.data() + size_;
    *to++ = '<';
    to = std::copy(name.begin(), name.end(), to);
    *to++ = ':';
    to = std::to_chars(to, to + kMostDigits, length).ptr;
    *to++ = '>';
    size_ = static_cast<size_t>(to - buffer_.data()) + room;
    return to;
  }

  std::array<char, kCapacity> buffer_;
  size_t size_ = 0;
  bool full_ = false;
};

}  // namespace kc
