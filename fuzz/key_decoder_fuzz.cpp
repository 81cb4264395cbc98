// The key decoder on arbitrary terminal bytes, split into arbitrary reads with waits that end
// without a byte: every byte is taken by a key or dropped as noise, nothing waits after the
// flush, and bytes that arrive together give the keys they give one by one.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "fuzz/require.hpp"
#include "platform/posix/key_decoder.hpp"

namespace {

using kc::KeyDecoder;
using kc::fuzz::Require;

// Keys until the decoder waits for more bytes; when the wait ends without one, the flush takes
// what is there and nothing may wait after it.
void Drain(KeyDecoder& decoder, std::vector<kc::Key>& keys, bool wait_ends) {
  bool flushed = false;
  kc::Key key;
  for (;;) {
    KeyDecoder::Status status = decoder.Next(key);
    if (status == KeyDecoder::Status::kKey) {
      keys.push_back(key);
      continue;
    }
    if (status == KeyDecoder::Status::kEmpty) return;
    Require(!flushed, "nothing waits after a flush");
    if (!wait_ends) return;
    decoder.Flush();
    flushed = true;
  }
}

// The bytes read in the given pieces, the decoder drained after each and flushed at the end.
std::vector<kc::Key> Decode(uint8_t erase, const std::vector<uint8_t>& bytes,
                            const std::vector<size_t>& pieces, const std::vector<bool>& waits) {
  KeyDecoder decoder(erase);
  std::vector<kc::Key> keys;
  size_t at = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t n = 0; n < pieces[i]; ++n) decoder.Push(bytes[at++]);
    Drain(decoder, keys, waits[i]);
  }
  Drain(decoder, keys, true);
  Require(decoder.empty(), "empty after the flush");
  Require(keys.size() <= bytes.size(), "no more keys than bytes");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  uint8_t erase = input.ConsumeIntegral<uint8_t>();
  std::vector<uint8_t> bytes;
  std::vector<size_t> pieces;
  std::vector<bool> waits;
  while (input.remaining_bytes() > 0) {
    size_t piece = input.ConsumeIntegralInRange<size_t>(1, 8);
    bool wait_ends = input.ConsumeBool();
    std::vector<uint8_t> more = input.ConsumeBytes<uint8_t>(piece);
    bytes.insert(bytes.end(), more.begin(), more.end());
    pieces.push_back(more.size());
    waits.push_back(wait_ends);
  }
  Decode(erase, bytes, pieces, waits);

  // Without a wait that ends early, how the bytes are split into reads makes no difference.
  std::vector<bool> no_waits(pieces.size(), false);
  std::vector<kc::Key> together = Decode(erase, bytes, {bytes.size()}, {false});
  std::vector<size_t> singles(bytes.size(), 1);
  std::vector<kc::Key> one_by_one = Decode(erase, bytes, singles, std::vector<bool>(bytes.size()));
  Require(together == one_by_one, "one read or many give the same keys");
  Require(Decode(erase, bytes, pieces, no_waits) == together, "any split gives the same keys");
  return 0;
}
