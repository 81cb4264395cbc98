// The --adif3 files of the sample log and of a generated log, read by independent ADIF readers:
// tcadif's validator (npm, in tools/readers) and PyQSO's ADIF parser (Debian's pyqso). Each
// test is skipped with a message when its reader is not installed (tools/install-test-deps
// installs both).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/untidy_log.hpp"

namespace kc::test {
namespace {

const std::filesystem::path kSource = KC_SOURCE_DIR;
const std::filesystem::path kReaders = kSource / "tools" / "readers";

struct CodeRow {
  std::string code;
  std::string value;  // empty for a code that is no row of the program's tables
  // How many characters of a report the mode keeps. Band rows and the unknown mode leave it at 0,
  // which Expected does not use.
  size_t report_width = 0;
};

// The last row has no value: GeneratedLog picks its code, but Find passes it over, so the contact
// is treated as one with an unknown band. XYZ does the same among the modes.
const std::vector<CodeRow> kBands = {
    {"1.8", "160M"}, {"3.5", "80M"},   {"7", "40M"},      {"10", "30M"},   {"14", "20M"},
    {"18", "17M"},   {"21", "15M"},    {"24", "12M"},     {"28", "10M"},   {"50", "6M"},
    {"144", "2M"},   {"220", "1.25M"}, {"432", "70CM"},   {"1K3", "23CM"}, {"2K3", "13CM"},
    {"5K7", "6CM"},  {"10K", "3CM"},   {"24K", "1.25CM"}, {"47K", "6MM"},  {"78K", "4MM"},
    {"70", ""},
};
const std::vector<CodeRow> kModes = {
    {"CW", "CW", 3},    {"SSB", "SSB", 2}, {"AM", "AM", 2},   {"FM", "FM", 2},
    {"RTY", "RTTY", 3}, {"PKT", "PKT", 3}, {"AMT", "TOR", 3}, {"XYZ", ""},
};
// Four- and six-character locators, either case, none-markers, and text that is no locator.
const std::vector<std::string> kLocators = {
    "JN45OL", "JN45", "jn45ol", "KN04",   "",     "------", "IN92XY",
    "JN44ZZ", "JN4",  "AA00",   "RR99XX", "JO40", "IO91wm",
};
// None-markers, states, and letters above 127; a comment holds no "<", which PyQSO cannot read.
const std::vector<std::string> kComments = {
    "",
    "------------",
    "\\MI QRP",
    "\\",
    "citt\x85",
    "Stra\xe1"
    "e",
    "\x80"
    "a\xa4o",
    "caf\x82 \x91",
    "\x01x\x7f",
    "\xb0\xdb box",
    "Field Day, 1",
    "\\TX",
};

// The few code page 437 bytes of the logs above and their ASCII.
std::string Ascii(const std::string& text) {
  static const std::map<unsigned char, std::string> kLetters = {
      {0x80, "C"}, {0x82, "e"}, {0x85, "a"}, {0x91, "ae"}, {0xa4, "n"}, {0xe1, "ss"}};
  std::string ascii;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The table comes first because its bytes lie above 127 and would otherwise turn into '?'. One
    // byte can give two characters, so the result may be longer than the field.
    if (kLetters.contains(byte)) {
      ascii += kLetters.at(byte);
    } else {
      ascii += byte < 32 || byte >= 127 ? '?' : c;
    }
  }
  return ascii;
}

std::string Trimmed(const std::string& text) {
  // For blank or empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool MeansNone(const std::string& field) {
  // The whole field must be blanks or dashes: four dashes padded with two blanks are neither, and
  // stay text.
  return field.find_first_not_of(' ') == std::string::npos ||
         field.find_first_not_of('-') == std::string::npos;
}

// Gives a pointer into rows, or null when the code has no row or its row has no value. The whole
// trimmed field must match, so "1" does not find "10".
const CodeRow* Find(const std::vector<CodeRow>& rows, const std::string& field) {
  for (const CodeRow& row : rows) {
    if (!row.value.empty() && Trimmed(field) == row.code && field.starts_with(row.code)) {
      return &row;
    }
  }
  return nullptr;
}

// A contact as PyQSO gives it back: the fields that the log holds, with its band in lower case
// and the comment merged into the notes.
using Fields = std::map<std::string, std::string>;

// Works the fields out anew from the record's fixed columns, so that the reader's result is
// checked against the log itself and not against the converter's output. The date is at 0, the
// time at 8, band at 12, mode at 15, call at 18, the reports at 28 and 34, locator at 40, comment
// at 46 and the QSL flags at 58 and 59.
Fields Expected(const std::string& record) {
  auto field = [&](size_t at, size_t width) { return record.substr(at, width); };
  const std::string date = field(0, 8), band_code = field(12, 3), mode_code = field(15, 3);
  const std::string locator = field(40, 6), comment = field(46, 12);
  Fields f;
  f["CALL"] = field(18, 10).substr(0, field(18, 10).find(' '));
  // The date holds day, month and year; years from 40 up fall in the 1900s. "03/02/94" gives
  // 19940203 and "03/02/05" gives 20050203. Comparing as text works because both sides have two
  // digits.
  f["QSO_DATE"] = (date.substr(6, 2) >= "40" ? "19" : "20") + date.substr(6, 2) +
                  date.substr(3, 2) + date.substr(0, 2);
  f["TIME_ON"] = field(8, 4);
  std::vector<std::string> notes;
  const CodeRow* band = Find(kBands, band_code);
  const CodeRow* mode = Find(kModes, mode_code);
  if (band != nullptr) {
    for (char c : band->value) f["BAND"] += static_cast<char>(std::tolower(c));
  } else {
    notes.push_back("band code " + Trimmed(band_code));
  }
  if (mode != nullptr) {
    f["MODE"] = mode->value;
  } else {
    notes.push_back("mode code " + Trimmed(mode_code));
  }
  // "\MI QRP" gives the state MI, and a lone backslash gives none. Either way the comment still
  // goes whole into the notes below.
  if (comment[0] == '\\' && !Trimmed(comment.substr(1, 2)).empty()) {
    f["STATE"] = Trimmed(comment.substr(1, 2));
  }
  // 599 under SSB is expected as 59; without a known mode the whole six-column field counts.
  const size_t width = mode != nullptr ? mode->report_width : 6;
  for (auto [name, at] : {std::pair{"RST_SENT", 28}, std::pair{"RST_RCVD", 34}}) {
    const std::string report = Trimmed(field(at, width));
    if (!report.empty()) f[name] = report;
  }
  if (!MeansNone(locator)) {
    // Matches two, four or six characters. Only blanks at the end are trimmed, so one in front
    // makes the text no locator.
    static const std::regex kGrid("[A-Ra-r]{2}([0-9]{2}([A-Xa-x]{2})?)?");
    if (std::regex_match(Trimmed(locator), kGrid)) {
      f["GRIDSQUARE"] = Trimmed(locator);
    } else {
      notes.push_back("locator " + Ascii(Trimmed(locator)));
    }
  }
  std::string text;
  for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
  // "\\n" is a backslash and the letter n, not a line break, at which Lines would split the
  // reader's output.
  if (!MeansNone(comment)) text += (text.empty() ? "" : "\\n") + Ascii(Trimmed(comment));
  if (!text.empty()) f["NOTES"] = text;
  // Only a capital S or R means yes, which is why GeneratedLog mixes in a small s.
  f["QSL_SENT"] = record[58] == 'S' ? "Y" : "N";
  f["QSL_RCVD"] = record[59] == 'R' ? "Y" : "N";
  return f;
}

// tcadif requires a band and a mode: a contact whose code is no row of a table has none.
bool HasBandAndMode(const std::string& record) {
  return Find(kBands, record.substr(12, 3)) != nullptr &&
         Find(kModes, record.substr(15, 3)) != nullptr;
}

// Every band and mode row, every locator and comment, meeting in many combinations, with
// dates of both centuries.
std::string GeneratedLog(int contacts) {
  const char* kYears[] = {"94", "99", "00", "05"};
  const char* kSent[] = {"599", "59", "449"};
  const char* kReceived[] = {"57", "579", ""};
  std::string log;
  for (int i = 0; i < contacts; ++i) {
    // A stride keeps the same row for that many contacts in a row. The mode changes once per round
    // of the 21 bands, so 21 * 8 = 168 contacts bring each band together with each mode.
    auto pick = [i](const auto& rows, int stride = 1) {
      return rows[static_cast<size_t>(i / stride) % std::size(rows)];
    };
    char date[16], time[8], call[16];
    // Days stop at 28, which every month has. Contact 30 gets the date 03/02/00, the time 0630 and
    // the call Q0AEB/P.
    std::snprintf(date, sizeof date, "%02d/%02d/%s", 1 + i % 28, 1 + i / 28 % 12, pick(kYears));
    std::snprintf(time, sizeof time, "%02d%02d", i % 24, i * 7 % 60);
    std::snprintf(call, sizeof call, "Q%dA%c%c%s", i % 10, 'A' + i % 26, 'A' + i / 26 % 26,
                  i % 5 == 0 ? "/P" : "");
    log += Record({.date = date,
                   .time = time,
                   .band_code = pick(kBands).code,
                   .mode_code = pick(kModes, static_cast<int>(kBands.size())).code,
                   .call = call,
                   .rst_sent = pick(kSent),
                   .rst_rcvd = pick(kReceived),
                   .locator = pick(kLocators),
                   .comment = pick(kComments),
                   .qsl_sent_flag = i % 3 == 0 ? "S" : (i % 3 == 1 ? "s" : " "),
                   .qsl_rcvd_flag = i % 2 == 0 ? "R" : " "});
  }
  return log;
}

struct Log {
  std::string name;
  std::string records;
};

std::vector<Log> Logs() {
  return {{"sample", ReadFile(kSource / "examples" / "CONTEST.LOG")},
          {"generated", GeneratedLog(3000)}};
}

std::vector<std::string> Records(const std::string& log) {
  std::vector<std::string> records;
  // Steps by whole 64-byte records; a shorter rest at the end is left out.
  for (size_t at = 0; at + 64 <= log.size(); at += 64) records.push_back(log.substr(at, 64));
  return records;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    lines.push_back(text.substr(at, text.find('\n', at) - at));
  }
  return lines;
}

