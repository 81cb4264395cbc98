/*
 * Checks text against the fixed layout the converter writes and stops at the first thing wrong.
 * ExamineAdif splits off two header lines, then calls ScanLine from the end of each whole line to
 * the next; ScanLine lets ReadSpecifier move a byte position and a rule position through the text.
 * Running out of text is no problem by itself: the line is just left incomplete, and the callers
 * decide what that means. ContactLineProblem runs the same scan on a single line, while
 * ContactLines only cuts text and checks nothing.
 */
#include "tests/support/adif_check.hpp"

#include <algorithm>
#include <array>

namespace kc::test {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFirstHeaderStart = "CONVERSIONE LOG ";
constexpr std::string_view kFirstHeaderEnd = " TIPO KESTREL IN FILE TIPO ADIF";
constexpr std::string_view kSecondHeaderEnd = "<eoh>";
constexpr size_t kMaxLine = 196;

// Both are negative, so neither can equal a length read from a file. kNoLength marks a name closed
// by ">" with no length at all.
constexpr int kAnyLength = -1;
constexpr int kNoLength = -2;

// The specifiers of a contact line in their order; the optional ones may be left out.
struct FieldRule {
  std::string_view name;
  bool required;
  int length;
};

// The order matters: the lookups below walk it forward and stop at a required entry that does not
// match.
constexpr std::array<FieldRule, 13> kOrder = {{
    {"call", true, kAnyLength},
    {"qso_date", true, 8},
    {"time_on", true, 4},
    {"band", false, kAnyLength},
    {"mode", false, kAnyLength},
    {"state", false, 2},
    {"rst_sent", false, kAnyLength},
    {"rst_rcvd", false, kAnyLength},
    {"gridsquare", false, 6},
    {"comment", false, 12},
    {"qsl_sent", true, 1},
    {"qsl_rcvd", true, 1},
    {"eor", true, kNoLength},
}};

struct ModeWidth {
  std::string_view mode;
  size_t width;
};
// A mode that is not listed here puts no demand on the reports.
constexpr ModeWidth kReportWidths[] = {{"CW", 3},  {"RTTY", 3}, {"PKT", 3}, {"TOR", 3},
                                       {"SSB", 2}, {"FM", 2},   {"AM", 2}};

// The rule the name takes after rule `from`, skipping only optional ones; kOrder.size() if none.
size_t RuleOf(std::string_view name, size_t from) {
  // From rule 3, "state" passes over band and mode and gives 5; from rule 1 it gives 13, because
  // qso_date is required and cannot be skipped. The name is compared before the required test, so
  // a required rule can itself match.
  for (size_t r = from; r < kOrder.size(); ++r) {
    if (kOrder[r].name == name) return r;
    if (kOrder[r].required) break;
  }
  return kOrder.size();
}

bool BeginsSomeName(std::string_view partial, size_t from) {
  // An empty `partial`, from text that ends right after "<", matches at once.
  for (size_t r = from; r < kOrder.size(); ++r) {
    if (kOrder[r].name.starts_with(partial)) return true;
    if (kOrder[r].required) break;
  }
  return false;
}

// The pointer leads into `line` and holds only while that vector is unchanged.
const Specifier* Find(const std::vector<Specifier>& line, std::string_view name) {
  auto it =
      std::find_if(line.begin(), line.end(), [&](const Specifier& s) { return s.name == name; });
  return it == line.end() ? nullptr : &*it;
}

// What the values of a contact line must be, so far as the line holds them.
std::string ValueProblem(const std::vector<Specifier>& line, bool whole) {
  for (const Specifier& s : line) {
    if (s.name == "call" && (s.value.size() > 10 || s.value.find(' ') != std::string::npos)) {
      return "call value " + s.value;
    }
    if (s.name == "qso_date" && !s.value.starts_with("19") && !s.value.starts_with("20")) {
      return "century of " + s.value;
    }
    if ((s.name == "qsl_sent" || s.name == "qsl_rcvd") && s.value != "Y" && s.value != "N") {
      return s.name + " value " + s.value;
    }
    if ((s.name == "band" || s.name == "mode") && s.value.empty()) return "empty " + s.name;
    if (s.name.starts_with("rst_") && (s.value.empty() || s.value.size() > 6)) {
      return s.name + " length";
    }
  }
  // The checks below compare specifiers with one another, and a cut line may not have reached the
  // later ones yet.
  if (!whole) return "";
  if (const Specifier* mode = Find(line, "mode")) {
    for (const ModeWidth& w : kReportWidths) {
      if (w.mode != mode->value) continue;
      for (std::string_view report : {"rst_sent", "rst_rcvd"}) {
        const Specifier* r = Find(line, report);
        // A listed mode makes both reports compulsory: with SSB "59" passes, while "599" or a
        // missing report does not.
        if (r == nullptr || r->value.size() != w.width)
          return "report width for " + std::string(w.mode);
      }
    }
  }
  if (const Specifier* state = Find(line, "state")) {
    const Specifier* comment = Find(line, "comment");
    // State "NY" needs a comment that begins with "\NY".
    if (comment == nullptr || comment->value.substr(0, 3) != "\\" + state->value) {
      return "state without its comment";
    }
  }
  return "";
}

struct Scan {
  size_t consumed = 0;
  bool complete = false;  // the line's "<eor>" and line end were read
  std::string problem;
};

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One specifier at `at`; false when the text ran out (or a problem was found) before its end.
bool ReadSpecifier(std::string_view text, size_t& at, size_t& rule, std::vector<Specifier>& out,
                   Scan& scan) {
  if (text[at] != '<') {
    scan.problem = "no specifier at byte " + std::to_string(at);
    return false;
  }
  size_t end = text.find_first_of(":>", at + 1);
  if (end == std::string_view::npos) {
    if (!BeginsSomeName(text.substr(at + 1), rule)) scan.problem = "unknown name at the end";
    return false;
  }
  std::string name(text.substr(at + 1, end - at - 1));
  size_t r = RuleOf(name, rule);
  if (r == kOrder.size()) {
    scan.problem = "unexpected specifier <" + name;
    return false;
  }
  // Moving past the matched rule makes a repeated or out-of-order name fail at its lookup.
  rule = r + 1;
  if (kOrder[r].length == kNoLength) {
    if (text[end] != '>') scan.problem = "eor with a length";
    at = end + 1;
    std::string_view rest = text.substr(at, kLineEnd.size());
    // Text that ends after "<eor>" or after its CR is still a proper beginning, so only a
    // differing byte is a problem. The return below is false even for a whole line, which ends the
    // loop in ScanLine.
    if (!kLineEnd.starts_with(rest)) scan.problem = "eor without its line end";
    if (rest == kLineEnd) {
      scan.complete = true;
      at += kLineEnd.size();
    }
    return false;
  }
  if (text[end] != ':') {
    scan.problem = "no length for " + name;
    return false;
  }
  size_t close = text.find('>', end + 1);
  std::string_view digits =
      text.substr(end + 1, close == std::string_view::npos ? close : close - end - 1);
  // The digits may be missing only when the text ends before ">". A lone "0" is accepted and "08"
  // is not; the limit of three digits keeps std::stoul in range.
  if (!AllDigits(digits) || (close != std::string_view::npos && digits.empty()) ||
      (digits.size() > 1 && digits[0] == '0') || digits.size() > 3) {
    scan.problem = "length text " + std::string(digits) + " of " + name;
    return false;
  }
  if (close == std::string_view::npos) return false;
  size_t length = std::stoul(std::string(digits));
  if (kOrder[r].length != kAnyLength && length != static_cast<size_t>(kOrder[r].length)) {
    scan.problem = "length " + std::to_string(length) + " of " + name;
    return false;
  }
  at = close + 1;
  // The value is cut short: what is left belongs to it, so the position goes to the end and no
  // partial value is stored.
  if (text.size() - at < length) {
    at = text.size();
    return false;
  }
  // For "<time_on:4>1230" the ">" is byte 10, so the value is bytes 11 to 14 and the next
  // specifier starts at 15.
  out.push_back({name, std::string(text.substr(at, length))});
  at += length;
  return true;
}

// One contact line from the start of `text`, up to its line end or the end of the text.
Scan ScanLine(std::string_view text, std::vector<Specifier>& out) {
  Scan scan;
  size_t at = 0;
  size_t rule = 0;
  while (at < text.size() && ReadSpecifier(text, at, rule, out, scan)) {
  }
  scan.consumed = std::min(at, text.size());
  if (scan.problem.empty()) scan.problem = ValueProblem(out, scan.complete);
  // The limit leaves out CR LF: 198 bytes pass, 199 are reported as 197 characters. A complete
  // line has at least those two bytes, so the subtraction cannot wrap.
  if (scan.problem.empty() && scan.complete && scan.consumed - kLineEnd.size() > kMaxLine) {
    scan.problem = "contact line of " + std::to_string(scan.consumed - 2) + " characters";
  }
  return scan;
}

// The header lines present; the last one may be cut short when `last_cut`. An ADIF reader takes
// every "<" of the header for the start of a tag, so only the closing "<eoh>" may hold one.
std::string HeaderProblem(const std::vector<std::string>& header, bool last_cut) {
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string& line = header[i];
    bool cut = last_cut && i + 1 == header.size();
    size_t tag = line.find('<');
    // Without a tag this is empty; the minimum keeps substr from throwing on npos.
    std::string_view from_tag = std::string_view(line).substr(std::min(tag, line.size()));
    // Comparing everything from the first "<" also rules out an earlier tag in the same line. A
    // cut "note<eo" passes.
    bool closing =
        i == 1 && (cut ? kSecondHeaderEnd.starts_with(from_tag) : from_tag == kSecondHeaderEnd);
    if (tag != std::string::npos && !closing) return "tag in header line " + line;
    // A cut line shorter than the fixed start is held only to its own length, so "CONV" passes.
    std::string_view begin =
        kFirstHeaderStart.substr(0, std::min(line.size(), kFirstHeaderStart.size()));
    bool good = i == 0
                    ? (cut ? line.starts_with(begin)
                           : line.starts_with(kFirstHeaderStart) && line.ends_with(kFirstHeaderEnd))
                    : cut || line.ends_with(kSecondHeaderEnd);
    if (!good) return "header line " + line;
  }
  return "";
}

}  // namespace

