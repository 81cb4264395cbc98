#include "services/console/teletype_con.hpp"

namespace kc {

// DOS reads CON from the keyboard. No run gets here: a device's length is 0, so no record is read.
int TeletypeCon::ReadByte() {
  console_.Flush();
  std::optional<Key> key = keyboard_.ReadKey();
  return key ? key->ch : -1;
}

}  // namespace kc
