/*
 * Plays the platform from data that the test puts into public members: lookups and reads answer
 * from them, keys and input bytes are used up in order, and counters keep what was asked.
 */
#include "tests/support/fake_platform.hpp"

namespace kc::test {

std::optional<std::string> FakeSystem::Environment(std::string_view name) {
  auto it = environment.find(name);
  if (it == environment.end()) return std::nullopt;
  return it->second;
}

int FakeStdHandles::ReadInputByte() {
  if (next_ >= input.size()) return -1;
  // The cast keeps bytes from 0x80 up from turning negative, where one could pass for the -1 that
  // means end of input.
  return static_cast<uint8_t>(input[next_++]);
}

void FakeKeyboard::Type(std::string_view text) {
  for (char c : text) keys.push_back({static_cast<uint8_t>(c), 0});
}

std::optional<Key> FakeKeyboard::ReadKey() {
  if (keys.empty()) return std::nullopt;
  Key key = keys.front();
  keys.pop_front();
  ++keys_read;
  return key;
}

void FakeKeyboard::Flush() {
  ++flushes;
  keys = std::move(after_flush);
  // A moved-from deque has no promised content, so it is emptied before a later flush could
  // deliver the same keys again.
  after_flush.clear();
}

}  // namespace kc::test
