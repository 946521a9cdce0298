#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

// What of one cam file could not be read, worded as the one message shown after the
// file. Only the first lines are kept, so a file of garbage costs no memory.
class BadRowReport {
 public:
  static constexpr std::size_t kListedLines = 20;

  // A row that was skipped. Rows arrive in file order, so their lines never decrease.
  void Add(std::int64_t line);
  // A comment from that line on runs to the end of the file.
  void UnclosedComment(std::int64_t line) { unclosedComment_ = line; }

  bool Empty() const { return rowCount_ == 0 && unclosedComment_ == 0; }
  std::size_t RowCount() const { return rowCount_; }

  // Language 'D' gives German, any other letter English. Windows-1252 text.
  std::string Text(const std::string& fileName, char language) const;

 private:
  std::size_t rowCount_ = 0;
  std::size_t lineCount_ = 0;  // distinct lines
  std::int64_t lastLine_ = 0;
  std::vector<std::int64_t> listedLines_;
  std::int64_t unclosedComment_ = 0;
};

}  // namespace korvane
