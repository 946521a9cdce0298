#include "import/RecordList.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace korvane {

namespace {
// A short list stays in a few small blocks; a long one soon moves on to blocks of huge
// pages, which cost one page fault each instead of a thousand.
constexpr std::size_t kFirstBlockSize = 16 * 1024;
constexpr std::size_t kLargestBlockSize = 2 * LargeBuffer::kHugePage;
constexpr std::size_t kGrowth = 8;
}  // namespace

RecordList::RecordList() : nextBlockSize_(kFirstBlockSize) {
  head_ = last_ = NewRecord();
}

RecordList::~RecordList() {
  for (TableValue* record = head_; record != nullptr;) {
    TableValue* next = record->Next;
    record->~TableValue();
    record = next;
  }
}

char* RecordList::Allocate(std::size_t size, std::size_t alignment) {
  std::size_t padding =
      (alignment - reinterpret_cast<std::uintptr_t>(free_) % alignment) % alignment;
  if (free_ == nullptr || padding + size > left_) {
    const std::size_t blockSize = std::max(size + alignment, nextBlockSize_);
    nextBlockSize_ = std::min(nextBlockSize_ * kGrowth, kLargestBlockSize);
    blocks_.emplace_back(blockSize);
    free_ = blocks_.back().Data();
    left_ = blocks_.back().Size();
    padding = (0 - reinterpret_cast<std::uintptr_t>(free_)) & (alignment - 1);
  }
  char* place = free_ + padding;
  free_ = place + size;
  left_ -= padding + size;
  return place;
}

TableValue* RecordList::NewRecord() {
  TableValue* record = new (Allocate(sizeof(TableValue), alignof(TableValue))) TableValue();
  ++size_;
  return record;
}

void RecordList::Store(std::string_view column, std::string_view value) {
  last_->Fields.Add(column, value);
}

void RecordList::CloseRow() {
  TableValue* next = NewRecord();
  // The closed record is only read from now on; its buffer serves the next row.
  last_->Fields.Freeze(Allocate(last_->Fields.ByteSize(), 1), next->Fields);
  last_->Next = next;
  last_ = next;
}

void RecordList::RewindTo(const Mark& mark) {
  for (TableValue* record = mark.record->Next; record != nullptr;) {
    TableValue* next = record->Next;
    record->~TableValue();
    record = next;
  }
  // The record was empty at the mark; closing it froze it, so it starts over.
  mark.record->Fields = HashString();
  mark.record->Next = nullptr;
  last_ = mark.record;
  size_ = mark.size;
}

}  // namespace korvane
