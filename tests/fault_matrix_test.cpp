// A conversion of a few records with each disk call of the run failing in turn, with each answer
// DOS can give: the run ends with the failure report of that call and answer, the ADIF file
// holds exactly what reached the disk before the fault, no handle stays open, the display is
// put back and the program returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "convert/conversion.hpp"
#include "platform/con_device.hpp"
#include "platform/memory_display.hpp"
#include "services/errors/message_catalogue.hpp"
#include "services/errors/run_error.hpp"
#include "services/run_program.hpp"
#include "tests/support/adif_check.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/fault_disk.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

constexpr int kRecords = 9;  // an ADIF text of two full buffers and a part
constexpr uint16_t kNoFailure = 0;

// What each call of a conversion does, found from the files it touches.
enum class Role : uint8_t {
  kLogOpen,
  kLogLength,  // the three moves that take the source log's length
  kAdifOpen,   // the ADIF file is missing: DOS answers "file not found" anyway
  kAdifCreate,
  kCreatedClose,  // the file just created is closed before it is opened again
  kAdifReopen,
  kRecordMove,
  kRecordRead,
  kAdifCut,    // the empty write before the first write-out
  kAdifWrite,  // a write-out of the buffer
  kLogClose,
  kAdifCommit,  // the written file put on the disk, before its closing
  kAdifClose,
};

// What the ADIF file holds at the end.
enum class Kept : uint8_t {
  kNothing,         // missing or empty
  kHeader,          // the two header lines
  kBeforeRecord,    // the header and the lines of the records before the failing one
  kFirstBuffer,     // a failed cut leaves the buffer to the closing, which writes it
  kBeforeWriteOut,  // every write-out before the failing one
  kAll,             // the whole text
};

struct Expect {
  uint16_t error;
  Kept kept;
};

// The DOS error answers, in the order of the columns below.
const std::array<dos::Result, 6> kErrorAnswers = {
    dos::Result::Error(dos::kFileNotFound),
    dos::Result::Error(dos::kPathNotFound),
    dos::Result::Error(dos::kTooManyOpenFiles),
    dos::Result::Error(dos::kAccessDenied),
    dos::Result::Error(dos::kAccessDenied, dos::kSharingViolation),
    dos::Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry),
};

struct RoleRow {
  Role role;
  // error 2, error 3, error 4, error 5, error 5 with 32 (sharing), error 5 with 82 (no entry)
  std::array<Expect, 6> errors;
  Kept on_failure;  // for the critical errors
};

constexpr Expect kRefused(Kept kept) {
  return {75, kept};
}
constexpr Expect kSharing(Kept kept) {
  return {70, kept};
}

