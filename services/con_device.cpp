/*
 * Reads console bytes from the keyboard, flushing pending output before each wait.
 */
#include "services/con_device.hpp"

namespace kc {

int ConDevice::ReadByte() {
  console_.Flush();
  std::optional<Key> key = keyboard_.ReadKey();
  return key ? key->ch : -1;
}

}  // namespace kc
