/*
 * Drives PosixStdHandles through real pipes, files and a pseudo-terminal, with the test holding
 * the other end to see which bytes arrive and when. A side that a test does not use is given as
 * descriptor -1. Where the output may outgrow the pipe, a thread reads it meanwhile, and the write
 * end must be closed before that thread is joined. One test runs the whole program instead and
 * answers its prompts through two pipes.
 */
#include "platform/posix/posix_std_handles.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/pty.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc {
namespace {

// Owns both ends of a pipe: fds[0] reads, fds[1] writes. A closed end becomes -1, so a test may
// close one early and the destructor will not close that number again, which could by then belong
// to another file.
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
  // Reads until the end or an error. On a blocking pipe it returns only once all write ends are
  // closed; on a non-blocking one an empty pipe is an error too, so it returns what is there now.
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
  // The null device is a character device but no terminal, so testing for a character device would
  // not be enough.
  const int null = open("/dev/null", O_RDWR);
  PosixStdHandles on_null(null, null);
  EXPECT_FALSE(on_null.OutputIsConsole());
  close(null);
}

TEST(PosixStdHandles, InputByteByByteThenTheEnd) {
  Pipe p;
  ASSERT_EQ(write(p.fds[1], "a\r\n\xff", 4), 4);
  // With the write end closed, the reads after the fourth byte meet the end of input; otherwise
  // they would wait for more.
  p.CloseWrite();
  PosixStdHandles handles(p.fds[0], -1);
  EXPECT_EQ(handles.ReadInputByte(), 'a');
  EXPECT_EQ(handles.ReadInputByte(), '\r');
  EXPECT_EQ(handles.ReadInputByte(), '\n');
  // Byte 255 must come back as 255. Passed through a signed char it would be -1, the same as the
  // end of input.
  EXPECT_EQ(handles.ReadInputByte(), 0xFF);
  EXPECT_EQ(handles.ReadInputByte(), -1);
  EXPECT_EQ(handles.ReadInputByte(), -1);
}

