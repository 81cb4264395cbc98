// kestconv --adif3 on real files: the same run, with the ADIF file written as ADIF 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/adif_check.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

// Stops inside the programversion tag because the length and text that follow depend on the
// program's version; the tests either leave that part out or build it from --version.
const std::string kVersionHeader = "<adif_ver:5>3.1.4<programid:8>KESTCONV<programversion:";
// "test" is the base name as Convert types it, in lower case, although the files on disk are
// TEST.LOG and TEST.ADI.
const std::string kFirstLine = "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\n";

// Types the base name and then the note, one per line. TEST.LOG has to be in dir before the call,
// and the result is read from TEST.ADI after it.
RunResult Convert(const TempDir& dir, bool adif3) {
  std::vector<std::string> arguments;
  if (adif3) arguments.push_back("--adif3");
  return RunKestconv({.cwd = dir.path(), .input = "test\r\nnota\r\n", .arguments = arguments});
}

// One line apiece, so that a difference shows in the line that has it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // The step past the last '\n' lands on text.size() and ends the loop, so the text must end with
  // a line end. Empty text gives no lines.
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    // The '\n' stays in the piece, so a wrong line end shows as a difference too.
    lines.push_back(text.substr(at, text.find('\n', at) + 1 - at));
  }
  return lines;
}

// A log record paired with the line it must become.
struct Contact {
  RecordFields fields;
  std::string line;  // without the QSL answers, "<eor>" and the line end
};

// The default record with one change.
template <typename Change>
RecordFields With(Change change) {
  RecordFields f;
  change(f);
  return f;
}

// The three constants grow from one another in the order the fields are written. A row that
// changes an early field cuts the front off kReports: substr(13) drops "<call:5>Q1ABC", which is 8
// + 5 characters, and substr(kStart.size()) leaves the text from the band on.
const std::string kStart = "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432";
const std::string kBandMode = kStart + "<band:3>20M<mode:3>SSB";
const std::string kReports = kBandMode + "<rst_sent:2>59<rst_rcvd:2>57";

