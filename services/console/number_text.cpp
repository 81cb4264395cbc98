#include "services/console/number_text.hpp"

#include <charconv>
#include <cmath>
#include <iterator>

namespace kc {
namespace {

constexpr int kDigits = 7;
constexpr uint32_t kTenToTheSeventh = 10'000'000;

// Enough digits after the point for every float's exact decimal expansion.
constexpr int kExactPrecision = 120;

// The value rounded to at most seven significant digits: digits x 10^exponent, no trailing zeros.
struct Rounded {
  uint32_t digits = 0;
  int exponent = 0;
};

int DigitCount(uint64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

uint64_t PowerOfTen(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// `leading8` holds the first eight significant digits, exactly; `top` is the power of ten of the
// first one. The eighth digit rounds the seventh, half up, with carry.
Rounded RoundEight(uint64_t leading8, int top) {
  auto digits = static_cast<uint32_t>(leading8 / 10);
  if (leading8 % 10 >= 5) ++digits;
  if (digits == kTenToTheSeventh) {
    digits /= 10;
    ++top;
  }
  Rounded r{digits, top - (kDigits - 1)};
  while (r.digits % 10 == 0) {
    r.digits /= 10;
    ++r.exponent;
  }
  return r;
}

Rounded RoundWhole(uint64_t v) {
  const int count = DigitCount(v);
  if (count <= 8) return RoundEight(v * PowerOfTen(8 - count), count - 1);
  return RoundEight(v / PowerOfTen(count - 8), count - 1);
}

// Any positive finite value, through its exact decimal expansion.
Rounded RoundExact(float magnitude) {
  char buf[kExactPrecision + 16];
  const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                    kExactPrecision);
  const char* p = buf;
  uint64_t leading8 = 0;
  int taken = 0;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p == '.' || taken == 8) continue;
    leading8 = leading8 * 10 + static_cast<uint64_t>(*p - '0');
    ++taken;
  }
  int top = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, top);
  return RoundEight(leading8, top);
}

// A whole number below ten million (a record number) after its sign position.
NumberChars WholeText(bool negative, uint32_t v) {
  NumberChars out;
  out.data[0] = negative ? '-' : ' ';
  out.size =
      static_cast<uint8_t>(std::to_chars(out.data + 1, std::end(out.data), v).ptr - out.data);
  return out;
}

// The position is kept apart from the text, so the compiler holds it in a register.
class Writer {
 public:
  explicit Writer(NumberChars& out) : out_(out), end_(out.data) {}
  void Put(char c) { *end_++ = c; }
  void Repeat(char c, int n) {
    while (n-- > 0) Put(c);
  }
  void Number(uint64_t v) { end_ = std::to_chars(end_, out_.data + sizeof out_.data, v).ptr; }
  void Done() { out_.size = static_cast<uint8_t>(end_ - out_.data); }

 private:
  NumberChars& out_;
  char* end_;
};

void WriteRounded(Writer& w, Rounded r) {
  char digits[kDigits] = {};
  const int n = static_cast<int>(std::to_chars(digits, digits + kDigits, r.digits).ptr - digits);
  const int e = r.exponent;
  const int point = n + e;  // digits before the decimal point
  if (e >= -kDigits && e <= kDigits && point <= kDigits) {
    if (e >= 0) {
      w.Number(r.digits);
      w.Repeat('0', e);
    } else if (point > 0) {
      for (int i = 0; i < n; ++i) {
        if (i == point) w.Put('.');
        w.Put(digits[i]);
      }
    } else {
      w.Put('.');
      w.Repeat('0', -point);
      for (int i = 0; i < n; ++i) w.Put(digits[i]);
    }
    return;
  }
  w.Put(digits[0]);
  if (n > 1) {
    w.Put('.');
    for (int i = 1; i < n; ++i) w.Put(digits[i]);
  }
  const int power = e + n - 1;
  w.Put('E');
  w.Put(power < 0 ? '-' : '+');
  const int magnitude = power < 0 ? -power : power;
  w.Put(static_cast<char>('0' + magnitude / 10));
  w.Put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

NumberChars FormatSingle(float value) {
  const float magnitude = std::fabs(value);
  // Record numbers: whole and below ten million (so exact), printed as they are.
  if (magnitude < static_cast<float>(kTenToTheSeventh) &&
      static_cast<float>(static_cast<uint32_t>(magnitude)) == magnitude) {
    return WholeText(value < 0, static_cast<uint32_t>(magnitude));
  }
  return FormatSingleGenerally(value);
}

NumberChars FormatSingleGenerally(float value) {
  NumberChars out;
  Writer w(out);
  w.Put(value < 0 ? '-' : ' ');
  const float magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    for (char c : std::string_view(std::isnan(magnitude) ? "NAN" : "INF")) w.Put(c);
  } else if (magnitude == 0) {
    w.Put('0');
  } else if (magnitude < 0x1p63f && magnitude == std::floor(magnitude)) {
    WriteRounded(w, RoundWhole(static_cast<uint64_t>(magnitude)));
  } else {
    WriteRounded(w, RoundExact(magnitude));
  }
  w.Done();
  return out;
}

NumberChars PrintedSingle(float value) {
  NumberChars item = FormatSingle(value);
  item.data[item.size++] = ' ';
  return item;
}

std::string NumberText(float value) {
  return std::string(FormatSingle(value).view());
}

}  // namespace kc
