/*
 * OpenOk and ReadAll record a failure with EXPECT and still return, so the test runs on; Write
 * hands its result back unchecked.
 */
#pragma once
// Calls of a disk that a test expects to succeed, and the check of a DOS error answer.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "services/files/disk.hpp"

namespace kc::test {

class DiskCalls {
 public:
  // The disk is only referenced and must outlive this object.
  explicit DiskCalls(Disk& disk) : disk_(disk) {}

  int OpenOk(std::string_view name, Access access) {
    dos::Result opened = disk_.Open(name, access);
    EXPECT_TRUE(opened.ok()) << name << " code " << int{opened.code};
    return static_cast<int>(opened.value);
  }
  std::string ReadAll(int handle, size_t size = 100) {
    std::string into(size, '\0');
    dos::Result got = disk_.Read(handle, into);
    EXPECT_TRUE(got.ok());
    // Cuts the buffer to the bytes read, so size is only an upper limit.
    into.resize(static_cast<size_t>(got.value));
    return into;
  }
  dos::Result Write(int handle, std::string_view bytes) {
    return disk_.Write(handle, std::span<const char>(bytes.data(), bytes.size()));
  }

 private:
  Disk& disk_;
};

// Leaving out extended still checks it, against 0.
inline void ExpectError(const dos::Result& answer, uint8_t code, uint8_t extended = 0) {
  EXPECT_EQ(answer.kind, dos::Result::Kind::kError);
  EXPECT_EQ(answer.code, code);
  EXPECT_EQ(answer.extended, extended);
}

}  // namespace kc::test