class Readers : public testing::Test {
 protected:
  // The --adif3 file of the log, converted in the test's directory.
  std::string Converted(const Log& log) {
    // Each call uses the same two file names, so the result for one log must be read before the
    // next is converted.
    dir_.Write("LOG.LOG", log.records);
    RunResult run =
        RunKestconv({.cwd = dir_.path(), .input = "log\nnota\n", .arguments = {"--adif3"}});
    EXPECT_EQ(run.exit_code, 0);
    // Already quoted for the shell: the tests put it into their commands as it is.
    return ShellQuote((dir_ / "LOG.ADI").string());
  }

  TempDir dir_;
};

bool TcadifInstalled() {
  return std::filesystem::exists(kReaders / "node_modules" / "tcadif") &&
         std::system("command -v node >/dev/null") == 0;
}

const std::string kRefused =
    "contact refused: QSO missing one or more required fields: QSO_DATE, TIME_ON, CALL, BAND "
    "or FREQ, MODE";

// tcadif's verdict on each contact of the --adif3 file, and on the header first.
std::vector<std::string> TcadifVerdicts(const std::string& adif) {
  return Lines(CommandOutput("node " + ShellQuote((kReaders / "tcadif-check.js").string()) + " " +
                             adif + " 2>&1"));
}

TEST_F(Readers, TcadifAcceptsEveryContactThatHasABandAndAMode) {
  if (!TcadifInstalled()) GTEST_SKIP() << "tcadif is not installed: run tools/install-test-deps";
  for (const Log& log : Logs()) {
    SCOPED_TRACE(log.name);
    std::vector<std::string> verdicts = TcadifVerdicts(Converted(log));
    ASSERT_FALSE(verdicts.empty());
    EXPECT_EQ(verdicts.front(), "header accepted");
    const std::vector<std::string> records = Records(log.records);
    ASSERT_EQ(verdicts.size(), records.size() + 1);
    int accepted = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const bool complete = HasBandAndMode(records[i]);
      EXPECT_EQ(verdicts[i + 1], complete ? "contact accepted" : kRefused) << "contact " << i + 1;
      accepted += complete;
    }
    std::cout << log.name << ": tcadif accepted " << accepted << " of " << records.size()
              << " contacts, refused " << records.size() - accepted
              << " without a band or a mode\n";
  }
}

