// kestconv --adif3 on a log of what old logs hold: every field valid ADIF 3.1.4, what was set
// aside kept in the notes, and the summary of it on standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/adif3_check.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/untidy_log.hpp"

namespace kc::test {
namespace {

struct Converted {
  RunResult result;
  std::string adif;
  std::string err;  // standard error
};

// name: the base name typed, and the host's name of its files (UTF-8) without the extension.
Converted Convert(const std::vector<std::string>& records, bool adif3,
                  const std::string& typed = "test", const std::string& host = "TEST") {
  TempDir dir;
  std::string log;
  for (const std::string& record : records) log += record;
  dir.Write(host + ".LOG", log);
  Converted run;
  run.result = RunKestconv(
      {.cwd = dir.path(),
       .input = typed + "\r\nnot\x85 caf\x82\r\n",
       .shell_prefix = "exec 2>stderr.txt",
       .arguments = adif3 ? std::vector<std::string>{"--adif3"} : std::vector<std::string>{}});
  run.adif = dir.Read(host + ".ADI");
  run.err = dir.Read("stderr.txt");
  return run;
}

const Specifier* Field(const std::vector<Specifier>& record, std::string_view name) {
  for (const Specifier& field : record) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

TEST(Adif3Fields, UntidyLogGivesValidFieldsAndTheirSummary) {
  const std::vector<std::string> records = UntidyRecords(3000);
  const Converted run = Convert(records, true);
  ASSERT_EQ(run.result.exit_code, 0);
  const AdiFile file = ReadAdi(run.adif);
  EXPECT_EQ(Adif3FileProblem(file), "");
  ASSERT_EQ(file.records.size(), records.size());

  std::map<std::string, int> causes;
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE("contact " + std::to_string(i + 1));
    const Adif3Reading expected = ReadForAdif3(records[i]);
    const std::vector<Specifier>& got = file.records[i];
    const Specifier* call = Field(got, "call");
    if (std::ranges::all_of(expected.call,
                            [](char c) { return static_cast<unsigned char>(c) < 128; })) {
      EXPECT_EQ(call != nullptr ? call->value : "", expected.call);
    }
    EXPECT_EQ(Field(got, "qso_date") != nullptr, expected.date_valid);
    EXPECT_EQ(Field(got, "time_on") != nullptr, expected.time_valid);
    EXPECT_EQ(Field(got, "notes") != nullptr, !expected.causes.empty());
    for (const std::string& cause : expected.causes) ++causes[cause];
  }
  std::string summary = "kestconv: 3000 contacts written; contacts with notes, by cause:\n";
  for (const auto& [cause, count] : causes) {
    summary += "  " + cause + ": " + std::to_string(count) + "\n";
  }
  EXPECT_EQ(run.err, summary);
  // Every cause is reached.
  for (std::string cause :
       {"date not valid", "time not valid", "state not valid", "locator not Maidenhead",
        "unknown band code 70", "unknown mode code XYZ"}) {
    EXPECT_TRUE(causes.contains(cause)) << cause;
  }
}

// The notes name what each field held, in the record's order.
TEST(Adif3Fields, NotesKeepTheTextOfWhatWasSetAside) {
  const RecordFields untidy{.date = "96/13/32",
                            .time = "2400",
                            .band_code = "70",
                            .call = " Q1ABC",
                            .locator = "JN4",
                            .comment = "\\<> QRP"};
  const Converted run = Convert({Record(untidy)}, true);
  const AdiFile file = ReadAdi(run.adif);
  ASSERT_EQ(file.records.size(), 1u);
  const Specifier* notes = Field(file.records[0], "notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->value, "date 96/13/32; time 2400; band code 70; state <>; locator JN4");
  EXPECT_EQ(Field(file.records[0], "call")->value, "Q1ABC");
  EXPECT_EQ(run.err,
            "kestconv: 1 contacts written; contacts with notes, by cause:\n"
            "  date not valid: 1\n  locator not Maidenhead: 1\n  state not valid: 1\n"
            "  time not valid: 1\n  unknown band code 70: 1\n");
}

// Nothing to say: a tidy log under --adif3, any log without it, and a run that fails.
TEST(Adif3Fields, NoSummaryWhenNothingWasSetAside) {
  EXPECT_EQ(Convert({Record({}), Record({.comment = "\\MI"})}, true).err, "");
  const std::vector<std::string> untidy = UntidyRecords(100);
  EXPECT_EQ(Convert(untidy, false).err, "");
  std::vector<std::string> refused = untidy;
  refused[50].replace(6, 2, ".%");
  const Converted failed = Convert(refused, true);
  EXPECT_EQ(failed.result.exit_code, 13);
  EXPECT_EQ(failed.err, "");
}

// The header's name and note in ASCII too, and the header fields ADIF 3 asks for.
TEST(Adif3Fields, HeaderIsAscii) {
  const Converted run = Convert({Record({})}, true);
  const AdiFile file = ReadAdi(run.adif);
  EXPECT_EQ(Adif3FileProblem(file), "");
  EXPECT_EQ(file.preamble, "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\nnota cafe");
  ASSERT_EQ(file.header.size(), 3u);
  EXPECT_EQ(file.header[0].value, "3.1.4");
  // A name with a letter above 127 (the host's CITTà.LOG) is named in ASCII too, and only there.
  const Converted named = Convert({Record({})}, true, "citt\x85", "CITT\xC3\xA0");
  EXPECT_TRUE(named.adif.starts_with("CONVERSIONE LOG citta TIPO")) << named.adif;
  const Converted old = Convert({Record({})}, false, "citt\x85", "CITT\xC3\xA0");
  EXPECT_TRUE(old.adif.starts_with("CONVERSIONE LOG citt\x85 TIPO")) << old.adif;
}

}  // namespace
}  // namespace kc::test
