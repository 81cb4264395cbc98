// Writes that go on until every byte has gone, against real pipes and a real file; and the
// writes that must not wait for a reader that takes nothing.

#include "platform/windows/write_all.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/temp_dir.hpp"

namespace kc {
namespace {

constexpr DWORD kPipeRoom = 4096;

struct Pipe {
  Pipe() { CreatePipe(&read, &write, nullptr, kPipeRoom); }
  ~Pipe() {
    CloseHandle(read);
    CloseHandle(write);
  }
  // Everything waiting in the pipe now.
  std::string Waiting() const {
    std::string got;
    DWORD waiting = 0;
    while (PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      std::string part(waiting, '\0');
      DWORD n = 0;
      if (!ReadFile(read, part.data(), waiting, &n, nullptr)) break;
      got += part.substr(0, n);
    }
    return got;
  }
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

std::string Numbered(size_t size) {
  std::string bytes;
  for (size_t i = 0; bytes.size() < size; ++i) bytes += std::to_string(i) + " ";
  bytes.resize(size);
  return bytes;
}

TEST(WriteAll, LargeWritesArriveWholeAndInOrderThroughAPipe) {
  Pipe pipe;
  const std::string bytes = Numbered(300000);
  std::string got;
  std::thread reader([&] {
    char part[1000];
    DWORD n = 0;
    while (got.size() < bytes.size() && ReadFile(pipe.read, part, sizeof part, &n, nullptr)) {
      got.append(part, n);
    }
  });
  EXPECT_TRUE(WriteAll(pipe.write, bytes));
  reader.join();
  EXPECT_TRUE(got == bytes);
}

TEST(WriteAll, NoHandleTakesNothing) {
  EXPECT_FALSE(WriteAll(nullptr, "x"));
  EXPECT_FALSE(WriteAll(INVALID_HANDLE_VALUE, "x"));
  EXPECT_FALSE(WriteAllAtOnce(nullptr, "x"));
}

TEST(WriteAllAtOnce, WhatHasRoomIsWritten) {
  Pipe pipe;
  const std::string bytes = Numbered(kPipeRoom / 4);
  EXPECT_TRUE(WriteAllAtOnce(pipe.write, bytes));
  EXPECT_EQ(pipe.Waiting(), bytes);

  test::TempDir dir;
  HANDLE file = CreateFileW((dir / "OUT.TXT").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string large = Numbered(200000);
  EXPECT_TRUE(WriteAllAtOnce(file, large));
  CloseHandle(file);
  EXPECT_TRUE(dir.Read("OUT.TXT") == large);
}

// Nobody reads the pipe: the write returns with what fitted, and the pipe waits for its reader
// again afterwards.
TEST(WriteAllAtOnce, AFullPipeDoesNotHoldTheWrite) {
  Pipe pipe;
  const std::string bytes = Numbered(20 * kPipeRoom);
  std::atomic<bool> done = false;
  bool all = true;
  std::thread writer([&] {
    all = WriteAllAtOnce(pipe.write, bytes);
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < deadline) Sleep(10);
  const bool returned = done;
  std::string got;
  while (!done) got += pipe.Waiting();  // a write that waits is let go, to end the test
  writer.join();
  ASSERT_TRUE(returned);
  EXPECT_FALSE(all);
  got = pipe.Waiting();
  EXPECT_FALSE(got.empty());
  EXPECT_LT(got.size(), bytes.size());
  EXPECT_EQ(got, bytes.substr(0, got.size()));
  DWORD state = 0;
  ASSERT_TRUE(GetNamedPipeHandleState(pipe.write, &state, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(state & PIPE_NOWAIT, 0u);
}

}  // namespace
}  // namespace kc
