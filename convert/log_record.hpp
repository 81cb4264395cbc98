#pragma once
// One contact of a KESTREL log: a 64-byte record of twelve fixed-width text fields, seen as
// views of the source log's record buffer.

#include <array>

#include "services/services.hpp"

namespace kc {

inline constexpr int kRecordLength = 64;

struct LogRecord {
  MappedText date;       // day (0-1), separator, month (3-4), separator, year (6-7)
  MappedText time;       // hhmm
  MappedText band_code;  // looked up in the band table
  MappedText mode_code;  // looked up in the mode table
  MappedText call;       // left-aligned; the first blank ends it
  MappedText rst_sent;   // only its first three or two characters are used
  MappedText rst_rcvd;
  MappedText locator;        // six blanks or six "-" mean none
  MappedText comment;        // "\" first: the next two characters are the state
  MappedText qsl_sent_flag;  // "S" when a card was sent
  MappedText qsl_rcvd_flag;  // "R" when a card was received
  MappedText spare;          // never read

  // The fields in record order with their widths, which add up to the record length.
  std::array<FieldSpec, 12> Fields() {
    return {{{8, &date},
             {4, &time},
             {3, &band_code},
             {3, &mode_code},
             {10, &call},
             {6, &rst_sent},
             {6, &rst_rcvd},
             {6, &locator},
             {12, &comment},
             {1, &qsl_sent_flag},
             {1, &qsl_rcvd_flag},
             {4, &spare}}};
  }
};

}  // namespace kc
