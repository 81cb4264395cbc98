#pragma once
// The plain types that the services take and give: the conversion meets them through the
// services' face, and the services' own pieces use them without it.

#include <cstdint>
#include <string>
#include <string_view>

namespace kc {

// A text in the DOS code page.
using Text = std::string;

// A text variable that MapFields makes a view of a file's record buffer.
class MappedText {
 public:
  std::string_view text() const { return view_; }
  void Attach(std::string_view view) { view_ = view; }

 private:
  std::string_view view_;
};

struct FieldSpec {
  int width;
  MappedText* variable;
};

enum class Ending : uint8_t { kNone, kLineEnd };
enum class OpenMode : uint8_t { kOutput = 2, kRandom = 4 };

// The statement that calls a service, as a failure report names it: a segment and an offset,
// shown as "SSSS:OOOO". Each statement of the program passes its own value, so that a report
// tells which one failed whatever edits move the code.
struct Caller {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

}  // namespace kc
