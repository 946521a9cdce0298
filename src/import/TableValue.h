#pragma once

#include "scanning/HashString.h"

namespace korvane {

// One imported cam-file row. Records of one kind are chained through Next; the chain
// is owned by a RecordList.
struct TableValue {
  HashString Fields;
  TableValue* Next = nullptr;
};

}  // namespace korvane