// A source log "not found" is refused: nothing is created. A source log refused reading and
// writing is opened for writing only, as only that one call fails; its first record read is
// then refused.
const RoleRow kRoleRows[] = {
    {Role::kLogOpen,
     {{{53, Kept::kNothing},
       {76, Kept::kNothing},
       {75, Kept::kNothing},
       kRefused(Kept::kHeader),
       kRefused(Kept::kHeader),
       kRefused(Kept::kHeader)}},
     Kept::kNothing},
    {Role::kLogLength,
     {{{63, Kept::kNothing},
       {63, Kept::kNothing},
       {63, Kept::kNothing},
       {63, Kept::kNothing},
       {63, Kept::kNothing},
       {63, Kept::kNothing}}},
     Kept::kNothing},
    {Role::kAdifOpen,
     {{{kNoFailure, Kept::kAll},
       {76, Kept::kNothing},
       {67, Kept::kNothing},
       kRefused(Kept::kNothing),
       kSharing(Kept::kNothing),
       kRefused(Kept::kNothing)}},
     Kept::kNothing},
    {Role::kAdifCreate,
     {{{67, Kept::kNothing},
       {67, Kept::kNothing},
       {67, Kept::kNothing},
       kRefused(Kept::kNothing),
       kRefused(Kept::kNothing),
       {67, Kept::kNothing}}},
     Kept::kNothing},
    {Role::kCreatedClose,
     {{kRefused(Kept::kNothing), kRefused(Kept::kNothing), kRefused(Kept::kNothing),
       kRefused(Kept::kNothing), kSharing(Kept::kNothing), kRefused(Kept::kNothing)}},
     Kept::kNothing},
    {Role::kAdifReopen,
     {{{67, Kept::kNothing},
       {67, Kept::kNothing},
       {67, Kept::kNothing},
       kRefused(Kept::kNothing),
       kSharing(Kept::kNothing),
       kRefused(Kept::kNothing)}},
     Kept::kNothing},
    {Role::kRecordMove,
     {{{63, Kept::kBeforeRecord},
       {63, Kept::kBeforeRecord},
       {63, Kept::kBeforeRecord},
       {63, Kept::kBeforeRecord},
       {63, Kept::kBeforeRecord},
       {63, Kept::kBeforeRecord}}},
     Kept::kBeforeRecord},
    {Role::kRecordRead,
     {{kRefused(Kept::kBeforeRecord), kRefused(Kept::kBeforeRecord), kRefused(Kept::kBeforeRecord),
       kRefused(Kept::kBeforeRecord), kSharing(Kept::kBeforeRecord),
       kRefused(Kept::kBeforeRecord)}},
     Kept::kBeforeRecord},
    {Role::kAdifCut,
     {{kRefused(Kept::kFirstBuffer), kRefused(Kept::kFirstBuffer), kRefused(Kept::kFirstBuffer),
       kRefused(Kept::kFirstBuffer), kSharing(Kept::kFirstBuffer), kRefused(Kept::kFirstBuffer)}},
     Kept::kFirstBuffer},
    {Role::kAdifWrite,
     {{kRefused(Kept::kBeforeWriteOut), kRefused(Kept::kBeforeWriteOut),
       kRefused(Kept::kBeforeWriteOut), kRefused(Kept::kBeforeWriteOut),
       kSharing(Kept::kBeforeWriteOut), kRefused(Kept::kBeforeWriteOut)}},
     Kept::kBeforeWriteOut},
    {Role::kLogClose,
     {{kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll),
       kSharing(Kept::kAll), kRefused(Kept::kAll)}},
     Kept::kAll},
    {Role::kAdifCommit,
     {{kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll),
       kSharing(Kept::kAll), kRefused(Kept::kAll)}},
     Kept::kAll},
    {Role::kAdifClose,
     {{kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll), kRefused(Kept::kAll),
       kSharing(Kept::kAll), kRefused(Kept::kAll)}},
     Kept::kAll},
};

// Critical errors become the same run-time error whatever the call; a device's failure is told
// from a disk's by the device bit.
struct CriticalRow {
  dos::Result answer;
  uint16_t error;
};

const CriticalRow kCriticalRows[] = {
    {dos::Result::Critical(dos::kWriteProtected), 70},
    {dos::Result::Critical(dos::kUnknownUnit), 68},
    {dos::Result::Critical(dos::kNotReady), 71},
    {dos::Result::Critical(dos::kUnknownMedia), 72},
    {dos::Result::Critical(dos::kWriteFault), 25},
    {dos::Result::Critical(dos::kReadFault), 57},
    {dos::Result::Critical(dos::kWriteProtected, true), 70},
    {dos::Result::Critical(dos::kUnknownUnit, true), 68},
    {dos::Result::Critical(dos::kNotReady, true), 24},
    {dos::Result::Critical(dos::kUnknownMedia, true), 57},
    {dos::Result::Critical(dos::kWriteFault, true), 25},
    {dos::Result::Critical(dos::kReadFault, true), 57},
};

const RoleRow& RowOf(Role role) {
  for (const RoleRow& row : kRoleRows) {
    if (row.role == role) return row;
  }
  throw std::logic_error("no row for a role");
}

// Below the fault disk: what the real disk was asked and did, the handles it has handed out and
// not taken back, and the bytes it took into the ADIF file.
class Ledger : public Disk {
 public:
  explicit Ledger(Disk& inner) : inner_(inner) {}

