#pragma once
// ADIF data specifiers, "<name:length>value", one after another: a contact line, or the fields
// of the header. In a buffer of its own, so that a line costs no allocation.

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace kc {

class AdifLine {
 public:
  // The whole specifier.
  void Field(std::string_view name, std::string_view value) {
    Opening(name, value.size());
    Put(value);
  }
  // "<name:length>" alone: the end of a line cut short before its value.
  void Opening(std::string_view name, size_t length) {
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, length).ptr;
    Put("<");
    Put(name);
    Put(":");
    Put(std::string_view(digits, static_cast<size_t>(end - digits)));
    Put(">");
  }
  // A bare tag such as "<eor>".
  void Tag(std::string_view name) {
    Put("<");
    Put(name);
    Put(">");
  }
  void Clear() {
    size_ = 0;
    full_ = false;
  }
  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  // The longest contact line, every field of the record and its notes with each byte made two
  // ASCII letters, is below 600 bytes; a piece that would run past the buffer is left out, and
  // so is everything after it.
  static constexpr size_t kCapacity = 1024;

  void Put(std::string_view bytes) {
    if (bytes.size() > kCapacity - size_) full_ = true;
    if (full_) return;
    std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }

  std::array<char, kCapacity> buffer_;
  size_t size_ = 0;
  bool full_ = false;
};

}  // namespace kc
