// Writes a KESTREL log of any number of records, the same log for the same seed: every band and
// mode code, calls with and without blanks, states, comments, locators, QSL flags, years of both
// centuries, and a share of codes the tables do not hold.
//
//   bench_generate_log RECORDS FILE [SEED]

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  bool Percent(unsigned p) { return Below(100) < p; }
  std::string_view Pick(std::span<const std::string_view> choices) {
    return choices[Below(choices.size())];
  }
  char PickChar(std::string_view choices) { return choices[Below(choices.size())]; }

 private:
  uint64_t state_;
};

constexpr std::string_view kBandCodes[] = {"1.8", "3.5", "7  ", "10 ", "14 ", "18 ", "21 ",
                                           "24 ", "28 ", "50 ", "144", "220", "432", "1K3",
                                           "2K3", "5K7", "10K", "24K", "47K", "78K"};
constexpr std::string_view kUnknownBandCodes[] = {"7\0\0"sv, "07 ", "7.0", "2K4", "   ", "14M"};
constexpr std::string_view kModeCodes[] = {"CW ", "SSB", "AM ", "FM ", "RTY", "PKT", "AMT"};
constexpr std::string_view kUnknownModeCodes[] = {"cw ", "USB", "   ", "FT8", "ssb"};

// Years the number reader takes although they are not two digits; none of them starts with
// ".", "E", "e", "D", "d" or "&" followed by "%" or "&", which it refuses.
constexpr std::string_view kOddYears[] = {"  ", "5 ", " 7", "+5", "-1", "ab",
                                          "X9", ".5", "E1", "&H", "1%"};

constexpr std::string_view kCallPrefixes[] = {"I",  "IK", "IZ", "DL", "F",  "G",   "W",
                                              "K",  "JA", "VK", "EA", "OH", "HB9", "OE",
                                              "SP", "UA", "YU", "9A", "Q1", "PY"};
constexpr std::string_view kCallSuffixes[] = {"/P", "/M", "/QRP", "/MM"};
constexpr std::string_view kCwReports[] = {"599", "579", "559", "339", "599001", "5NN"};
constexpr std::string_view kPhoneReports[] = {"59", "57", "55", "44", "59 012", "5"};
constexpr std::string_view kStates[] = {"MI", "RM", "TO", "NY", "CA", "TX", "ON", "BC", "  "};
constexpr std::string_view kComments[] = {
    "QRP", "CONTEST",  "PORTABLE",   "73 TNX QSO",  "FIELD DAY",
    "QSB", "EXPEDIT.", "NUOVO DXCC", "----QRZ----", "a\xe8\x9a\x01"sv};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kSeparators = "/-. ";

constexpr size_t kRecordLength = 64;

// One record, its fields put in record order, each padded to its width.
class Record {
 public:
  void Put(std::string_view text, size_t width, char pad = ' ') {
    for (size_t i = 0; i < width; ++i) bytes_[size_++] = i < text.size() ? text[i] : pad;
  }
  std::string_view bytes() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kRecordLength> bytes_{};
  size_t size_ = 0;
};

std::string TwoDigits(size_t n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string Date(Random& r) {
  char sep = r.PickChar(kSeparators);
  std::string year = r.Percent(4) ? std::string(r.Pick(kOddYears)) : TwoDigits(r.Below(100));
  return TwoDigits(1 + r.Below(31)) + sep + TwoDigits(1 + r.Below(12)) + sep + year;
}

std::string Time(Random& r) {
  return TwoDigits(r.Below(24)) + TwoDigits(r.Below(60));
}

std::string Call(Random& r) {
  std::string call(r.Pick(kCallPrefixes));
  call += r.PickChar(kDigits);
  for (size_t n = 1 + r.Below(3); n > 0; --n) call += r.PickChar(kLetters);
  if (r.Percent(8)) call += r.Pick(kCallSuffixes);
  size_t shape = r.Below(100);
  if (shape < 3) return " " + call;           // begins with a blank: an empty call text
  if (shape < 6) return call + " XYZ";        // a blank inside: the call ends there
  if (shape < 9) return "IK2ABC/QRP";         // ten characters, no blank
  if (shape < 11) return call + '\0' + '\0';  // NUL bytes belong to the call
  return call;
}

std::string Locator(Random& r) {
  size_t shape = r.Below(100);
  if (shape < 15) return "      ";
  if (shape < 25) return "------";
  std::string grid{r.PickChar(kLetters.substr(0, 18)), r.PickChar(kLetters.substr(0, 18)),
                   r.PickChar(kDigits), r.PickChar(kDigits)};
  if (shape < 35) return grid;  // four characters and two trailing blanks
  grid += r.PickChar(kLetters.substr(0, 24));
  grid += r.PickChar(kLetters.substr(0, 24));
  return shape < 40 ? std::string{"jn45ol"} : grid;
}

std::string Comment(Random& r) {
  size_t shape = r.Below(100);
  if (shape < 30) return std::string(12, ' ');
  if (shape < 40) return std::string(12, '-');
  if (shape < 45) return "\\";  // a state of two blanks
  std::string comment;
  if (shape < 70) comment.append("\\").append(r.Pick(kStates)).append(" ");
  return comment.append(r.Pick(kComments));
}

std::string Spare(Random& r) {
  std::string spare;
  for (int i = 0; i < 4; ++i) spare += static_cast<char>(r.Below(256));
  return spare;
}

void PutRecord(Random& r, Record& rec) {
  bool unknown_band = r.Percent(4);
  bool unknown_mode = r.Percent(4);
  std::string_view band = unknown_band ? r.Pick(kUnknownBandCodes) : r.Pick(kBandCodes);
  std::string_view mode = unknown_mode ? r.Pick(kUnknownModeCodes) : r.Pick(kModeCodes);
  bool phone = mode == "SSB" || mode == "AM " || mode == "FM ";
  std::span<const std::string_view> reports = phone ? kPhoneReports : kCwReports;
  std::string call = Call(r);
  rec.Put(Date(r), 8);
  rec.Put(Time(r), 4);
  rec.Put(band, 3);
  rec.Put(mode, 3);
  rec.Put(call, 10, call.back() == '\0' ? '\0' : ' ');
  rec.Put(r.Pick(reports), 6);
  rec.Put(r.Pick(reports), 6);
  rec.Put(Locator(r), 6);
  rec.Put(Comment(r), 12);
  rec.Put(std::string(1, r.PickChar("SSSs N")), 1);
  rec.Put(std::string(1, r.PickChar("RRRr N")), 1);
  rec.Put(Spare(r), 4);
}

int Fail(const char* what) {
  std::perror(what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s RECORDS FILE [SEED]\n", argv[0]);
    return 2;
  }
  const unsigned long long records = std::strtoull(argv[1], nullptr, 10);
  Random random(argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1996);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return Fail(argv[2]);
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
  for (unsigned long long n = 0; n < records; ++n) {
    Record rec;
    PutRecord(random, rec);
    if (std::fwrite(rec.bytes().data(), 1, kRecordLength, out) != kRecordLength) break;
  }
  bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) return Fail(argv[2]);
  return 0;
}