  struct Call {
    DiskCall kind;
    bool adif;
  };
  std::vector<Call> calls;
  std::map<int, bool> open;  // handle -> the ADIF file
  std::string stray_closes;
  int64_t adif_bytes = 0;
  std::vector<int64_t> adif_writes;

  dos::Result Open(std::string_view qualified, Access access) override {
    return Opened(qualified, DiskCall::kOpen, inner_.Open(qualified, access));
  }
  dos::Result Create(std::string_view qualified) override {
    return Opened(qualified, DiskCall::kCreate, inner_.Create(qualified));
  }
  dos::Result Close(int handle) override {
    Log(DiskCall::kClose, handle);
    if (open.erase(handle) == 0) stray_closes += std::to_string(handle) + " ";
    return inner_.Close(handle);
  }
  dos::Result Commit(int handle) override {
    Log(DiskCall::kCommit, handle);
    return inner_.Commit(handle);
  }
  dos::Result Read(int handle, std::span<char> into) override {
    Log(DiskCall::kRead, handle);
    return inner_.Read(handle, into);
  }
  dos::Result Write(int handle, std::span<const char> bytes) override {
    Log(DiskCall::kWrite, handle);
    dos::Result written = inner_.Write(handle, bytes);
    auto file = open.find(handle);
    if (written.ok() && file != open.end() && file->second) {
      adif_bytes += written.value;
      adif_writes.push_back(written.value);
    }
    return written;
  }
  dos::Result MovePointer(int handle, int64_t offset, Seek from) override {
    Log(DiskCall::kSeek, handle);
    return inner_.MovePointer(handle, offset, from);
  }
  dos::Result DeviceInfo(int handle) override { return inner_.DeviceInfo(handle); }
  dos::Result SetDeviceInfo(int handle, uint16_t info) override {
    return inner_.SetDeviceInfo(handle, info);
  }
  uint8_t CurrentDrive() override { return inner_.CurrentDrive(); }
  std::optional<std::string> CurrentDirectory(uint8_t drive) override {
    return inner_.CurrentDirectory(drive);
  }

 private:
  dos::Result Opened(std::string_view qualified, DiskCall kind, dos::Result answer) {
    bool adif = qualified.ends_with(".ADI");
    calls.push_back({kind, adif});
    if (answer.ok()) open[static_cast<int>(answer.value)] = adif;
    return answer;
  }
  void Log(DiskCall kind, int handle) {
    auto it = open.find(handle);
    calls.push_back({kind, it != open.end() && it->second});
  }
  Disk& inner_;
};

class CountingDisplay : public MemoryDisplay {
 public:
  int restores = 0;
  void Restore() override { ++restores; }
};

struct RunRecord {
  Outcome outcome;
  std::string output;
  std::string adif;
  bool adif_exists = false;
  int display_restores = 0;
  std::map<int, bool> left_open;
  std::string stray_closes;
  int64_t let_through = 0;
  std::vector<int64_t> adif_writes;
  std::vector<Ledger::Call> calls;
};

std::string Log() {
  std::string log;
  for (int i = 0; i < kRecords; ++i) log += Record({.call = "Q" + std::to_string(i) + "ABC"});
  return log;
}

// One conversion; `plan` puts the faults in place.
template <typename Plan>
RunRecord Convert(Plan plan) {
  TempDir dir;
  dir.Write("TEST.LOG", Log());
  ConRelay con;
  HostDisk host(dir.path(), con);
  Ledger ledger(host.disk);
  FaultDisk faults(ledger);
  plan(faults);
  FakeSystem system;
  FakeStdHandles std_handles;
  std_handles.input = "test\r\nnota\r\n";
  CountingDisplay display;
  FakeKeyboard keyboard;
  Platform platform{system, *host.files, std_handles, display, keyboard, con};
  Conversion conversion;
  RunRecord run;
  run.outcome = RunProgram(platform, faults, conversion);
  run.output = std_handles.output;
  run.adif_exists = dir.Exists("TEST.ADI");
  if (run.adif_exists) run.adif = dir.Read("TEST.ADI");
  run.display_restores = display.restores;
  run.left_open = ledger.open;
  run.stray_closes = ledger.stray_closes;
  run.let_through = ledger.adif_bytes;
  run.adif_writes = ledger.adif_writes;
  run.calls = ledger.calls;
  return run;
}

