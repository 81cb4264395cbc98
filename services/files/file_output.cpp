/*
 * Sends an output file's waiting bytes to the Disk and sorts a short count into success, full disk
 * or device error.
 */
#include "services/files/file_output.hpp"

#include "services/errors/disk_refusals.hpp"
#include "services/errors/run_error.hpp"

namespace kc {

WriteOutcome WriteOutBuffer(Disk& disk, OpenFileState& file) {
  if (file.pending_truncation) {
    file.pending_truncation = false;
    dos::Result cut = disk.Write(file.handle, {});
    if (!cut.ok()) RaiseRefusal(cut, file.char_device);
  }
  if (file.fill == 0) return WriteOutcome::kWritten;
  auto count = static_cast<int64_t>(file.fill);
  file.fill = 0;
  dos::Result written = disk.Write(
      file.handle, std::span<const char>(file.buffer.data(), static_cast<size_t>(count)));
  if (!written.ok()) RaiseRefusal(written, file.char_device);
  if (written.value >= count) return WriteOutcome::kWritten;
  if (!file.char_device) return WriteOutcome::kDiskFull;
  // The console may fall one byte short: a count of 1 with 0 written passes there, while another
  // character device raises the I/O error.
  int64_t accepted_shortfall = file.console_output ? 1 : 0;
  if (count - written.value > accepted_shortfall) Raise(err::kDeviceIoError);
  return WriteOutcome::kWritten;
}

}  // namespace kc
