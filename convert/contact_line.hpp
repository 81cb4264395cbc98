#pragma once
// One contact of the log as one line of ADIF data specifiers, in the old program's format or
// as ADIF 3, which today's loggers read: one line for both, their differences named choices.

#include <cstdint>
#include <map>
#include <string>

#include "convert/adif_line.hpp"
#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

struct AdifFormat {
  // Values without trailing blanks and NUL padding; a value that is then empty is left out.
  bool trimmed = false;
  // The log's code page 437 text as ASCII.
  bool ascii = false;
  // A value goes into its field only when ADIF takes it there: the call from its first
  // character, a real date and time, a state code, a Maidenhead locator.
  bool checked = false;
  // What has no field, unknown codes and the values the checks set aside, is kept in the
  // contact's notes.
  bool notes = false;
  // The header names the ADIF version and the program.
  bool version_header = false;
};

inline constexpr AdifFormat kOldFormat{};
inline constexpr AdifFormat kAdif3Format{true, true, true, true, true};

// How many contacts carry a note for each cause ("locator not Maidenhead").
using NoteCounts = std::map<std::string, int64_t>;

class ContactLines {
 public:
  explicit ContactLines(const AdifFormat& format) : format_(format) {}

  // Writes the contact line of the record just read into the ADIF file. A year the number
  // reader refuses raises its error, the line cut after the date's opening.
  void Write(Services& s, const LogRecord& record, int adif_file);

  int64_t written() const { return written_; }
  const NoteCounts& note_counts() const { return note_counts_; }

 private:
  AdifFormat format_;
  // Kept from one contact to the next, so that a line costs no allocation.
  AdifLine line_;
  std::string notes_;
  int64_t written_ = 0;
  NoteCounts note_counts_;
};

}  // namespace kc