// The calls of a good run, each with its role and, for the record loop, its record number or,
// for the write-outs, its place among them.
struct PlannedCall {
  DiskCall kind;
  int nth;
  Role role;
  int index;  // record number, or write-out number (the cut is write-out 0)
};

std::vector<PlannedCall> Roles(const std::vector<Ledger::Call>& calls) {
  std::map<DiskCall, int> nth;
  int log_moves = 0;
  int reads = 0;
  int adif_opens = 0;
  int adif_closes = 0;
  int writes = 0;
  std::vector<PlannedCall> planned;
  for (const Ledger::Call& c : calls) {
    PlannedCall p{c.kind, ++nth[c.kind], Role::kLogOpen, 0};
    switch (c.kind) {
      case DiskCall::kOpen:
        p.role = !c.adif ? Role::kLogOpen : adif_opens++ == 0 ? Role::kAdifOpen : Role::kAdifReopen;
        break;
      case DiskCall::kCreate:
        p.role = Role::kAdifCreate;
        break;
      case DiskCall::kClose:
        p.role = !c.adif              ? Role::kLogClose
                 : adif_closes++ == 0 ? Role::kCreatedClose
                                      : Role::kAdifClose;
        break;
      case DiskCall::kSeek:
        p.role = ++log_moves <= 3 ? Role::kLogLength : Role::kRecordMove;
        p.index = log_moves - 3;
        break;
      case DiskCall::kRead:
        p.role = Role::kRecordRead;
        p.index = ++reads;
        break;
      case DiskCall::kWrite:
        p.index = writes++;
        p.role = p.index == 0 ? Role::kAdifCut : Role::kAdifWrite;
        break;
      case DiskCall::kCommit:
        p.role = Role::kAdifCommit;
        break;
      default:
        continue;
    }
    planned.push_back(p);
  }
  return planned;
}

class FaultMatrix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    good_ = new RunRecord(Convert([](FaultDisk&) {}));
    ASSERT_EQ(good_->outcome.exit_code, 0);
    ASSERT_EQ(ExamineAdif(good_->adif).contacts.size(), static_cast<size_t>(kRecords));
  }
  static void TearDownTestSuite() { delete good_; }

  // Header and lines: the ends of the header and of each line in the good text.
  static size_t EndOfLines(int lines) {
    size_t at = 0;
    for (int i = 0; i < lines + 2; ++i) at = good_->adif.find("\r\n", at) + 2;
    return at;
  }
  static size_t BeforeWriteOut(int index) {
    size_t sum = 0;
    for (int i = 0; i < index; ++i) sum += static_cast<size_t>(good_->adif_writes[i]);
    return sum;
  }
  static size_t KeptBytes(Kept kept, const PlannedCall& call) {
    switch (kept) {
      case Kept::kNothing:
        return 0;
      case Kept::kHeader:
        return EndOfLines(0);
      case Kept::kBeforeRecord:
        return EndOfLines(call.index - 1);
      case Kept::kFirstBuffer:
        return BeforeWriteOut(2);
      case Kept::kBeforeWriteOut:
        return BeforeWriteOut(call.index);
      case Kept::kAll:
        return good_->adif.size();
    }
    return 0;
  }

  static void Check(const RunRecord& run, uint16_t error, size_t kept) {
    Check(run, error == kNoFailure ? std::vector<uint16_t>{} : std::vector<uint16_t>{error}, kept);
  }
  static void Check(const RunRecord& run, const std::vector<uint16_t>& errors, size_t kept) {
    EXPECT_EQ(run.outcome.exit_code, errors.empty() ? 0 : errors.front());
    EXPECT_EQ(run.outcome.signal, 0);
    EXPECT_GE(run.display_restores, 1);
    EXPECT_TRUE(run.left_open.empty()) << run.left_open.size() << " handles left open";
    EXPECT_EQ(run.stray_closes, "");
    EXPECT_EQ(run.adif, good_->adif.substr(0, kept))
        << "kept " << run.adif.size() << " of " << kept;
    EXPECT_EQ(static_cast<size_t>(run.let_through), run.adif.size());
    AdifFile file = ExamineAdif(run.adif);
    EXPECT_EQ(file.problem, "");
    std::regex report(
        "\r\n([^\r\n]*) nel modulo KESTCONV all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}\r\n");
    std::vector<std::string> messages;
    size_t report_end = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), report);
         it != std::sregex_iterator(); ++it) {
      messages.push_back((*it)[1]);
      report_end = static_cast<size_t>(it->position() + it->length());
    }
    std::vector<std::string> expected;
    for (uint16_t error : errors) expected.push_back(std::string(FailureMessage(error)));
    EXPECT_EQ(messages, expected) << run.output;
    // The last report is the last thing written: redirected output shows no key prompt.
    if (!errors.empty()) {
      EXPECT_EQ(report_end, run.output.size()) << run.output;
    }
  }

  static std::string Describe(const PlannedCall& call) {
    static const char* kKinds[] = {"open",
                                   "create",
                                   "close",
                                   "read",
                                   "write",
                                   "seek",
                                   "device information",
                                   "set device information",
                                   "commit"};
    return std::string(kKinds[static_cast<size_t>(call.kind)]) + " #" + std::to_string(call.nth) +
           " (role " + std::to_string(static_cast<int>(call.role)) + ", index " +
           std::to_string(call.index) + ")";
  }

  static RunRecord* good_;
};