// What old logs hold: the fields ADIF would refuse are left out, so a contact is refused only
// for a field it lacks.
TEST_F(Readers, TcadifAcceptsEveryUntidyContactThatHasTheRequiredFields) {
  if (!TcadifInstalled()) GTEST_SKIP() << "tcadif is not installed: run tools/install-test-deps";
  const std::vector<std::string> records = UntidyRecords(2000);
  std::string log;
  for (const std::string& record : records) log += record;
  std::vector<std::string> verdicts = TcadifVerdicts(Converted({"untidy", log}));
  ASSERT_EQ(verdicts.size(), records.size() + 1);
  EXPECT_EQ(verdicts.front(), "header accepted");
  int accepted = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Adif3Reading r = ReadForAdif3(records[i]);
    const bool complete =
        r.band_known && r.mode_known && r.date_valid && r.time_valid && !r.call.empty();
    EXPECT_EQ(verdicts[i + 1], complete ? "contact accepted" : kRefused) << "contact " << i + 1;
    accepted += complete;
  }
  std::cout << "untidy: tcadif accepted " << accepted << " of " << records.size() << "\n";
}

TEST_F(Readers, PyqsoReadsEveryFieldBack) {
  // Asks the same interpreter that reads the files below, as another python3 may lack the package.
  if (std::system("/usr/bin/python3 -c 'import pyqso.adif' 2>/dev/null") != 0) {
    GTEST_SKIP() << "PyQSO is not installed: run tools/install-test-deps as root (Debian pyqso)";
  }
  // PyQSO keeps the comment, in the notes, only when its preferences say so.
  TempDir home;
  std::filesystem::create_directories(home / ".config" / "pyqso");
  WriteFile(home / ".config" / "pyqso" / "preferences.ini",
            "[import_export]\nmerge_comment = True\n");
  for (const Log& log : Logs()) {
    SCOPED_TRACE(log.name);
    const std::string adif = Converted(log);
    // HOME points to the temporary directory, so that the preferences just written apply and not
    // the user's own.
    std::vector<std::string> read = Lines(CommandOutput(
        "HOME=" + ShellQuote(home.path().string()) + " /usr/bin/python3 " +
        ShellQuote((kReaders / "pyqso-read.py").string()) + " " + adif + " 2>/dev/null"));
    const std::vector<std::string> records = Records(log.records);
    ASSERT_EQ(read.size(), records.size());
    size_t fields = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      Fields expected = Expected(records[i]);
      std::string line;
      // The map gives the names in alphabetical order, so the reader must print its fields in that
      // order, with tabs between them.
      for (const auto& [name, value] : expected)
        line += (line.empty() ? "" : "\t") + name + "=" + value;
      EXPECT_EQ(read[i], line) << "contact " << i + 1;
      fields += expected.size();
    }
    std::cout << log.name << ": PyQSO read back " << read.size() << " contacts, " << fields
              << " fields\n";
  }
}

}  // namespace
}  // namespace kc::test