TEST(PosixStdHandles, OutputBufferedUntilFlushed) {
  Pipe p;
  // Lets ReadAll return "" while the write end is still open, which is how the test sees that
  // nothing has been written yet.
  fcntl(p.fds[0], F_SETFL, O_NONBLOCK);
  {
    PosixStdHandles handles(-1, p.fds[1]);
    handles.WriteOutput("QSO in lettura: 1 \r\n");
    EXPECT_EQ(p.ReadAll(), "");
    handles.FlushOutput();
    EXPECT_EQ(p.ReadAll(), "QSO in lettura: 1 \r\n");
    // Left without a flush: the destructor, at the end of this block, has to write it out.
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
  // The lines come to 468,890 bytes and the last item to 100,000, far more than a pipe holds by
  // default. Without a reader running at the same time, the writes would block for good.
  std::thread reader([&] { received = p.ReadAll(); });
  {
    PosixStdHandles handles(-1, p.fds[1]);
    for (int i = 0; i < 20000; ++i) {
      handles.WriteOutput("QSO in lettura: " + std::to_string(i) + " \r\n");
    }
    // One large item behind many short ones: it must not overtake those still held in the buffer.
    handles.WriteOutput(std::string(100000, 'L'));
    handles.FlushOutput();
  }
  // The reader stops only when the write end is closed, so joining first would wait forever.
  // `received` may be read only after the join.
  p.CloseWrite();
  reader.join();
  EXPECT_EQ(received, expected);
}

// Items of every short length, each its own bytes, arrive as they were, in order, alone or with
// a line end, across the ends of the buffer.
TEST(PosixStdHandles, ShortItemsOfEveryLengthArriveWhole) {
  Pipe p;
  std::string expected;
  std::string received;
  std::thread reader([&] { received = p.ReadAll(); });
  {
    PosixStdHandles handles(-1, p.fds[1]);
    for (int round = 0; round < 300; ++round) {
      // A round writes 462 bytes: two copies of 0 to 20 letters and 21 line ends. Length 0 checks
      // that an empty item adds nothing.
      for (size_t length = 0; length <= 20; ++length) {
        std::string item;
        // The first letter moves on with each round, so bytes lost, repeated or taken from an
        // earlier round show in the comparison.
        for (size_t i = 0; i < length; ++i) item += static_cast<char>('A' + (round + i) % 26);
        handles.WriteOutput(item);
        handles.WriteOutput(item);
        handles.WriteOutput("\r\n");
        expected += item + item + "\r\n";
      }
    }
    handles.FlushOutput();
  }
  p.CloseWrite();
  reader.join();
  EXPECT_EQ(received, expected);
}

// Bytes written into the pipe and not yet read.
int Waiting(int fd) {
  int count = 0;
  // A failed call gives -1, so it cannot pass for an empty pipe.
  return ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// Input that is there to be read changes nothing of how the output is written.
TEST(PosixStdHandles, OutputHeldWhileInputIsThere) {
  test::TempDir dir;
  dir.Write("answers", "ab");
  const int file = open((dir / "answers").c_str(), O_RDONLY);
  Pipe waiting_input;
  ASSERT_EQ(write(waiting_input.fds[1], "c", 1), 1);
  // Two kinds of ready input: a regular file, where a read does not wait for anyone, and a pipe
  // that already holds a byte.
  for (int input : {file, waiting_input.fds[0]}) {
    Pipe out;
    PosixStdHandles handles(input, out.fds[1]);
    handles.WriteOutput("prompt? ");
    EXPECT_NE(handles.ReadInputByte(), StdHandles::kEndOfInput);
    EXPECT_EQ(Waiting(out.fds[0]), 0);
    handles.FlushOutput();
  }
  close(file);
}

// Before waiting for input that has not come, the output held is written out, so that the
// other end sees the prompt it is to answer.
TEST(PosixStdHandles, OutputWrittenOutBeforeWaitingForInput) {
  Pipe in;
  Pipe out;
  std::string seen;
  std::thread answerer([&] {
    pollfd ready{out.fds[0], POLLIN, 0};
    // After ten seconds without a prompt the answer is sent all the same, so that ReadInputByte
    // returns and the test fails on `seen` instead of hanging.
    if (poll(&ready, 1, 10000) == 1) {
      char buf[64];
      ssize_t n = read(out.fds[0], buf, sizeof buf);
      if (n > 0) seen.assign(buf, static_cast<size_t>(n));
    }
    if (write(in.fds[1], "x", 1) != 1) seen += " (answer not written)";
  });
  PosixStdHandles handles(in.fds[0], out.fds[1]);
  handles.WriteOutput("-->? ");
  // No flush comes before this: the read itself has to send the prompt.
  EXPECT_EQ(handles.ReadInputByte(), 'x');
  answerer.join();
  EXPECT_EQ(seen, "-->? ");
}

// Bytes read from the pipe until `text` has come, or the deadline.
bool ReadUntil(int fd, std::string& got, const std::string& text,
               std::chrono::steady_clock::time_point deadline) {
  // Searches everything received so far, not just the newest bytes, so a text split between two
  // reads is found. On failure `got` keeps what came, for the test's message.
  while (got.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    // The time left is worked out anew on each pass, so output that trickles in cannot stretch the
    // deadline.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// A program driving the dialogue through two pipes answers each prompt once it has seen it.
TEST(PosixStdHandles, DialogueThroughTwoPipes) {
  test::TempDir dir;
  dir.Write("TEST.LOG", test::Record({}) + test::Record({}));
  test::Started run = test::StartKestconv({.cwd = dir.path()});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string got;
  bool first =
      ReadUntil(run.output_fd, got, "File da convertire (Senza estensione .LOG)? ", deadline);
  // Each step runs only if the one before it succeeded, and all share one deadline of 30 seconds.
  if (first) first = write(run.input_fd, "test\n", 5) == 5;
  bool second = first && ReadUntil(run.output_fd, got, "-->? ", deadline);
  if (second) second = write(run.input_fd, "nota\n", 5) == 5;
  close(run.input_fd);
  bool ended = second && ReadUntil(run.output_fd, got, "QSO in lettura: 2 \r\n", deadline);
  // A program still waiting for something would keep waitpid from returning. The checks come after
  // the wait, so a failed one leaves no process behind.
  if (!ended) kill(run.pid, SIGKILL);
  close(run.output_fd);
  int status = 0;
  waitpid(run.pid, &status, 0);
  EXPECT_TRUE(first) << got;
  EXPECT_TRUE(second) << got;
  EXPECT_TRUE(ended) << got;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(got, test::Transcript("test", "nota", 2));
  std::string adif = dir.Read("TEST.ADI");
  EXPECT_TRUE(
      adif.starts_with("CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\nnota<eoh>\r\n"))
      << adif;
  EXPECT_TRUE(adif.ends_with("<eor>\r\n")) << adif;
}

TEST(PosixStdHandles, WritesToAClosedPipeAreLost) {
  // SIGPIPE would otherwise end the test program at the first write; ignored, it leaves the write
  // to fail with EPIPE. Passing means that the calls return.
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