RunRecord* FaultMatrix::good_ = nullptr;

TEST_F(FaultMatrix, TheGoodRunMakesEveryKindOfCall) {
  std::vector<PlannedCall> calls = Roles(good_->calls);
  for (Role role :
       {Role::kLogOpen, Role::kLogLength, Role::kAdifOpen, Role::kAdifCreate, Role::kCreatedClose,
        Role::kAdifReopen, Role::kRecordMove, Role::kRecordRead, Role::kAdifCut, Role::kAdifWrite,
        Role::kLogClose, Role::kAdifCommit, Role::kAdifClose}) {
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [role](const PlannedCall& c) {
      return c.role == role;
    })) << static_cast<int>(role);
  }
  // The cut, two full buffers, and the rest at closing.
  ASSERT_EQ(good_->adif_writes.size(), 4u);
  EXPECT_EQ(good_->adif_writes[0], 0);
  EXPECT_EQ(good_->adif_writes[1], 512);
  EXPECT_EQ(good_->adif_writes[2], 512);
  // The ADIF file alone is committed, once, between its last write and its closing.
  std::vector<Role> adif_ending;
  for (const PlannedCall& call : calls) {
    bool ending = call.role == Role::kAdifWrite || call.role == Role::kAdifCommit ||
                  call.role == Role::kAdifClose;
    if (ending) adif_ending.push_back(call.role);
  }
  EXPECT_EQ(adif_ending, (std::vector{Role::kAdifWrite, Role::kAdifWrite, Role::kAdifWrite,
                                      Role::kAdifCommit, Role::kAdifClose}));
}

// A commit that finds no room left fails the closing as a full disk does; the file keeps all
// that was written.
TEST_F(FaultMatrix, CommitOnAFullDisk) {
  RunRecord run = Convert([](FaultDisk& f) {
    f.FailAt(DiskCall::kCommit, 1, dos::Result::Error(dos::kInsufficientDiskSpace));
  });
  Check(run, err::kDiskFull, good_->adif.size());
}

TEST_F(FaultMatrix, EveryCallRefusedWithEachDosError) {
  for (const PlannedCall& call : Roles(good_->calls)) {
    const RoleRow& row = RowOf(call.role);
    for (size_t a = 0; a < kErrorAnswers.size(); ++a) {
      SCOPED_TRACE(Describe(call) + ", DOS error " + std::to_string(kErrorAnswers[a].code) +
                   " extended " + std::to_string(kErrorAnswers[a].extended));
      RunRecord run =
          Convert([&](FaultDisk& f) { f.FailAt(call.kind, call.nth, kErrorAnswers[a]); });
      Check(run, row.errors[a].error, KeptBytes(row.errors[a].kept, call));
    }
  }
}

