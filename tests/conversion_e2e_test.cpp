// The whole program on real files, with standard input and output redirected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/adif_check.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

using namespace std::string_literals;

// Matches the default answers of Convert: the log name "test" sits in the first line as typed, and
// the note "nota" stands directly before <eoh>. A test that gives other answers has to spell out
// its own header.
const std::string kHeader = "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\nnota<eoh>\r\n";

RunResult Convert(const TempDir& dir, const std::string& answers = "test\r\nnota\r\n") {
  return RunKestconv({.cwd = dir.path(), .input = answers});
}

struct Contact {
  // Default fields describe the example contact, so a case sets just the fields it is about.
  RecordFields fields;
  std::string line;
};

// The contact of the whole-line example, then one change for each edge case.
std::vector<Contact> Contacts() {
  const std::string tail = "<qsl_sent:1>Y<qsl_rcvd:1>N<eor>\r\n";
  // The cases cut this string by byte offset: 13 is where <qso_date begins (8 for "<call:5>" plus
  // 5 for the call), 33 is <time_on and 59 is <mode. Changing the length of any field up to the
  // mode shifts these offsets and breaks the expected lines below.
  const std::string example =
      "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:3>SSB"
      "<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL" +
      tail;
  // Each change is applied to a fresh set of defaults, so nothing carries over from one case to
  // the next.
  auto with = [](auto change) {
    RecordFields f;
    change(f);
    return f;
  };
  // The call ends at its first space, so a leading space gives length 0, while NUL bytes count and
  // give 10. Two-digit years below 40 belong to 20xx: 39 becomes 2039, 40 becomes 1940, and a
  // blank year gives "20" and two spaces. Dashes filling the whole comment or locator drop the
  // tag, but one other character keeps it at full width, 12 or 6. A comment starting with a
  // backslash also yields a two-character state and is still written whole. Subtracting 6 beyond
  // the tail removes the locator "JN45OL".
  return {
      {RecordFields{}, example},
      {with([](auto& f) { f.call = "Q1ABCDEFGH"; }), "<call:10>Q1ABCDEFGH" + example.substr(13)},
      {with([](auto& f) { f.call = "Q1AB XYZ"; }), "<call:4>Q1AB" + example.substr(13)},
      {with([](auto& f) { f.call = " Q1ABC"; }), "<call:0>" + example.substr(13)},
      {with([](auto& f) { f.call = "Q1A\0\0\0\0\0\0\0"s; }),
       "<call:10>Q1A\0\0\0\0\0\0\0"s + example.substr(13)},
      {with([](auto& f) { f.date = "25/12/94"; }),
       "<call:5>Q1ABC<qso_date:8>19941225" + example.substr(33)},
      {with([](auto& f) { f.date = "01-03-05"; }),
       "<call:5>Q1ABC<qso_date:8>20050301" + example.substr(33)},
      {with([](auto& f) { f.date = "01/01/39"; }),
       "<call:5>Q1ABC<qso_date:8>20390101" + example.substr(33)},
      {with([](auto& f) { f.date = "01/01/40"; }),
       "<call:5>Q1ABC<qso_date:8>19400101" + example.substr(33)},
      {with([](auto& f) { f.date = "01/02/  "; }),
       "<call:5>Q1ABC<qso_date:8>20  0201" + example.substr(33)},
      {with([](auto& f) { f.band_code = "7"; }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>40M" + example.substr(59)},
      {with([](auto& f) {
         // The mode sets the width of both reports. RTTY takes three characters, so the default
         // "57" is padded to "57 "; the case after this one sends "599" under SSB, which takes
         // two, and gets "59".
         f.mode_code = "RTY";
         f.rst_sent = "599";
       }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:4>RTTY"
       "<rst_sent:3>599<rst_rcvd:3>57 <gridsquare:6>JN45OL" +
           tail},
      {with([](auto& f) { f.rst_sent = "599"; }), example},
      {with([](auto& f) {
         // CW also has three-character reports: "59" gains a space in both tags.
         f.mode_code = "CW";
         f.rst_rcvd = "59";
       }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:2>CW"
       "<rst_sent:3>59 <rst_rcvd:3>59 <gridsquare:6>JN45OL" +
           tail},
      {with([](auto& f) { f.comment = "------------"; }), example},
      {with([](auto& f) { f.comment = "\\MI QRP"; }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:3>SSB<state:2>MI"
       "<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL<comment:12>\\MI QRP     " +
           tail},
      {with([](auto& f) { f.comment = "\\"; }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:3>SSB<state:2>  "
       "<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45OL<comment:12>\\           " +
           tail},
      {with([](auto& f) { f.locator = "JN45"; }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:3>SSB"
       "<rst_sent:2>59<rst_rcvd:2>57<gridsquare:6>JN45  " +
           tail},
      {with([](auto& f) { f.locator = "------"; }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<mode:3>SSB"
       "<rst_sent:2>59<rst_rcvd:2>57" +
           tail},
      {with([](auto& f) { f.locator = "-----X"; }),
       example.substr(0, example.size() - tail.size() - 6) + "-----X" + tail},
      {with([](auto& f) { f.locator = "     X"; }),
       example.substr(0, example.size() - tail.size() - 6) + "     X" + tail},
      {with([](auto& f) { f.comment = " QRP"; }),
       example.substr(0, example.size() - tail.size()) + "<comment:12> QRP        " + tail},
      {with([](auto& f) { f.comment = "--X---------"; }),
       example.substr(0, example.size() - tail.size()) + "<comment:12>--X---------" + tail},
      {with([](auto& f) {
         // The flags are turned into Y or N. A lower-case "s" gives N for sent, and "R" gives Y
         // for received, the reverse of the pair in the tail.
         f.qsl_sent_flag = "s";
         f.qsl_rcvd_flag = "R";
       }),
       example.substr(0, example.size() - tail.size()) + "<qsl_sent:1>N<qsl_rcvd:1>Y<eor>\r\n"},
      {with([](auto& f) {
         // Unknown codes drop the band and mode tags. With no mode to set a width, each report
         // keeps its own length: 3 for "599" and 1 for "5".
         f.band_code = "999";
         f.mode_code = "XYZ";
         f.rst_sent = "599";
         f.rst_rcvd = "5";
       }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<rst_sent:3>599<rst_rcvd:1>5"
       "<gridsquare:6>JN45OL" +
           tail},
      {with([](auto& f) {
         // Mode codes are matched by case, so "cw " is unknown and its tag is dropped. Blank
         // reports then have length 0, and their tags go too, while the band stays.
         f.mode_code = "cw ";
         f.rst_sent = "";
         f.rst_rcvd = "";
       }),
       "<call:5>Q1ABC<qso_date:8>19960512<time_on:4>1432<band:3>20M<gridsquare:6>JN45OL" + tail},
      {with([](auto& f) { f.spare = "\xff\x1a\r\n"; }), example},
  };
}

// The contacts share one log and one run, so a value left over from one record would show up in
// the line of the next.
TEST(Conversion, EveryContactBecomesItsLine) {
  TempDir dir;
  std::string log;
  std::string adif = kHeader;
  for (const Contact& c : Contacts()) {
    log += Record(c.fields);
    adif += c.line;
  }
  dir.Write("TEST.LOG", log);
  RunResult run = Convert(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(dir.Read("TEST.ADI"), adif);
  // The conversion must leave its input byte for byte as it was.
  EXPECT_EQ(dir.Read("TEST.LOG"), log);
}

TEST(Conversion, WholeRecordsOnly) {
  const std::string record = Record({});
  // The pairs are log size and expected contacts. Records are 64 bytes, so 127 bytes hold one
  // whole record and 200 hold three; the incomplete rest is ignored without an error.
  for (auto [bytes, lines] : {std::pair{0, 0}, {63, 0}, {127, 1}, {128, 2}, {200, 3}}) {
    TempDir dir;
    std::string log;
    while (static_cast<int>(log.size()) < bytes) log += record;
    // The loop above overshoots to a whole number of records; cutting back leaves a partial one at
    // the end, as in 200 bytes out of 256.
    log.resize(static_cast<size_t>(bytes));
    dir.Write("TEST.LOG", log);
    RunResult run = Convert(dir);
    EXPECT_EQ(run.exit_code, 0);
    std::string adif = dir.Read("TEST.ADI");
    size_t eor = 0;
    // Stepping one byte past each match keeps the search from finding the same <eor> again.
    for (size_t at = 0; (at = adif.find("<eor>\r\n", at)) != std::string::npos; ++at) ++eor;
    EXPECT_EQ(eor, static_cast<size_t>(lines)) << bytes << " bytes";
    EXPECT_EQ(run.output, Transcript("test", "nota", lines)) << bytes << " bytes";
  }
}

// An empty log is not a failure, and an empty note leaves <eoh> alone on the second header line.
TEST(Conversion, EmptyLogGivesTheHeaderOnly) {
  TempDir dir;
  dir.Write("TEST.LOG", "");
  RunResult run = Convert(dir, "test\r\n\r\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(dir.Read("TEST.LOG"), "");
  EXPECT_EQ(dir.Read("TEST.ADI"),
            "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\n<eoh>\r\n");
}

// Each "<" of the note reaches the file as "(", so the note cannot begin a tag; the transcript
// shows the note as typed, and every other byte of it stands.
TEST(Conversion, NoteMakesNoTagsInTheHeader) {
  struct Case {
    std::string note;
    std::string in_file;
  } cases[] = {
      {"<eoh><call:4>FAKE<eor>", "(eoh>(call:4>FAKE(eor>"},
      {"a<b <<", "a(b (("},
      {"> \x85\xff\x01(", "> \x85\xff\x01("},
  };
  // This is what the file would hold if the note were copied unchanged. Unless the checker objects
  // to it, the empty problem expected in the loop would prove nothing.
  const std::string fake =
      "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\n<eoh><call:4>FAKE<eor><eoh>\r\n";
  ASSERT_NE(ExamineAdif(fake).problem, "") << "the check would not see the forged tags";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TempDir dir;
    dir.Write("TEST.LOG", Record({}) + Record({}));
    RunResult run = Convert(dir, "test\r\n" + c.note + "\r\n");
    EXPECT_EQ(run.output, Transcript("test", c.note, 2));
    AdifFile adif = ExamineAdif(dir.Read("TEST.ADI"));
    EXPECT_EQ(adif.problem, "");
    // Asserted rather than expected, because the next line indexes the second header line.
    ASSERT_EQ(adif.header.size(), 2u);
    EXPECT_EQ(adif.header[1], c.in_file + "<eoh>");
    ASSERT_EQ(adif.contacts.size(), 2u);
    // The call is the first tag of a contact, so a forged "FAKE" contact would be caught here as
    // well as by the count.
    for (const auto& contact : adif.contacts) EXPECT_EQ(contact[0].value, "Q1ABC");
  }
}

TEST(Conversion, RedirectedTranscriptIsTheDialogue) {
  TempDir dir;
  dir.Write("TEST.LOG", Record({}) + Record({}));
  // The answers end in a bare LF here, yet the transcript has CRLF throughout. The counter starts
  // at 1 and takes a new line for each contact.
  RunResult run = Convert(dir, "test\nnota\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            "KESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n\r\n\r\n"
            "File da convertire (Senza estensione .LOG)? test\r\n"
            "Eventuale nota da inserire (<Invio> per non darne)\r\n"
            "-->? nota\r\n"
            "QSO in lettura: 1 \r\n"
            "QSO in lettura: 2 \r\n");
}

TEST(Conversion, UnreadableYearCutsTheLineAfterTheDateOpening) {
  TempDir dir;
  // The bad year is in the middle record: the first contact must be complete in the file, and the
  // third must never be reached. Unlike the blank year among the contacts above, "E%" stops the
  // run.
  dir.Write("TEST.LOG", Record({}) + Record({.date = "01/01/E%"}) + Record({}));
  RunResult run = Convert(dir);
  EXPECT_EQ(run.exit_code, 13);
  std::string adif = dir.Read("TEST.ADI");
  EXPECT_TRUE(adif.ends_with("<eor>\r\n<call:5>Q1ABC<qso_date:8>")) << adif;
  // The date opening is 12 characters long, so it must begin exactly 12 bytes before the end, with
  // no part of the date after it.
  EXPECT_EQ(adif.find("<qso_date:8>", adif.size() - 12), adif.size() - 12);
  // The counter already shows 2 because it is printed before the record is converted. The address
  // that follows is left out of the comparison.
  std::string report_start =
      "QSO in lettura: 2 \r\n\r\nMancata corrispondenza dei tipi nel modulo "
      "KESTCONV all'indirizzo ";
  ASSERT_NE(run.output.find(report_start), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("\r\n"));
}

}  // namespace
}  // namespace kc::test
