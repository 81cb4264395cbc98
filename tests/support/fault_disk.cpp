/*
 * Passes disk calls to an inner disk, except where FailAt or ShortWriteAt planned otherwise. The
 * calls defined here go through Next, which counts them by kind and looks for a plan with that
 * number; a planned answer is returned in place of the inner disk's. Counting starts at
 * construction, so a plan made later must reckon with the calls already made.
 */
#include "tests/support/fault_disk.hpp"

#include <algorithm>

namespace kc::test {

void FaultDisk::FailAt(DiskCall call, int nth, dos::Result answer) {
  faults_.push_back({call, nth, answer});
}

void FaultDisk::ShortWriteAt(int nth, size_t count) {
  short_writes_.emplace_back(nth, count);
}

// The pointer leads into faults_, so it holds only until FailAt adds another entry. Of two plans
// for the same call and number, the one made first wins.
const FaultDisk::Fault* FaultDisk::Next(DiskCall call) {
  int nth = ++counts_[static_cast<size_t>(call)];
  for (const Fault& fault : faults_) {
    if (fault.call == call && fault.nth == nth) return &fault;
  }
  return nullptr;
}

dos::Result FaultDisk::Open(std::string_view qualified, Access access) {
  open_accesses_.push_back(access);
  if (const Fault* fault = Next(DiskCall::kOpen)) return fault->answer;
  return inner_.Open(qualified, access);
}

dos::Result FaultDisk::Create(std::string_view qualified) {
  if (const Fault* fault = Next(DiskCall::kCreate)) return fault->answer;
  return inner_.Create(qualified);
}

dos::Result FaultDisk::Close(int handle) {
  const Fault* fault = Next(DiskCall::kClose);
  // The inner close runs even when a fault is planned, so no handle stays open underneath; its own
  // result is then dropped.
  dos::Result closed = inner_.Close(handle);
  return fault != nullptr ? fault->answer : closed;
}

dos::Result FaultDisk::Commit(int handle) {
  if (const Fault* fault = Next(DiskCall::kCommit)) return fault->answer;
  return inner_.Commit(handle);
}

dos::Result FaultDisk::Read(int handle, std::span<char> into) {
  if (const Fault* fault = Next(DiskCall::kRead)) return fault->answer;
  return inner_.Read(handle, into);
}

dos::Result FaultDisk::Write(int handle, std::span<const char> bytes) {
  write_sizes_.push_back(bytes.size());
  const Fault* fault = Next(DiskCall::kWrite);
  if (fault != nullptr) return fault->answer;
  // Next has already counted this write, so the count is the write's own number. A fault planned
  // for the same number has won by now.
  int nth = count(DiskCall::kWrite);
  auto short_write = std::find_if(short_writes_.begin(), short_writes_.end(),
                                  [nth](const auto& planned) { return planned.first == nth; });
  if (short_write != short_writes_.end() && !bytes.empty()) {
    // After ShortWriteAt(2, 10) a second write of 512 bytes passes on 10, while one of 4 bytes
    // goes through whole.
    bytes = bytes.first(std::min(bytes.size(), short_write->second));
    // Nothing taken is not the empty write that cuts a file.
    if (bytes.empty()) return dos::Result::Ok(0);
  }
  return inner_.Write(handle, bytes);
}

dos::Result FaultDisk::MovePointer(int handle, int64_t offset, Seek from) {
  if (const Fault* fault = Next(DiskCall::kSeek)) return fault->answer;
  return inner_.MovePointer(handle, offset, from);
}

dos::Result FaultDisk::DeviceInfo(int handle) {
  if (const Fault* fault = Next(DiskCall::kDeviceInfo)) return fault->answer;
  return inner_.DeviceInfo(handle);
}

dos::Result FaultDisk::SetDeviceInfo(int handle, uint16_t info) {
  if (const Fault* fault = Next(DiskCall::kSetDeviceInfo)) return fault->answer;
  return inner_.SetDeviceInfo(handle, info);
}

}  // namespace kc::test
