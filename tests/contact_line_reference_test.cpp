// The program's ADIF file against a plain writer of the same rules, byte for byte, over
// generated logs: every band and mode row, codes the tables do not hold, every none-marker and
// a year the number reader refuses.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

// `report_width` is how many bytes of a signal report the mode takes. Band rows leave it 0, and
// nothing reads it there.
struct Row {
  std::string_view code, value;
  size_t report_width = 0;
};

// Codes are padded to three bytes because Find compares the whole field: "7  " matches, "7" would
// not.
constexpr Row kBands[] = {
    {"1.8", "160M"}, {"3.5", "80M"},   {"7  ", "40M"},    {"10 ", "30M"},  {"14 ", "20M"},
    {"18 ", "17M"},  {"21 ", "15M"},   {"24 ", "12M"},    {"28 ", "10M"},  {"50 ", "6M"},
    {"144", "2M"},   {"220", "1.25M"}, {"432", "70CM"},   {"1K3", "23CM"}, {"2K3", "13CM"},
    {"5K7", "6CM"},  {"10K", "3CM"},   {"24K", "1.25CM"}, {"47K", "6MM"},  {"78K", "4MM"},
};
constexpr Row kModes[] = {
    {"CW ", "CW", 3},   {"SSB", "SSB", 2}, {"AM ", "AM", 2},  {"FM ", "FM", 2},
    {"RTY", "RTTY", 3}, {"PKT", "PKT", 3}, {"AMT", "TOR", 3},
};

// Returns null for a code of no row, which the caller takes as "leave the field out".
const Row* Find(const auto& table, std::string_view code) {
  for (const Row& row : table) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// The length counts bytes of the value as given, blanks included: "band" and "40M" make
// "<band:3>40M".
std::string Spec(std::string_view name, std::string_view value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value);
}

bool AllOf(std::string_view field, char c) {
  return field.find_first_not_of(c) == std::string_view::npos;
}

