#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/CamFileAccount.h"
#include "scanning/Column.h"

namespace korvane {

// The second reading of a cam file, written apart from the token scanner: every line is
// split into cells at its commas (blanks and tabs around a cell trimmed), a row's kind
// comes from its first cell, and every cell is held to the grammar of its place in the
// row. The importer's records must agree with it cell for cell, so that whatever one
// reading misreads the other names.
//
// A row is one line, or the part of a line up to the next row keyword. A number cell holds
// decimal digits only (no field of a cam row takes a sign); a word holds letters and
// underscores; LOGIC's words ignore letter case. Rows are handed out in text order,
// one line at a time, so the census keeps no more than a line in memory.
class CellCensus {
 public:
  enum class Kind : std::uint8_t { kCam, kAngleTime, kDeadTime, kDirection, kLogic };

  struct Fault {
    CamFileAccount::Reason Why;
    std::vector<std::string> Arguments;
  };
  // A column and the text the importer must store under it.
  struct Pair {
    // Larger than any bound a value can have; a longer number reads as this.
    static constexpr std::uint64_t kBeyond = std::uint64_t{1} << 40;

    Column Id;
    std::string_view Value;
    // The value's number (of a code, its digit), at most kBeyond.
    std::uint64_t Number = 0;
  };
  struct Row {
    std::int64_t Line = 0;
    Kind RowKind = Kind::kCam;
    bool Header = false;
    // Cells that are not empty stand after the row's last field; they are ignored.
    bool CellsPast = false;
    std::optional<Fault> Broken;
    // The pairs of a sound data row, in the importer's order; a LOGIC cell left empty or
    // absent gives no pair. A direction row gives its output under "Output" and its code.
    std::array<Pair, 17> Pairs{};
    std::size_t PairCount = 0;
  };

  // text: the cam file as the importer reads it (Windows-1252); it must outlive the census.
  explicit CellCensus(std::string_view text);

  // The next row in text order, nullptr after the last; valid until the census moves to
  // the next line.
  const Row* Peek();
  void Pop() { ++next_; }
  // The lines read so far: every line of the text once Peek has given nullptr.
  std::int64_t Lines() const { return line_; }

  // Lines that begin inside a comment with a row keyword, each with the line the comment
  // was opened on; complete once Peek has given nullptr.
  const std::vector<std::pair<std::int64_t, std::int64_t>>& RowsInComments() const {
    return rowsInComments_;
  }

  // The kind whose keyword the word is, letter case ignored.
  static std::optional<Kind> KindOf(std::string_view word);

 private:
  struct Cells {
    Kind RowKind;
    bool NoComma;  // the first field followed the keyword after a blank, not a comma
    // The row keyword that stood in a cell of its own where a field of this row belongs.
    std::string_view CutBy;
    std::size_t First;
    std::size_t End;
  };

  // Reads lines until one holds a row or the text ends.
  void NextLine();
  void SplitLine(std::string_view line, std::int64_t lineNumber);
  void Judge(const Cells& cells, std::int64_t lineNumber, Row& row) const;
  [[gnu::noinline, gnu::cold]] static void NumberMissing(Row& row, Column column, bool absent);
  [[gnu::noinline, gnu::cold]] static void NotANumber(Row& row, Column column,
                                                      std::string_view cell);

  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t line_ = 0;
  bool inComment_ = false;
  std::int64_t commentLine_ = 0;
  std::string buffer_;  // a line with its comments blanked
  std::vector<std::string_view> cells_;
  std::vector<Cells> pending_;
  std::vector<Row> rows_;
  std::size_t rowCount_ = 0;  // rows of the current line
  std::size_t next_ = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> rowsInComments_;
};

}  // namespace korvane
