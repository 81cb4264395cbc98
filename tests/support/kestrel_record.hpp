#pragma once
// Builds KESTREL log records for tests: each field padded with blanks to its width.

#include <string>

namespace kc::test {

struct RecordFields {
  std::string date = "12/05/96";
  std::string time = "1432";
  std::string band_code = "14 ";
  std::string mode_code = "SSB";
  std::string call = "Q1ABC";
  std::string rst_sent = "59";
  std::string rst_rcvd = "57";
  std::string locator = "JN45OL";
  std::string comment = "";
  std::string qsl_sent_flag = "S";
  std::string qsl_rcvd_flag = " ";
  std::string spare = "";
};

// The 64 bytes of one record.
std::string Record(const RecordFields& fields);

}  // namespace kc::test
