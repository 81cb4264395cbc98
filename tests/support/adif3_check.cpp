/*
 * Splits an ADI text into preamble, header fields and records, then judges each field by name.
 * ReadAdi stops at the first structural problem and returns what it had read so far, with the
 * problem set. Adif3FileProblem reports that problem before any other, then the preamble's, then
 * the first one Adif3FieldProblem finds in the header or the records. Throughout, an empty string
 * means nothing is wrong.
 */
#include "tests/support/adif3_check.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace kc::test {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters: tolower on a negative char is undefined behaviour.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The patterns are few: each is built once.
bool Matches(std::string_view text, const std::string& pattern) {
  static std::map<std::string, std::regex> built;
  auto it = built.find(pattern);
  if (it == built.end()) it = built.emplace(pattern, std::regex(pattern)).first;
  // regex_match must cover the whole text, so the patterns need no anchors.
  return std::regex_match(text.begin(), text.end(), it->second);
}

// ADIF's String: ASCII 32 to 126.
bool IsAdifString(std::string_view text) {
  // Bytes from 128 up fail either way: negative where char is signed, above 126 where it is not.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The bands and modes of ADIF 3.1.4's Band and Mode enumerations that a KESTREL log can
// reach, and their neighbours.
const std::set<std::string> kBands = {
    "2190M", "630M", "160M", "80M",    "60M", "40M",   "30M",   "20M",  "17M",  "15M",
    "12M",   "10M",  "6M",   "4M",     "2M",  "1.25M", "70CM",  "33CM", "23CM", "13CM",
    "9CM",   "6CM",  "3CM",  "1.25CM", "6MM", "4MM",   "2.5MM", "2MM",  "1MM"};
const std::set<std::string> kModes = {"CW", "SSB", "AM", "FM", "RTTY", "PKT", "TOR", "FT8"};

int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

bool IsDate(std::string_view date) {
  // Eight digits are guaranteed from here on, which Number and the substr calls rely on.
  if (!Matches(date, "[0-9]{8}")) return false;
  const int year = Number(date.substr(0, 4)), month = Number(date.substr(4, 2));
  const int day = Number(date.substr(6, 2));
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes days. 20000229 passes because 2000 divides by 400;
  // 21000229 fails, as February 2100 has 28 days.
  return year >= 1930 && month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
}

bool IsTime(std::string_view time) {
  // Four digits or six: 2359 and 235959 pass, 2400 and 23595 do not.
  return Matches(time, "([01][0-9]|2[0-3])[0-5][0-9]([0-5][0-9])?");
}

AdiFile ReadAdi(std::string_view text) {
  AdiFile file;
  size_t at = text.find('<');
  file.preamble = std::string(text.substr(0, at));
  std::vector<Specifier> fields;
  bool in_header = true;
  while (at != std::string_view::npos && at < text.size()) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) {
      file.problem = "a tag without its end at byte " + std::to_string(at);
      return file;
    }
    const std::string tag(text.substr(at + 1, close - at - 1));
    const size_t colon = tag.find(':');
    // Lower case here lets <EOR> and <eor> end a record alike, and gives Adif3FieldProblem the
    // only spelling it compares with.
    const std::string name = Lower(tag.substr(0, colon));
    if (colon == std::string::npos) {
      // One header end is accepted, and record ends only after it; a second eoh or an early eor is
      // out of place.
      if (name == "eoh" && in_header) {
        file.header = std::move(fields);
        in_header = false;
      } else if (name == "eor" && !in_header) {
        file.records.push_back(std::move(fields));
      } else {
        file.problem = "tag <" + tag + "> out of place";
        return file;
      }
      // The vector was moved from, so it is cleared before the next record fills it.
      fields.clear();
      at = close + 1;
    } else {
      // For "call:5:S" this takes "5", between the colons. Without a second colon the count is
      // huge and substr stops at the tag's end.
      const std::string length = tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1);
      if (!Matches(length, "[0-9]+")) {
        file.problem = "length of <" + tag + ">";
        return file;
      }
      const auto n = static_cast<size_t>(std::stoul(length));
      // A value may end exactly at the end of the text.
      if (close + 1 + n > text.size()) {
        file.problem = "value of <" + tag + "> past the end";
        return file;
      }
      fields.push_back({name, std::string(text.substr(close + 1, n))});
      // Skipping by length keeps a '<' inside a value from being taken for a tag.
      at = close + 1 + n;
    }
    // Between fields and records: line ends and blanks only.
    const size_t next = text.find('<', at);
    const std::string_view between =
        text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    // A length too short for its value shows up here, as the rest of the value is left over.
    if (between.find_first_not_of(" \r\n") != std::string_view::npos) {
      file.problem = "text between fields at byte " + std::to_string(at);
      return file;
    }
    at = next;
  }
  // A text with no tag at all also ends here, since the header was never closed.
  if (in_header || !fields.empty()) file.problem = "the file ends inside a header or a record";
  return file;
}

