// DOS names as Windows paths: code page 437 bytes in UTF-16, decided without asking Windows.

#include "platform/windows/host_names.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

// Code page 437 agrees with ASCII below 128, so the first name passes through unchanged; above
// that each byte has its own character, so 0x85 becomes U+00E0 rather than U+0085.
TEST(HostNames, CodePageBytesAreTheirCharacters) {
  EXPECT_EQ(WideOfCp437("TEST.LOG"), L"TEST.LOG");
  EXPECT_EQ(WideOfCp437("CITT\x85"), L"CITT\u00e0");
  EXPECT_EQ(WideOfCp437("\x80\x8a\x9b\xe1\xf8\xfd"), L"\u00c7\u00e8\u00a2\u00df\u00b0\u00b2");
}

// The drive letter, in either case, gives way to the root, and forward slashes become backslashes:
// c:\LOGS/Y2024\A.LOG under R:\START is R:\START\LOGS\Y2024\A.LOG.
TEST(HostNames, PathsUnderTheRoot) {
  struct Case {
    const char* qualified;
    const wchar_t* path;
  } cases[] = {
      {"C:\\TEST.LOG", L"R:\\START\\TEST.LOG"},
      {"c:\\LOGS/Y2024\\A.LOG", L"R:\\START\\LOGS\\Y2024\\A.LOG"},
      {"C:\\CAFF\x8a\\CITT\x85.LOG", L"R:\\START\\CAFF\u00e8\\CITT\u00e0.LOG"},
  };
  for (const Case& c : cases) {
    std::wstring path;
    EXPECT_TRUE(HostPathOf(L"R:\\START", c.qualified, path).ok()) << c.qualified;
    EXPECT_EQ(path, c.path) << c.qualified;
  }
}

// A device name is access denied only as the last part, with or without an extension; as a
// directory it is path not found. Byte 0xFD is a superscript two, which Windows also takes as a
// port's digit.
TEST(HostNames, NamesRefusedBeforeWindowsIsAsked) {
  struct Case {
    const char* qualified;
    uint8_t code;
  } cases[] = {
      {"D:\\TEST.LOG", dos::kPathNotFound},
      {"C:TEST.LOG", dos::kPathNotFound},
      {"C:\\", dos::kPathNotFound},
      {"C:\\LOGS\\", dos::kPathNotFound},
      {"C:\\..\\TEST", dos::kPathNotFound},
      {"C:\\A\\.\\TEST", dos::kPathNotFound},
      {"C:\\COM5", dos::kAccessDenied},
      {"C:\\lpt9.adi", dos::kAccessDenied},
      {"C:\\COM\xfd.LOG", dos::kAccessDenied},
      {"C:\\CONIN$", dos::kAccessDenied},
      {"C:\\COM5\\A.LOG", dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    std::wstring path;
    dos::Result answer = HostPathOf(L"R:\\START", c.qualified, path);
    // The kind is checked apart from the code, since a critical answer carries a code too.
    EXPECT_EQ(answer.kind, dos::Result::Kind::kError) << c.qualified;
    EXPECT_EQ(answer.code, c.code) << c.qualified;
  }
  std::wstring path;
  // With an empty root even a well-formed name is refused.
  EXPECT_FALSE(HostPathOf(L"", "C:\\TEST.LOG", path).ok());
}

}  // namespace
}  // namespace kc
