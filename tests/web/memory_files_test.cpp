// The browser's files in memory: opening by name, sharing as the other hosts keep it, and the
// calls on an open file.

#include "platform/web/memory_files.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace kc::test {
namespace {

constexpr std::string_view kLog = "C:\\TEST.LOG";

std::vector<char> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::span<const char> Text(std::string_view text) {
  return {text.data(), text.size()};
}

TEST(MemoryFiles, OpensWhatIsThereAndCreatesInTheRootOnly) {
  struct Case {
    std::string_view name;
    bool create;
    dos::Result::Kind kind;
    uint8_t code;
  };
  // A missing directory is told apart from a missing file, and asking for creation does not make
  // the directory.
  const Case cases[] = {
      {kLog, false, dos::Result::Kind::kOk, 0},
      {"C:\\OTHER.LOG", false, dos::Result::Kind::kError, dos::kFileNotFound},
      {"C:\\LOGS\\TEST.LOG", false, dos::Result::Kind::kError, dos::kPathNotFound},
      {"C:\\NEW.ADI", true, dos::Result::Kind::kOk, 0},
      {"C:\\LOGS\\NEW.ADI", true, dos::Result::Kind::kError, dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    // New files for each case, so that what one row creates is not there for the next.
    MemoryFiles files;
    files.Put(std::string(kLog), Bytes("record"));
    OpenedFile opened;
    const dos::Result answer =
        files.Open(c.name, Access::kRead, Sharing::kShared, c.create, opened);
    EXPECT_EQ(answer.kind, c.kind) << c.name;
    EXPECT_EQ(answer.code, c.code) << c.name;
    EXPECT_EQ(opened.file != nullptr, answer.ok()) << c.name;
  }
}

TEST(MemoryFiles, AWriterHoldsItsFileAloneAndReadersShare) {
  struct Case {
    Sharing first;
    Sharing second;
    bool second_opens;
  };
  // Access is kReadWrite throughout, so sharing alone decides: one exclusive opening on either
  // side is enough to refuse the second.
  const Case cases[] = {
      {Sharing::kShared, Sharing::kShared, true},
      {Sharing::kShared, Sharing::kExclusive, false},
      {Sharing::kExclusive, Sharing::kShared, false},
      {Sharing::kExclusive, Sharing::kExclusive, false},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    files.Put(std::string(kLog), {});
    OpenedFile first;
    OpenedFile second;
    ASSERT_TRUE(files.Open(kLog, Access::kReadWrite, c.first, false, first).ok());
    const dos::Result answer = files.Open(kLog, Access::kReadWrite, c.second, false, second);
    EXPECT_EQ(answer.ok(), c.second_opens);
    if (!answer.ok()) EXPECT_EQ(answer.extended, dos::kSharingViolation);
    // Closed, the file is free for any opening again.
    ASSERT_TRUE(first.file->Close().ok());
    // Destroying the second file must free it as Close did the first, or the exclusive opening
    // below would be refused.
    second.file.reset();
    OpenedFile again;
    EXPECT_TRUE(files.Open(kLog, Access::kReadWrite, Sharing::kExclusive, false, again).ok());
  }
}

TEST(MemoryFiles, ReadsWritesCutsAndEmptiesOnCreation) {
  MemoryFiles files;
  files.Put(std::string(kLog), Bytes("abcdef"));
  OpenedFile opened;
  ASSERT_TRUE(files.Open(kLog, Access::kReadWrite, Sharing::kExclusive, false, opened).ok());
  HostFile& file = *opened.file;
  char into[4];
  // Only two of the six bytes lie at or after 4; from the end itself the count is 0.
  EXPECT_EQ(file.ReadAt(4, into).value, 2);
  EXPECT_EQ(std::string_view(into, 2), "ef");
  EXPECT_EQ(file.ReadAt(6, into).value, 0);
  // Starts two bytes past the end: bytes 6 and 7 become NUL, and the size is 8 + 2 = 10.
  EXPECT_EQ(file.WriteAt(8, Text("xy")).value, 2);
  EXPECT_EQ(file.Size().value, 10);
  // Find shows the writes while the file is still open. The length 10 is given because the literal
  // would otherwise end at its first NUL.
  EXPECT_EQ(std::string(files.Find(kLog)->begin(), files.Find(kLog)->end()),
            std::string("abcdef\0\0xy", 10));
  EXPECT_TRUE(file.Cut(3).ok());
  EXPECT_EQ(file.Size().value, 3);
  EXPECT_TRUE(file.Close().ok());
  OpenedFile created;
  // Creating over an existing name empties it, so the three bytes left by Cut are gone. The
  // exclusive opening above had to be closed first.
  ASSERT_TRUE(files.Open(kLog, Access::kReadWrite, Sharing::kExclusive, true, created).ok());
  EXPECT_EQ(created.file->Size().value, 0);
}

TEST(MemoryFiles, AFileOpenedForOneWayRefusesTheOther) {
  MemoryFiles files;
  files.Put(std::string(kLog), Bytes("ab"));
  OpenedFile reader;
  OpenedFile writer;
  ASSERT_TRUE(files.Open(kLog, Access::kRead, Sharing::kShared, false, reader).ok());
  EXPECT_EQ(reader.file->WriteAt(0, Text("x")).code, dos::kAccessDenied);
  // A shared opening still held would refuse the exclusive one that follows.
  reader.file.reset();
  ASSERT_TRUE(files.Open(kLog, Access::kWrite, Sharing::kExclusive, false, writer).ok());
  char into[2];
  EXPECT_EQ(writer.file->ReadAt(0, into).code, dos::kAccessDenied);
}

}  // namespace
}  // namespace kc::test
