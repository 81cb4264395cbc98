/*
 * Lays the fields end to end without separators, so a field's place follows from the widths before
 * it: the call starts at offset 18, after 8 + 4 + 3 + 3 bytes.
 */
#include "tests/support/kestrel_record.hpp"

namespace kc::test {
namespace {

// A long value is cut and a short one filled up, so the fields behind it never shift: at width 4,
// "12345" becomes "1234".
void Put(std::string& record, const std::string& value, size_t width) {
  std::string field = value.substr(0, width);
  field.resize(width, ' ');
  record += field;
}

}  // namespace

std::string Record(const RecordFields& f) {
  std::string r;
  Put(r, f.date, 8);
  Put(r, f.time, 4);
  Put(r, f.band_code, 3);
  Put(r, f.mode_code, 3);
  Put(r, f.call, 10);
  Put(r, f.rst_sent, 6);
  Put(r, f.rst_rcvd, 6);
  Put(r, f.locator, 6);
  Put(r, f.comment, 12);
  Put(r, f.qsl_sent_flag, 1);
  Put(r, f.qsl_rcvd_flag, 1);
  Put(r, f.spare, 4);
  return r;
}

}  // namespace kc::test
