/*
 * Brings pending output up to date, then takes one key; -1 means none came.
 */
#include "services/console/teletype_con.hpp"

namespace kc {

int TeletypeCon::ReadByte() {
  console_.Flush();
  std::optional<Key> key = keyboard_.ReadKey();
  return key ? key->ch : -1;
}

}  // namespace kc
