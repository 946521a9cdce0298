#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "import/TableValue.h"
#include "platform/LargeBuffer.h"

namespace korvane {

// An import list: a chain of records that always ends with one empty record, the
// append position that the next row fills. Records never move once made, so tables
// may hold the head for as long as the list lives.
class RecordList {
 public:
  RecordList();
  ~RecordList();
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  TableValue* Head() { return head_; }
  const TableValue* Head() const { return head_; }
  TableValue& AppendPosition() { return *last_; }
  const TableValue& AppendPosition() const { return *last_; }

  void Store(std::string_view column, std::string_view value);
  void Store(Column column, std::string_view value) { last_->Fields.Add(column, value); }
  // Links a new empty record after the append position and makes it the append position.
  void CloseRow();

  // Number of records, the trailing empty one included.
  std::size_t Size() const { return size_; }

  // The end of the list between rows, to drop the rows closed after it.
  struct Mark {
    TableValue* record;
    std::size_t size;
  };
  Mark End() const { return {last_, size_}; }
  // Drops every row closed after mark; the rows kept are as before. Their room in the
  // blocks is not reused.
  void RewindTo(const Mark& mark);

 private:
  TableValue* NewRecord();
  char* Allocate(std::size_t size, std::size_t alignment);

  TableValue* head_ = nullptr;
  TableValue* last_ = nullptr;
  std::size_t size_ = 0;
  // Records and the pairs of closed rows live in growing blocks rather than in one
  // allocation each; a block never moves.
  std::vector<LargeBuffer> blocks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
  std::size_t nextBlockSize_;
};

}  // namespace korvane
