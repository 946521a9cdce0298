#include "import/RecordList.h"

#include <algorithm>

namespace korvane {

namespace {
constexpr std::size_t kFirstRun = 8;
constexpr std::size_t kLargestRun = 4096;
constexpr std::size_t kBlockSize = 64 * 1024;
}  // namespace

RecordList::RecordList() {
  head_ = last_ = NewRecord();
}

TableValue* RecordList::NewRecord() {
  if (usedInRun_ == runSize_) {
    runSize_ = runSize_ == 0 ? kFirstRun : std::min(runSize_ * 2, kLargestRun);
    runs_.push_back(std::make_unique<TableValue[]>(runSize_));
    usedInRun_ = 0;
  }
  ++size_;
  return &runs_.back()[usedInRun_++];
}

char* RecordList::Allocate(std::size_t size) {
  if (size > left_) {
    const std::size_t blockSize = std::max(size, kBlockSize);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
    free_ = blocks_.back().get();
    left_ = blockSize;
  }
  char* place = free_;
  free_ += size;
  left_ -= size;
  return place;
}

void RecordList::Store(std::string_view column, std::string_view value) {
  last_->Fields.Add(column, value);
}

void RecordList::CloseRow() {
  TableValue* next = NewRecord();
  // The closed record is only read from now on; its buffer serves the next row.
  last_->Fields.Freeze(Allocate(last_->Fields.ByteSize()), next->Fields);
  last_->Next = next;
  last_ = next;
}

}  // namespace korvane