// Needs two bytes. "E%" is refused, but "5%" is not, since a digit is no opening byte of a refused
// year.
bool Refused(std::string_view year) {
  return std::string_view(".EeDd&").find(year[0]) != std::string_view::npos &&
         (year[1] == '%' || year[1] == '&');
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The contact line of a 64-byte record, line end included; cut after "<qso_date:8>" when its
// year is refused.
std::string ReferenceLine(std::string_view r) {
  // Offsets are fixed: band at 12, mode at 15, reports at 28 and 34, QSL flags at 58 and 59. The
  // pieces are views into `r`, which must outlive them.
  const std::string_view date = r.substr(0, 8), time = r.substr(8, 4), call = r.substr(18, 10);
  const std::string_view locator = r.substr(40, 6), comment = r.substr(46, 12);
  // With no blank in the field `find` gives npos and all ten bytes are the call; a leading blank
  // gives "<call:0>".
  std::string line = Spec("call", call.substr(0, call.find(' '))) + "<qso_date:8>";
  const std::string_view year = date.substr(6, 2);
  if (Refused(year)) return line;
  // Both bytes must be digits for "19": "94" gives 1994 and "39" gives 2039, while "4 " falls to
  // "20" and keeps its blank.
  line += year[0] >= '4' && Digit(year[0]) && Digit(year[1]) ? "19" : "20";
  // Day, month and year are put in reverse and the separators at 2 and 5 dropped: "25/12/94"
  // becomes "19941225", the eight bytes already announced.
  line.append(year).append(date.substr(3, 2)).append(date.substr(0, 2));
  line += Spec("time_on", time);
  const Row* band = Find(kBands, r.substr(12, 3));
  const Row* mode = Find(kModes, r.substr(15, 3));
  if (band != nullptr) line += Spec("band", band->value);
  if (mode != nullptr) line += Spec("mode", mode->value);
  // The two bytes after the backslash are taken whatever they are, even blanks, and the comment
  // below still holds them.
  if (comment[0] == '\\') line += Spec("state", comment.substr(1, 2));
  for (auto [name, report] :
       {std::pair{"rst_sent", r.substr(28, 6)}, {"rst_rcvd", r.substr(34, 6)}}) {
    // A known mode fixes the width even for a blank report: CW writes "<rst_sent:3>" and three
    // blanks, and SSB cuts "599" to "59".
    if (mode != nullptr) {
      line += Spec(name, report.substr(0, mode->report_width));
    } else if (!AllOf(report, ' ')) {
      // Without a known mode the report's own length counts, less its trailing blanks; an
      // all-blank report is left out by the test above.
      line += Spec(name, report.substr(0, report.find_last_not_of(' ') + 1));
    }
  }
  // One byte that differs is enough to keep the field, which is then written at full width with
  // its trailing blanks.
  if (!AllOf(locator, ' ') && !AllOf(locator, '-')) line += Spec("gridsquare", locator);
  if (!AllOf(comment, ' ') && !AllOf(comment, '-')) line += Spec("comment", comment);
  line += Spec("qsl_sent", r[58] == 'S' ? "Y" : "N");
  line += Spec("qsl_rcvd", r[59] == 'R' ? "Y" : "N");
  return line + "<eor>\r\n";
}

// The engine's numbers are fixed by the standard: the same records on every platform.
class Random {
 public:
  // `n` must not be 0. A plain remainder is used because the results of the standard distributions
  // may differ between libraries.
  size_t Below(size_t n) { return static_cast<size_t>(engine_() % n); }
  char Byte(std::string_view choices) { return choices[Below(choices.size())]; }
  std::string Bytes(size_t n, std::string_view choices) {
    std::string bytes;
    for (size_t i = 0; i < n; ++i) bytes += Byte(choices);
    return bytes;
  }

 private:
  std::mt19937_64 engine_{17};
};

using namespace std::string_view_literals;
// The suffix `sv` keeps the length of the literal; without it the view would end at the zero byte.
constexpr std::string_view kOdd = " -\\.%&EeDd+09AZaz\0\x1F\xA0\x85\xFF"sv;
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kUnknownCodes[] = {"7\0\0"sv, "07 ", "7.0", "cw ", "USB", "   ", "CW"};
// Fields that mean none and fields that only look like it.
constexpr std::string_view kLocators[] = {"      ", "------", "-----X",
                                          "     X", " -----", "JN45  "};
constexpr std::string_view kComments[] = {
    "            ",  "------------",  " QRP        ", "--X---------",  "\\MI QRP     ",
    "\\           ", "\\-----------", "-----------X", "\\<> QRP     ", "\\?1         "};

// `n` steps through the table rows and makes every third record draw its year from odd bytes; the
// rest comes from `r`.
std::string RandomRecord(Random& r, size_t n) {
  RecordFields f;
  f.date = r.Bytes(2, kDigits) + r.Byte("/-. ") + r.Bytes(2, kDigits) + r.Byte("/-. ");
  // Draws the year again until it is one the program accepts, since a refused one would end the
  // run early. The resize drops the previous try.
  do {
    f.date.resize(6);
    f.date += n % 3 == 0 ? r.Bytes(2, kOdd) : r.Bytes(2, kDigits);
  } while (Refused(f.date.substr(6)));
  f.time = r.Bytes(4, kDigits);
  // Each row in turn, then at random, with codes of no row among them.
  const size_t pick = r.Below(8);
  // Pick 0 gives an odd band code and pick 1 an odd mode code, so one record never draws both.
  // Otherwise, with n 0 and pick 3, the rows are "10 " and "FM ".
  f.band_code = pick == 0 ? std::string(kUnknownCodes[r.Below(std::size(kUnknownCodes))])
                          : std::string(kBands[(n + pick) % std::size(kBands)].code);
  f.mode_code = pick == 1 ? std::string(kUnknownCodes[r.Below(std::size(kUnknownCodes))])
                          : std::string(kModes[(n + pick) % std::size(kModes)].code);
  f.call = r.Bytes(r.Below(11), "ABCQ19/ \0\xA0"sv);
  // Some short calls are filled with zero bytes, which are not blanks and so belong to the call.
  if (f.call.size() < 10 && r.Below(4) == 0) f.call.resize(10, '\0');
  f.rst_sent = r.Bytes(r.Below(7), "59N -");
  f.rst_rcvd = r.Bytes(r.Below(7), "579 ");
  f.locator =
      r.Below(2) == 0 ? std::string(kLocators[r.Below(std::size(kLocators))]) : r.Bytes(6, kOdd);
  f.comment =
      r.Below(2) == 0 ? std::string(kComments[r.Below(std::size(kComments))]) : r.Bytes(12, kOdd);
  f.qsl_sent_flag = std::string(1, r.Byte("SsRN \0\xFF"sv));
  f.qsl_rcvd_flag = std::string(1, r.Byte("RrSN \0\xFF"sv));
  f.spare = r.Bytes(4, kOdd);
  return Record(f);
}

struct Converted {
  std::string adif;
  int exit_code;
};

// The two input lines answer the questions for the log's name and the note, and kHeader repeats
// both. `adif` is empty if no file was made.
Converted Convert(const std::vector<std::string>& records) {
  TempDir dir;
  std::string log;
  for (const std::string& record : records) log += record;
  dir.Write("TEST.LOG", log);
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "TEST\r\nNOTA\r\n"});
  return {dir.Exists("TEST.ADI") ? dir.Read("TEST.ADI") : "", run.exit_code};
}