// A value that cannot stand in its field moves to the notes with its name before it. A locator
// needs letters A to R, then digits, then letters A to X: RR99XX passes, while SA00AA fails on its
// S and IN92XY on its Y. Six hyphens or an empty field mean no locator and leave no note, but four
// hyphens are kept as text.
std::vector<Contact> Contacts() {
  return {
      {RecordFields{}, kReports + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.locator = "JN45"; }), kReports + "<gridsquare:4>JN45"},
      {With([](auto& f) { f.locator = "jn45ol"; }), kReports + "<gridsquare:6>jn45ol"},
      {With([](auto& f) { f.locator = "JN"; }), kReports + "<gridsquare:2>JN"},
      {With([](auto& f) { f.locator = "RR99XX"; }), kReports + "<gridsquare:6>RR99XX"},
      {With([](auto& f) { f.locator = "IN92XY"; }), kReports + "<notes:14>locator IN92XY"},
      {With([](auto& f) { f.locator = "SA00AA"; }), kReports + "<notes:14>locator SA00AA"},
      {With([](auto& f) { f.locator = "JN4"; }), kReports + "<notes:11>locator JN4"},
      {With([](auto& f) { f.locator = "  JN45"; }), kReports + "<notes:14>locator   JN45"},
      {With([](auto& f) { f.locator = "----"; }), kReports + "<notes:12>locator ----"},
      {With([](auto& f) { f.locator = "------"; }), kReports},
      {With([](auto& f) { f.locator = ""; }), kReports},
      {With([](auto& f) {
         // The mode sets how much of a report counts: CW keeps all of 599, while the next row, in
         // SSB, gets 59 from the same text.
         f.mode_code = "CW";
         f.rst_sent = "599";
       }),
       kStart + "<band:3>20M<mode:2>CW<rst_sent:3>599<rst_rcvd:2>57<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.rst_sent = "599"; }), kReports + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.rst_sent = ""; }), kBandMode + "<rst_rcvd:2>57<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.comment = "\\MI QRP"; }),
       kBandMode +
           "<state:2>MI<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL<comment:7>\\MI QRP"},
      {With([](auto& f) { f.comment = "\\"; }), kReports + "<gridsquare:6>JN45OL<comment:1>\\"},
      {With([](auto& f) { f.comment = "------------"; }), kReports + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.comment = "citt\x85"; }),
       kReports + "<gridsquare:6>JN45OL<comment:5>citta"},
      {With([](auto& f) {
         // The literal is split because the "e" after \xe1 would be read as another hex digit. One
         // byte becomes "ss", so the length is counted after the change: 6 bytes give comment:7.
         f.comment =
             "Stra\xe1"
             "e";
       }),
       kReports + "<gridsquare:6>JN45OL<comment:7>Strasse"},
      {With([](auto& f) {
         // Split for the same reason, before the "a". Both \x91 and \x92 become two letters, so 8
         // bytes give 10 characters.
         f.comment =
             "\x80"
             "a\xa4o \x91 \x92";
       }),
       kReports + "<gridsquare:6>JN45OL<comment:10>Cano ae AE"},
      {With([](auto& f) { f.comment = "\x01\t\x7f\xdb\xe0."; }),
       kReports + "<gridsquare:6>JN45OL<comment:6>?????."},
      {With([](auto& f) {
         // "B" and "C" are hex digits as well. Here one byte becomes one letter, and the call
         // keeps its length of 5.
         f.call =
             "Q1\x8e"
             "BC";
       }),
       "<call:5>Q1ABC" + kReports.substr(13) + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.call = "Q\xe1"; }),
       "<call:3>Qss" + kReports.substr(13) + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.date = "29/02/96"; }),
       "<call:5>Q1ABC<qso_date:8>19960229<time_on:4>1432" + kReports.substr(kStart.size()) +
           "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.date = "29/02/00"; }),
       "<call:5>Q1ABC<qso_date:8>20000229<time_on:4>1432" + kReports.substr(kStart.size()) +
           "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.date = "29/02/97"; }),
       "<call:5>Q1ABC<time_on:4>1432" + kReports.substr(kStart.size()) +
           "<gridsquare:6>JN45OL<notes:13>date 29/02/97"},
      {With([](auto& f) { f.time = "12"; }), "<call:5>Q1ABC<qso_date:8>19960512" +
                                                 kReports.substr(kStart.size()) +
                                                 "<gridsquare:6>JN45OL<notes:7>time 12"},
      {With([](auto& f) { f.call = "  Q1ABC DE"; }), kReports + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.call = std::string("Q1ABC\0\0\0\0\0", 10); }),
       kReports + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.call = ""; }), kReports.substr(13) + "<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.locator = std::string("JN45\0\0", 6); }),
       kReports + "<gridsquare:4>JN45"},
      {With([](auto& f) { f.rst_sent = std::string("5\0\0\0\0\0", 6); }),
       kBandMode + "<rst_sent:1>5<rst_rcvd:2>57<gridsquare:6>JN45OL"},
      {With([](auto& f) { f.comment = "\\m1"; }),
       kBandMode + "<state:2>m1<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL<comment:3>\\m1"},
      {With([](auto& f) { f.comment = "\\?1"; }),
       kReports + "<gridsquare:6>JN45OL<comment:3>\\?1<notes:8>state ?1"},
      {With([](auto& f) { f.comment = "\\M"; }),
       kReports + "<gridsquare:6>JN45OL<comment:2>\\M<notes:7>state M"},
      {With([](auto& f) { f.band_code = "70"; }),
       kStart +
           "<mode:3>SSB<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL<notes:12>band code 70"},
      {With([](auto& f) { f.band_code = ""; }),
       kStart + "<mode:3>SSB<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL"},
      {With([](auto& f) {
         // An unknown mode gives no report width, so 599 stays whole, and the space after 57 is
         // not counted.
         f.mode_code = "XYZ";
         f.rst_sent = "599";
         f.rst_rcvd = "57 ";
       }),
       kStart +
           "<band:3>20M<rst_sent:3>599<rst_rcvd:2>57<gridsquare:6>JN45OL<notes:13>mode code XYZ"},
      {With([](auto& f) {
         // Codes must match exactly: 7.0 is not 7 and cw is not CW. The notes join the three parts
         // with "; " in the record's order, 13 + 2 + 12 + 2 + 14 = 43 characters, and come after
         // the comment.
         f.band_code = "7.0";
         f.mode_code = "cw";
         f.locator = "JN44ZZ";
         f.comment = "QRP";
       }),
       kStart + "<rst_sent:2>59<rst_rcvd:2>57<comment:3>QRP"
                "<notes:43>band code 7.0; mode code cw; locator JN44ZZ"},
  };
}