std::string Adif3FieldProblem(const Specifier& field) {
  const std::string& v = field.value;
  const std::string& n = field.name;
  auto problem = [&](const std::string& what) { return n + " " + what + ": \"" + v + "\""; };
  if (!IsAdifString(v)) return problem("not ASCII 32-126");
  if (n == "call") {
    if (v.empty() || v.find(' ') != std::string::npos) return problem("no call sign");
  } else if (n == "qso_date") {
    if (!IsDate(v)) return problem("no date from 1930-01-01 on");
  } else if (n == "time_on") {
    if (!IsTime(v)) return problem("no time of day");
  } else if (n == "state") {
    if (!Matches(v, "[A-Za-z0-9]{2}")) return problem("no subdivision code");
  } else if (n == "gridsquare") {
    // Pairs nest, so a locator has 2, 4, 6 or 8 characters: JN, JN45 and JN45OL pass, JN4 does
    // not.
    if (!Matches(v, "[A-Ra-r]{2}([0-9]{2}([A-Xa-x]{2}([0-9]{2})?)?)?")) return problem("no grid");
  } else if (n == "band") {
    if (!kBands.contains(Upper(v))) return problem("no band");
  } else if (n == "mode") {
    if (!kModes.contains(Upper(v))) return problem("no mode");
  } else if (n == "qsl_sent" || n == "qsl_rcvd") {
    // The size test comes first, so v[0] is never read from an empty value. Lower case is refused
    // here, unlike in band and mode.
    if (v.size() != 1 || std::string_view("YNRQIV").find(v[0]) == std::string_view::npos) {
      return problem("no QSL answer");
    }
  } else if (n == "adif_ver") {
    if (v != "3.1.4") return problem("not 3.1.4");
  } else if (n != "rst_sent" && n != "rst_rcvd" && n != "comment" && n != "notes" &&
             n != "programid" && n != "programversion") {
    return problem("not a field this file should hold");
  }
  // Reached by the free-text fields, whose branch sets no rule of its own; the other rules already
  // refuse an empty value.
  if (v.empty()) return problem("empty");
  return "";
}

std::string Adif3FileProblem(const AdiFile& file) {
  if (!file.problem.empty()) return file.problem;
  // The header's text may run over lines.
  std::string text = file.preamble;
  // Line ends lie below 32 and would fail the ASCII test, so they are dropped from a copy; the
  // message shows the original.
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  if (!IsAdifString(text)) return "header text not ASCII: " + file.preamble;
  for (const Specifier& field : file.header) {
    if (std::string problem = Adif3FieldProblem(field); !problem.empty()) return problem;
  }
  for (size_t r = 0; r < file.records.size(); ++r) {
    for (const Specifier& field : file.records[r]) {
      std::string problem = Adif3FieldProblem(field);
      // Contacts are counted from 1 in the message.
      if (!problem.empty()) return "contact " + std::to_string(r + 1) + ": " + problem;
    }
  }
  return "";
}

}  // namespace kc::test
