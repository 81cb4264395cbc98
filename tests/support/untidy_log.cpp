/*
 * Makes a repeatable series of log records with faulty or oddly padded fields, and works out from
 * a record's raw text what its conversion should give. UntidyRecords picks a value for each field
 * from the tables below and has Record lay them out. ReadForAdif3 cuts a record at fixed offsets,
 * judges the parts and gathers the causes for notes, so its offsets have to match the layout
 * Record writes.
 */
#include "tests/support/untidy_log.hpp"

#include <random>
#include <regex>

#include "tests/support/adif3_check.hpp"
#include "tests/support/kestrel_record.hpp"

namespace kc::test {
namespace {

using namespace std::string_literals;

// The s suffix keeps NUL bytes that a plain literal would end at. 29/02/97 is no day, but 29/02/00
// is one, read as 2000.
const std::vector<std::string> kDates = {
    "12/05/96", "29/02/96", "29/02/97", "29/02/00",          "31/04/96",   "00/01/96",
    "96/13/32", "01/13/99", "31/12/39", "01/01/40",          " 5/05/96",   "12/05/ 6",
    "",         "12-05-96", "31/01/05", "\0\0\0\0\0\0\0\0"s, "30/06/2\0"s, "1/5/96",
};
const std::vector<std::string> kTimes = {"1432", "0000", "2359", "2400",      "2360", "12",
                                         "",     "9999", "12:3", "\0\0\0\0"s, "0\0"s};
const std::vector<std::string> kBands = {"14",  "144", "1K3", "78K", "7",
                                         "1.8", "70",  "7.0", "",    "7\0\0"s};
const std::vector<std::string> kModes = {"SSB", "CW", "RTY", "AMT", "FM", "XYZ", "USB", ""};
// The byte a0 and the B are separate literals because a hex escape takes in every hex digit after
// it, and B is one.
const std::vector<std::string> kCalls = {"Q1ABC",
                                         " Q1ABC",
                                         "  Q1AB CD",
                                         "Q1AB\0\0\0\0\0\0"s,
                                         "Q1\xa0"
                                         "B",
                                         "Q1ABC/P",
                                         "Q2X",
                                         "   ",
                                         "Q3\0YZ"s};
const std::vector<std::string> kReports = {"59", "599", "5 9", "", "59\0\0\0\0"s, "\xff", "5NN"};
const std::vector<std::string> kLocators = {
    "JN45OL", "JN45",   "JN45\0\0"s,     "------", "",   "JN4",
    "IN92XY", "jn45ol", "\0\0\0\0\0\0"s, "JN45 L", "---"};
const std::vector<std::string> kComments = {
    "",      "------------",           "\\MI QRP", "\\<>", "\\?1 X",   "\\M",
    "\\m1",  "QRP\0\0\0\0\0\0\0\0\0"s, "citt\x85", "\\",   "\x01\x7f", "Field, 1",
    "\\T\0"s};
const std::vector<std::string> kFlags = {"S", " ", "\0"s, "s", "R"};

// The table rows, as the test knows them.
const std::vector<std::string> kKnownBands = {"1.8", "3.5", "7  ", "10 ", "14 ", "18 ", "21 ",
                                              "24 ", "28 ", "50 ", "144", "220", "432", "1K3",
                                              "2K3", "5K7", "10K", "24K", "47K", "78K"};
// Padded to three characters, as the bands are, since Contains compares whole fields: a 7 with two
// NULs is not the row "7  ".
const std::vector<std::string> kKnownModes = {"CW ", "SSB", "AM ", "FM ", "RTY", "PKT", "AMT"};

bool Contains(const std::vector<std::string>& rows, std::string_view code) {
  for (const std::string& row : rows) {
    if (row == code) return true;
  }
  return false;
}

std::string WithoutPadding(std::string_view field) {
  const size_t end = field.find_last_not_of(" \0"s);
  return std::string(end == std::string_view::npos ? "" : field.substr(0, end + 1));
}

// True for an empty field, all blanks or all dashes. NULs do not count, nor does a mix such as
// "---   ".
bool MeansNone(std::string_view field) {
  return field.find_first_not_of(' ') == std::string_view::npos ||
         field.find_first_not_of('-') == std::string_view::npos;
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> UntidyRecords(size_t count) {
  // The standard fixes this engine's numbers for a given seed but not the results of the library's
  // distributions, so pick takes remainders instead.
  std::mt19937_64 engine(23);
  // The stride keeps fields that share a table out of step: at n = 4 the sent report is entry 4,
  // the received one entry 2. The longest round is the modes', 8 entries times 3, so every entry
  // comes up within 24 records.
  auto pick = [&](const std::vector<std::string>& choices, size_t n, size_t stride) {
    // Each choice in turn at first, then at random, half of them the first, tidy one.
    if (n < 100) return choices[(n / stride) % choices.size()];
    if (engine() % 2 == 0) return choices[0];
    return choices[engine() % choices.size()];
  };
  std::vector<std::string> records;
  for (size_t n = 0; n < count; ++n) {
    records.push_back(Record({.date = pick(kDates, n, 1),
                              .time = pick(kTimes, n, 2),
                              .band_code = pick(kBands, n, 1),
                              .mode_code = pick(kModes, n, 3),
                              .call = pick(kCalls, n, 1),
                              .rst_sent = pick(kReports, n, 1),
                              .rst_rcvd = pick(kReports, n, 2),
                              .locator = pick(kLocators, n, 1),
                              .comment = pick(kComments, n, 1),
                              .qsl_sent_flag = pick(kFlags, n, 1),
                              .qsl_rcvd_flag = pick(kFlags, n, 2)}));
  }
  return records;
}

Adif3Reading ReadForAdif3(std::string_view r) {
  Adif3Reading a;
  std::string_view call = r.substr(18, 10);
  // For a field of blanks the search gives npos, which min turns into the whole length, leaving
  // nothing. "  Q1AB CD" loses two blanks here and ends at the next, as "Q1AB".
  call.remove_prefix(std::min(call.size(), call.find_first_not_of(' ')));
  // Control bytes as "?", as the ASCII text has them; bytes above 127 are left as they are.
  a.call = WithoutPadding(call.substr(0, call.find(' ')));
  for (char& c : a.call) {
    if (static_cast<unsigned char>(c) < 32) c = '?';
  }
  const std::string_view date = r.substr(0, 8), year = date.substr(6, 2);
  // Years 40 to 99 belong to 19xx, all others to 20xx: 39 gives 2039, 40 gives 1940.
  const std::string century = year[0] >= '4' && Digit(year[0]) && Digit(year[1]) ? "19" : "20";
  // Turned round to year, month, day: 12/05/96 becomes 19960512. The separators are not looked at,
  // so 12-05-96 reads the same.
  a.date_valid = IsDate(century + std::string(year) + std::string(date.substr(3, 2)) +
                        std::string(date.substr(0, 2)));
  a.time_valid = IsTime(r.substr(8, 4));
  a.band_known = Contains(kKnownBands, r.substr(12, 3));
  a.mode_known = Contains(kKnownModes, r.substr(15, 3));
  // A field of nothing but padding gives no cause, even though its flag stays false. The causes
  // keep the order of the calls below.
  auto noted = [&](bool set_aside, std::string_view field, const std::string& cause) {
    if (set_aside && !WithoutPadding(field).empty()) a.causes.push_back(cause);
  };
  noted(!a.date_valid, date, "date not valid");
  noted(!a.time_valid, r.substr(8, 4), "time not valid");
  noted(!a.band_known, r.substr(12, 3), "unknown band code " + WithoutPadding(r.substr(12, 3)));
  noted(!a.mode_known, r.substr(15, 3), "unknown mode code " + WithoutPadding(r.substr(15, 3)));
  const std::string_view comment = r.substr(46, 12);
  if (comment[0] == '\\') {
    static const std::regex kState("[A-Za-z0-9]{2}");
    noted(!std::regex_match(std::string(comment.substr(1, 2)), kState), comment.substr(1, 2),
          "state not valid");
  }
  const std::string_view locator = r.substr(40, 6);
  static const std::regex kGrid("[A-Ra-r]{2}([0-9]{2}([A-Xa-x]{2}([0-9]{2})?)?)?");
  // Six NULs do not mean none and fail the pattern too, but noted strips them to nothing and adds
  // no cause.
  noted(!MeansNone(locator) && !std::regex_match(WithoutPadding(locator), kGrid), locator,
        "locator not Maidenhead");
  return a;
}

}  // namespace kc::test
