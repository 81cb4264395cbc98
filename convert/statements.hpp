#pragma once
// Where each statement of the conversion stands, as a failure report shows it ("0426:0054").
// The values are those the program has always reported. They are kept in this table, not taken
// from the place of the code in its file, so that an edit moves no report; a new statement
// takes a value of its own here.

#include "services/services.hpp"

namespace kc::at {

// The dialogue.
inline constexpr Caller kClearScreen{0x2421, 0x001A};
inline constexpr Caller kTitle{0x2421, 0x001B};
inline constexpr Caller kFirstBlankLine{0x2421, 0x001C};
inline constexpr Caller kSecondBlankLine{0x2421, 0x001D};
inline constexpr Caller kAskBaseName{0x2421, 0x001E};
inline constexpr Caller kEndBaseNamePrompt{0x2421, 0x001F};
inline constexpr Caller kOpenLog{0x2421, 0x0021};
inline constexpr Caller kLogLength{0x2421, 0x0023};
inline constexpr Caller kMapRecord{0x2421, 0x0025};
inline constexpr Caller kNoteLine{0x2421, 0x0027};
inline constexpr Caller kAskNote{0x2421, 0x0028};
inline constexpr Caller kEndNotePrompt{0x2421, 0x0029};

// The ADIF file's header.
inline constexpr Caller kOpenAdif{0x2421, 0x002B};
inline constexpr Caller kSelectFirstHeaderLine{0x2421, 0x002C};
inline constexpr Caller kHeaderOpening{0x2421, 0x002D};
inline constexpr Caller kHeaderBaseName{0x2421, 0x002E};
inline constexpr Caller kHeaderClosing{0x2421, 0x002F};
inline constexpr Caller kSelectSecondHeaderLine{0x2421, 0x0030};
inline constexpr Caller kHeaderNote{0x2421, 0x0031};
inline constexpr Caller kEndOfHeader{0x2421, 0x0032};

// The record loop.
inline constexpr Caller kReadRecord{0x2421, 0x0035};
inline constexpr Caller kPlaceProgress{0x2421, 0x0036};
inline constexpr Caller kProgressText{0x2421, 0x0037};
inline constexpr Caller kProgressNumber{0x2421, 0x0038};
inline constexpr Caller kContactLine{0x0426, 0x0011};
inline constexpr Caller kRefusedYear{0x0426, 0x0054};

// The end.
inline constexpr Caller kCloseFiles{0x2421, 0x003C};
inline constexpr Caller kEndProgram{0x2421, 0x003D};

}  // namespace kc::at
