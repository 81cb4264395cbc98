#pragma once
// An ADIF 3.1.4 reading of an ADI file, independent of the converter's own code: the header's
// fields and each record's fields by their lengths, and what ADIF 3.1.4 allows in each
// field the converter writes.

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/adif_check.hpp"

namespace kc::test {

struct AdiFile {
  std::string preamble;  // the header's text before its first field
  std::vector<Specifier> header;
  std::vector<std::vector<Specifier>> records;
  std::string problem;  // empty when the file reads as ADI
};

// Field names as the file has them; lengths as decimal digits, an optional data type ignored.
AdiFile ReadAdi(std::string_view text);

// What ADIF 3.1.4 says against the field (a date that is no day from 1930 on, a time that is no
// time of day, text outside ASCII 32-126, a call with a blank, ...); empty when it is valid.
std::string Adif3FieldProblem(const Specifier& field);
// The same for every field of the file, the header and its preamble included.
std::string Adif3FileProblem(const AdiFile& file);

// The date and time rules alone, for tests that predict what a reader accepts.
bool IsDate(std::string_view yyyymmdd);
bool IsTime(std::string_view hhmm);

}  // namespace kc::test