// All the rows go through one run as one log, so a contact that leaves something behind for the
// next one shows too.
TEST(Adif3, EachContactAsItsLineWithTheSameTranscript) {
  const std::vector<Contact> contacts = Contacts();
  std::string log;
  std::string expected;
  for (const Contact& contact : contacts) {
    log += Record(contact.fields);
    // No row changes the QSL flags, so the default record's answers, Y and N, end each line.
    expected += contact.line + "<qsl_sent:1>Y<qsl_rcvd:1>N<eor>\r\n";
  }
  TempDir dir;
  dir.Write("TEST.LOG", log);
  RunResult run = Convert(dir, true);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, Transcript("test", "nota", static_cast<long>(contacts.size())));
  const std::string adif = dir.Read("TEST.ADI");
  // The 4 is the length of "nota". The comparison ends before the version's length, which
  // HeaderOfAnEmptyLog checks.
  EXPECT_EQ(adif.substr(0, kFirstLine.size() + 4 + kVersionHeader.size()),
            kFirstLine + "nota" + kVersionHeader);
  EXPECT_EQ(Lines(ContactLines(adif)), Lines(expected));
}

// The header names the file's ADIF version, the program and its version, which is the one
// that --version gives.
TEST(Adif3, HeaderOfAnEmptyLog) {
  TempDir dir;
  RunResult asked = RunKestconv({.cwd = dir.path(), .arguments = {"--version"}});
  // An assertion, because substr(9) below skips the 9 characters of "kestconv " and would throw on
  // shorter output.
  ASSERT_TRUE(asked.output.starts_with("kestconv ")) << asked.output;
  const std::string version = asked.output.substr(9, asked.output.find_first_of("\r\n") - 9);
  dir.Write("TEST.LOG", "");
  ASSERT_EQ(Convert(dir, true).exit_code, 0);
  // The whole file is compared, so with no contacts nothing may follow <eoh>.
  EXPECT_EQ(dir.Read("TEST.ADI"), kFirstLine + "nota" + kVersionHeader +
                                      std::to_string(version.size()) + ">" + version + "<eoh>\r\n");
}

// A year the number reader refuses fails as it does without --adif3: the same report, the
// line cut after the date's opening.
TEST(Adif3, RefusedYearFailsAsWithoutIt) {
  std::string log = Record({}) + Record({.date = "01/01/.%"}) + Record({});
  // Indexed by adif3: 0 is the run without the option, 1 the run with it.
  RunResult runs[2];
  std::string cut[2];
  for (bool adif3 : {false, true}) {
    // A new directory for each pass keeps the first run's TEST.ADI away from the second.
    TempDir dir;
    dir.Write("TEST.LOG", log);
    runs[adif3] = Convert(dir, adif3);
    const std::string lines = ContactLines(dir.Read("TEST.ADI"));
    // Drops the first contact's complete line and leaves what was written of the refused one.
    cut[adif3] = lines.substr(lines.find("\r\n") + 2);
  }
  EXPECT_EQ(runs[true].exit_code, 13);
  EXPECT_EQ(runs[true].exit_code, runs[false].exit_code);
  const std::string report = "Mancata corrispondenza dei tipi nel modulo KESTCONV all'indirizzo ";
  for (const RunResult& run : runs) EXPECT_NE(run.output.find(report), std::string::npos);
  // Only the text before the report is compared, so the address after it may differ between the
  // runs.
  EXPECT_EQ(runs[true].output.substr(0, runs[true].output.find(report)),
            runs[false].output.substr(0, runs[false].output.find(report)));
  // The tag with its length of 8 is out before the year is read. Exact equality also shows that
  // the third record is never written.
  EXPECT_EQ(cut[true], "<call:5>Q1ABC<qso_date:8>");
  EXPECT_EQ(cut[true], cut[false]);
}

}  // namespace
}  // namespace kc::test
