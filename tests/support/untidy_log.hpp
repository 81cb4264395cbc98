#pragma once
// Records of the kind old logs hold: dates and times that are no day or time, states that are
// no code, calls after blanks, NUL padding, codes the tables lack, letters above 127. With
// the test's own reading of what the --adif3 file should make of each.

#include <string>
#include <string_view>
#include <vector>

namespace kc::test {

// The same records for the same count, on every platform; every case among the first hundred.
std::vector<std::string> UntidyRecords(size_t count);

struct Adif3Reading {
  // What goes into CALL, control bytes as "?" (bytes above 127 as they stand); empty when the
  // field is left out.
  std::string call;
  bool date_valid = false;
  bool time_valid = false;
  bool band_known = false;
  bool mode_known = false;
  std::vector<std::string> causes;  // why the contact carries notes, as the summary names them
};

Adif3Reading ReadForAdif3(std::string_view record);

}  // namespace kc::test
