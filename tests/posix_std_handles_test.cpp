#include "platform/posix_std_handles.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/pty.hpp"

namespace kc {
namespace {

struct Pipe {
  Pipe() {
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (fds[0] >= 0) close(fds[0]);
    fds[0] = -1;
  }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  std::string ReadAll() {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
  int fds[2];
};

TEST(PosixStdHandles, ConsoleIsATerminal) {
  test::Pty pty;
  Pipe p;
  PosixStdHandles on_terminal(pty.slave(), pty.slave());
  EXPECT_TRUE(on_terminal.InputIsConsole());
  EXPECT_TRUE(on_terminal.OutputIsConsole());
  PosixStdHandles on_pipe(p.fds[0], p.fds[1]);
  EXPECT_FALSE(on_pipe.InputIsConsole());
  EXPECT_FALSE(on_pipe.OutputIsConsole());
  const int null = open("/dev/null", O_RDWR);
  PosixStdHandles on_null(null, null);
  EXPECT_FALSE(on_null.OutputIsConsole());
  close(null);
}

TEST(PosixStdHandles, InputByteByByteThenTheEnd) {
  Pipe p;
  ASSERT_EQ(write(p.fds[1], "a\r\n\xff", 4), 4);
  p.CloseWrite();
  PosixStdHandles handles(p.fds[0], -1);
  EXPECT_EQ(handles.ReadInputByte(), 'a');
  EXPECT_EQ(handles.ReadInputByte(), '\r');
  EXPECT_EQ(handles.ReadInputByte(), '\n');
  EXPECT_EQ(handles.ReadInputByte(), 0xFF);
  EXPECT_EQ(handles.ReadInputByte(), -1);
  EXPECT_EQ(handles.ReadInputByte(), -1);
}

TEST(PosixStdHandles, OutputBufferedUntilFlushed) {
  Pipe p;
  fcntl(p.fds[0], F_SETFL, O_NONBLOCK);
  {
    PosixStdHandles handles(-1, p.fds[1]);
    handles.WriteOutput("QSO in lettura: 1 \r\n");
    EXPECT_EQ(p.ReadAll(), "");
    handles.FlushOutput();
    EXPECT_EQ(p.ReadAll(), "QSO in lettura: 1 \r\n");
    handles.WriteOutput("kept until the end");
  }
  EXPECT_EQ(p.ReadAll(), "kept until the end");
}

TEST(PosixStdHandles, LargeOutputArrivesWholeAndInOrder) {
  Pipe p;
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "QSO in lettura: " + std::to_string(i) + " \r\n";
  expected += std::string(100000, 'L');
  std::string received;
  std::thread reader([&] { received = p.ReadAll(); });
  {
    PosixStdHandles handles(-1, p.fds[1]);
    for (int i = 0; i < 20000; ++i) {
      handles.WriteOutput("QSO in lettura: " + std::to_string(i) + " \r\n");
    }
    handles.WriteOutput(std::string(100000, 'L'));
    handles.FlushOutput();
  }
  p.CloseWrite();
  reader.join();
  EXPECT_EQ(received, expected);
}

TEST(PosixStdHandles, WritesToAClosedPipeAreLost) {
  signal(SIGPIPE, SIG_IGN);
  Pipe p;
  p.CloseRead();
  PosixStdHandles handles(-1, p.fds[1]);
  handles.WriteOutput("lost");
  handles.FlushOutput();
  handles.WriteOutput(std::string(100000, 'x'));
  SUCCEED();
}

}  // namespace
}  // namespace kc
