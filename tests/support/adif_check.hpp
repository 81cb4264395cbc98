#pragma once
// Takes an ADIF file apart as the converter writes it and says what is wrong with it: two
// header lines, then contact lines of data specifiers "<name:length>value" in their fixed order,
// each ended by "<eor>" and CR LF. Values are read by their length, so any byte may stand in one.

#include <string>
#include <string_view>
#include <vector>

namespace kc::test {

struct Specifier {
  std::string name;
  std::string value;
};

struct AdifFile {
  std::vector<std::string> header;  // the header lines present, without their line ends
  std::vector<std::vector<Specifier>> contacts;  // the whole contact lines
  // Bytes after the last whole line: a line cut short, or a header line without its line end.
  std::string tail;
  std::vector<Specifier> tail_specifiers;  // the whole specifiers of the cut contact line
  std::string problem;                     // empty when the file is well formed
};

AdifFile ExamineAdif(std::string_view text);

// The contact lines as they stand, after the two header lines (empty when there are fewer).
std::string ContactLines(std::string_view adif);

// What is wrong with one contact line (its line end included when `whole`); empty when nothing.
// A line that is not whole must be the beginning of a well-formed one.
std::string ContactLineProblem(std::string_view line, bool whole, std::vector<Specifier>& out);

}  // namespace kc::test
