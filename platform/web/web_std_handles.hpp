#pragma once
// Standard input and output on the page, as a redirected run has them: the operator's answers
// are the input, read to their end; the output is kept whole as the run's transcript.

#include <string>

#include "platform/buffered_std_handles.hpp"

namespace kc {

class WebStdHandles : public BufferedStdHandles {
 public:
  explicit WebStdHandles(std::string input) : input_(std::move(input)) {}
  ~WebStdHandles() override { FlushOutput(); }

  bool InputIsConsole() override { return false; }
  bool OutputIsConsole() override { return false; }
  int ReadInputByte() override {
    if (read_ == input_.size()) return kEndOfInput;
    return static_cast<unsigned char>(input_[read_++]);
  }
  const std::string& transcript() const { return transcript_; }

 protected:
  void WriteThrough(std::string_view bytes) override { transcript_.append(bytes); }

 private:
  std::string input_;
  size_t read_ = 0;
  std::string transcript_;
};

}  // namespace kc
