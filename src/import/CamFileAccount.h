#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// Where every line of one cam file went: imported, a header, a comment, blank or reported
// with its reason. Each line is in exactly one class, so the counts add up to the lines.
class CamFileAccount {
 public:
  // Why a row was not imported; each names its catalogue text.
  enum class Reason : std::int32_t {
    kUnreadable = 9410,       // %3: the token where the row stopped fitting
    kCutShort = 9411,         // the end of the file came before the row's last field
    kNotANumber = 9412,       // %3 field, %4 its text
    kOutOfRange = 9413,       // %3 field, %4 value, %5..%6 the range
    kBadCharacter = 9414,     // a NUL byte or a character that Windows-1252 lacks
    kNoRow = 9415,            // %3: text that belongs to no row
    kDirection = 9416,        // %3: the word
    kDuplicateOutput = 9417,  // %3 output, %4 the line that gave it first
    kOutputRange = 9418,      // %3 output, %4 the highest output
    kUnknownWord = 9700,      // %3 field, %4 the word, %5 the words it may be
    kFieldMissing = 9701,     // %3: the first field the row lacks
    kFieldEmpty = 9702,       // %3: the field left empty
    kReadingsDiffer = 9703,   // %3: the field the two readings of the row disagree on
    kNoRowHere = 9704,        // the two readings disagree on where the row is
  };
  enum class LineClass : std::uint8_t { kBlank, kComment, kHeader, kImported, kReported };

  // The first reported rows keep their reasons; the rest are counted and their lines kept.
  static constexpr std::size_t kDetailedRows = 20;

  explicit CamFileAccount(std::string fileName = {}) : fileName_(std::move(fileName)) {}

  void Count(LineClass lineClass, std::int64_t line);
  void Report(std::int64_t line, Reason reason, std::vector<std::string> arguments = {});
  void UnclosedComment(std::int64_t line) { unclosedComment_ = line; }
  // A row imported although cells stand after its last field; they were ignored.
  void CellsPast(std::int64_t line) { cellsPast_.push_back(line); }
  // A line inside the comment opened on commentLine that begins with a row keyword.
  void RowInComment(std::int64_t line, std::int64_t commentLine) {
    rowsInComments_.emplace_back(line, commentLine);
  }
  void SetLines(std::int64_t lines) { lines_ = lines; }

  const std::string& FileName() const { return fileName_; }
  std::int64_t Lines() const { return lines_; }
  std::int64_t Imported() const { return imported_; }
  std::int64_t Headers() const { return headers_; }
  std::int64_t Comments() const { return comments_; }
  std::int64_t Blanks() const { return blanks_; }
  std::int64_t Reported() const { return static_cast<std::int64_t>(reportedLines_.size()); }
  // Every reported line, ascending.
  const std::vector<std::int64_t>& ReportedLines() const { return reportedLines_; }
  std::int64_t UnclosedCommentLine() const { return unclosedComment_; }
  // Lines of imported rows whose cells past the last field were ignored, ascending.
  const std::vector<std::int64_t>& CellsPastLines() const { return cellsPast_; }
  const std::vector<std::pair<std::int64_t, std::int64_t>>& RowsInComments() const {
    return rowsInComments_;
  }
  // Nothing was reported or ignored, no comment is left open and none holds a row.
  bool Clean() const {
    return reportedLines_.empty() && unclosedComment_ == 0 && cellsPast_.empty() &&
           rowsInComments_.empty();
  }
  bool Balanced() const {
    return imported_ + headers_ + comments_ + blanks_ + Reported() == lines_;
  }

  // "17, 940", at most the first 20 lines and how many more.
  static std::string LineList(const std::vector<std::int64_t>& lines,
                              const LangRessource& language);
  // "cams.csv: 812 rows imported, 2 rows skipped (lines 17, 940)" in the language.
  std::string Summary(const LangRessource& language) const;
  // The summary, the unclosed comment and the reasons of the first rows, one a line; empty
  // when the file is clean.
  std::string Message(const LangRessource& language) const;

 private:
  struct Detail {
    std::int64_t Line;
    Reason Why;
    std::vector<std::string> Arguments;
  };

  std::string fileName_;
  std::int64_t lines_ = 0;
  std::int64_t imported_ = 0;
  std::int64_t headers_ = 0;
  std::int64_t comments_ = 0;
  std::int64_t blanks_ = 0;
  std::vector<std::int64_t> reportedLines_;
  std::vector<Detail> details_;
  std::int64_t unclosedComment_ = 0;
  std::vector<std::int64_t> cellsPast_;
  std::vector<std::pair<std::int64_t, std::int64_t>> rowsInComments_;
};

}  // namespace korvane
