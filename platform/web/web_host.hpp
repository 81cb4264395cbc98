#pragma once
// The stand-in for DOS and the PC on the page: drive C: is files held in memory, the operator's
// answers are standard input and the transcript standard output, as in a redirected run; the
// screen is in memory only and there is no keyboard.

#include <string>

#include "platform/con_device.hpp"
#include "platform/memory_display.hpp"
#include "platform/no_keyboard.hpp"
#include "platform/system.hpp"
#include "platform/web/memory_files.hpp"
#include "platform/web/web_std_handles.hpp"
#include "platform/web/web_system.hpp"

namespace kc {

class WebHost {
 public:
  // answers: the bytes of standard input, every answer with its line end.
  explicit WebHost(std::string answers) : std_handles_(std::move(answers)) {}
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  MemoryFiles& files() { return files_; }
  Platform& platform() { return platform_; }
  // What the run wrote to standard output, once it has ended.
  const std::string& transcript() {
    std_handles_.FlushOutput();
    return std_handles_.transcript();
  }

 private:
  WebSystem system_;
  ConRelay con_;
  MemoryFiles files_;
  WebStdHandles std_handles_;
  MemoryDisplay display_;
  NoKeyboard keyboard_;
  Platform platform_{system_, files_, std_handles_, display_, keyboard_, con_};
};

}  // namespace kc