// Specifiers are appended to `out`, and the value checks read all of it, so it should come in
// empty.
std::string ContactLineProblem(std::string_view line, bool whole, std::vector<Specifier>& out) {
  Scan scan = ScanLine(line, out);
  if (!scan.problem.empty()) return scan.problem;
  if (scan.consumed != line.size()) return "bytes after the line end";
  if (whole && !scan.complete) return "line cut short";
  if (!whole && scan.complete) return "a whole line where a cut one was expected";
  return "";
}

AdifFile ExamineAdif(std::string_view text) {
  AdifFile file;
  size_t at = 0;
  while (file.header.size() < 2) {
    size_t end = text.find(kLineEnd, at);
    // Empty text ends here with no header lines and no problem.
    if (end == std::string_view::npos) {
      file.tail = std::string(text.substr(at));
      if (!file.tail.empty()) file.header.push_back(file.tail);
      file.problem = HeaderProblem(file.header, true);
      return file;
    }
    file.header.emplace_back(text.substr(at, end - at));
    at = end + kLineEnd.size();
  }
  file.problem = HeaderProblem(file.header, false);
  while (file.problem.empty() && at < text.size()) {
    std::vector<Specifier> line;
    Scan scan = ScanLine(text.substr(at), line);
    file.problem = scan.problem;
    // This is also reached when the scan gave up on a line; the tail then holds everything from
    // that line's start, later lines included.
    if (!scan.complete) {
      file.tail = std::string(text.substr(at));
      file.tail_specifiers = std::move(line);
      break;
    }
    // A complete line is kept even when a value in it is wrong; the loop condition then ends the
    // scan.
    file.contacts.push_back(std::move(line));
    at += scan.consumed;
  }
  return file;
}

std::string ContactLines(std::string_view adif) {
  const size_t second = adif.find("\r\n");
  // A missing first line end is passed on as npos, since adding 2 to it would wrap and search from
  // byte 1.
  const size_t third = second == std::string_view::npos ? second : adif.find("\r\n", second + 2);
  return third == std::string_view::npos ? "" : std::string(adif.substr(third + 2));
}

}  // namespace kc::test