void ExpectLines(const std::string& adif, const std::string& expected) {
  // A difference in size ends the comparison here, which also keeps the index into `expected`
  // within bounds.
  ASSERT_EQ(adif.size(), expected.size());
  size_t line_start = 0;
  for (size_t i = 0; i < adif.size(); ++i) {
    if (adif[i] != expected[i]) {
      FAIL() << "first difference in the line beginning at byte " << line_start << ":\n"
             << adif.substr(line_start, 200) << "\nexpected:\n"
             << expected.substr(line_start, 200);
    }
    if (adif[i] == '\n') line_start = i + 1;
  }
}

const std::string kHeader = "CONVERSIONE LOG TEST TIPO KESTREL IN FILE TIPO ADIF\r\nNOTA<eoh>\r\n";

TEST(ContactLine, EveryByteAsThePlainWriterHasIt) {
  Random random;
  std::vector<std::string> records;
  std::string expected = kHeader;
  for (size_t n = 0; n < 20000; ++n) {
    records.push_back(RandomRecord(random, n));
    expected += ReferenceLine(records.back());
  }
  // What the records reach: every row, codes of no row, and each kind of none-marker.
  std::set<std::string_view> reached;
  // `r` views strings held in `records`; the set itself keeps only table codes and literals.
  for (std::string_view r : records) {
    const Row* band = Find(kBands, r.substr(12, 3));
    const Row* mode = Find(kModes, r.substr(15, 3));
    reached.insert(band != nullptr ? band->code : "no band");
    reached.insert(mode != nullptr ? mode->code : "no mode");
    for (std::string_view marker : {r.substr(40, 6), r.substr(46, 12)}) {
      if (AllOf(marker, ' '))
        reached.insert(marker.size() == 6 ? "blank locator" : "blank comment");
      if (AllOf(marker, '-'))
        reached.insert(marker.size() == 6 ? "dashed locator" : "dashed comment");
    }
  }
  // 20 bands, 7 modes and 6 others make 33: no band, no mode, and a blank and a dashed form of
  // both locator and comment.
  EXPECT_EQ(reached.size(), std::size(kBands) + std::size(kModes) + 6);

  Converted converted = Convert(records);
  EXPECT_EQ(converted.exit_code, 0);
  ExpectLines(converted.adif, expected);
}

TEST(ContactLine, RefusedYearCutsTheLineAfterTheDateOpening) {
  Random random;
  for (std::string_view year : {".%", "E&", "e%", "D%", "d&", "&&"}) {
    std::vector<std::string> records;
    std::string expected = kHeader;
    for (size_t n = 0; n < 40; ++n) {
      records.push_back(RandomRecord(random, n));
      // Replaces two bytes by two, so the record keeps its length and the ones after it their
      // places.
      if (n == 25) records.back().replace(6, 2, year);
      // Record 25 adds only its cut line, and the 14 after it add nothing: the run ends at the
      // refused year.
      if (n <= 25) expected += ReferenceLine(records.back());
    }
    Converted converted = Convert(records);
    EXPECT_EQ(converted.exit_code, 13) << year;
    ExpectLines(converted.adif, expected);
  }
}

}  // namespace
}  // namespace kc::test
