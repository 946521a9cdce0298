#include "import/RecordList.h"

namespace korvane {

RecordList::RecordList() {
  records_.emplace_back();
}

void RecordList::Store(std::string_view column, std::string_view value) {
  records_.back().Fields.Add(column, value);
}

void RecordList::CloseRow() {
  TableValue& last = records_.back();
  records_.emplace_back();
  last.Next = &records_.back();
}

}  // namespace korvane