TEST_F(FaultMatrix, EveryCallMeetingEachCriticalError) {
  for (const PlannedCall& call : Roles(good_->calls)) {
    for (const CriticalRow& critical : kCriticalRows) {
      SCOPED_TRACE(Describe(call) + ", critical error " + std::to_string(critical.answer.code) +
                   (critical.answer.device ? " on a device" : " on a disk"));
      RunRecord run =
          Convert([&](FaultDisk& f) { f.FailAt(call.kind, call.nth, critical.answer); });
      Check(run, critical.error, KeptBytes(RowOf(call.role).on_failure, call));
    }
  }
}

// A write-out that the disk takes only in part: the file keeps what it took and is closed, and
// the run ends with "Disco pieno". The cut writes nothing, so it cannot fall short.
TEST_F(FaultMatrix, EveryWriteOutFallingShort) {
  for (const PlannedCall& call : Roles(good_->calls)) {
    if (call.kind != DiskCall::kWrite) continue;
    auto asked = static_cast<size_t>(good_->adif_writes[static_cast<size_t>(call.index)]);
    for (size_t taken : {size_t{0}, size_t{1}, asked / 2, asked - 1}) {
      if (call.role == Role::kAdifCut && taken > 0) continue;
      SCOPED_TRACE(Describe(call) + ", " + std::to_string(taken) + " bytes taken");
      RunRecord run = Convert([&](FaultDisk& f) { f.ShortWriteAt(call.nth, taken); });
      if (call.role == Role::kAdifCut) {
        Check(run, kNoFailure, good_->adif.size());
      } else {
        Check(run, err::kDiskFull, BeforeWriteOut(call.index) + taken);
      }
    }
  }
}

// A disk that refuses every call of a kind from one on: each file fails once and is given up,
// so the end of the run gives at most one more report and does not go round again.
TEST_F(FaultMatrix, CallsFailingForGood) {
  struct Case {
    DiskCall kind;
    int from;
    dos::Result answer;
    std::vector<uint16_t> reports;
    Kept kept;
  } cases[] = {
      // All three accesses of the source log refused.
      {DiskCall::kOpen, 1, dos::Result::Error(dos::kAccessDenied), {75}, Kept::kNothing},
      {DiskCall::kOpen, 1, kErrorAnswers[4], {70}, Kept::kNothing},
      {DiskCall::kOpen, 2, kErrorAnswers[4], {70}, Kept::kNothing},
      {DiskCall::kSeek, 1, dos::Result::Critical(dos::kNotReady), {71}, Kept::kNothing},
      {DiskCall::kRead, 1, dos::Result::Critical(dos::kReadFault), {57}, Kept::kHeader},
      // The cut fails, then the closing's write-out of the full buffer.
      {DiskCall::kWrite, 1, dos::Result::Error(dos::kAccessDenied), {75, 75}, Kept::kNothing},
      {DiskCall::kWrite, 2, dos::Result::Critical(dos::kWriteFault), {25}, Kept::kNothing},
      // The created file's closing, then the source log's at the end.
      {DiskCall::kClose, 1, dos::Result::Critical(dos::kNotReady), {71, 71}, Kept::kNothing},
      // The source log's closing by the program, then the ADIF file's at the end.
      {DiskCall::kClose, 2, kErrorAnswers[3], {75, 75}, Kept::kAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe({c.kind, c.from, Role::kLogOpen, 0}) + " and every one after it");
    RunRecord run = Convert([&](FaultDisk& f) {
      for (int nth = c.from; nth < c.from + 64; ++nth) f.FailAt(c.kind, nth, c.answer);
    });
    Check(run, c.reports, KeptBytes(c.kept, {}));
  }
}

}  // namespace
}  // namespace kc::test
