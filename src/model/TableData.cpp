/*
 * Builds one table's field lists and derives its sizes in whole bytes. HeaderSize comes from the
 * first three field types, and Size from the remaining types plus every fixed-bound array. Reset
 * brings back the sizes computed here.
 */
#include "model/TableData.h"

#include <limits>
#include <stdexcept>

#include "language/CatalogueError.h"
#include "model/FieldKind.h"
#include "platform/Text.h"
#include "scanning/VeskScanner.h"

namespace korvane {

namespace {
std::int32_t CheckedSize(std::int64_t bits) {
  // Bits are truncated to whole bytes: 3 BOOL bits give 0 bytes, 17 bits give 2.
  const std::int64_t bytes = bits / 8;
  if (bytes > std::numeric_limits<std::int32_t>::max() ||
      bytes < std::numeric_limits<std::int32_t>::min()) {
    throw CatalogueError(9666, {});
  }
  return static_cast<std::int32_t>(bytes);
}
}  // namespace

std::int64_t TableData::TypeBits(std::string_view typeText, std::int64_t total) {
  if (EqualsIgnoreCase(typeText, "BYTE"))
    return total + 8;
  if (EqualsIgnoreCase(typeText, "BOOL"))
    return total + 1;
  if (EqualsIgnoreCase(typeText, "DWORD"))
    return total + 32;
  if (EqualsIgnoreCase(typeText, "WORD"))
    return total + 16;
  return total;
}

TableData::TableData(const std::vector<std::string>& fieldNames,
                     const std::vector<std::string>& initValues,
                     const std::vector<std::string>& fieldTypes)
    : FieldNames(fieldNames), FieldTypes(fieldTypes), InitValues(initValues) {
  for (std::size_t i = 0; i < FieldNames.size(); ++i) {
    // Only the first TABLETYPE field is removed, together with the type at the same index; init
    // values are kept.
    if (EqualsIgnoreCase(FieldNames[i], "TABLETYPE")) {
      FieldNames.erase(FieldNames.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < FieldTypes.size())
        FieldTypes.erase(FieldTypes.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }

  std::int64_t bits = 0;
  for (const std::string& type : FieldTypes) {
    if (KindOfField(type) != FieldKind::kFixedArray)
      continue;
    const std::string upper = UpperCase(type);
    TProfilFile scanner;
    // The text is read as ARRAY [ low .. high ] OF type, token by token. With several arrays, the
    // last one's bounds and element type stay in the fields. ARRAY[0..9] OF WORD adds 10 × 16 =
    // 160 bits.
    scanner.LoadFromText(upper);
    scanner.RemoveToken(kIdentifier);
    scanner.RemoveToken(kOpenBracket);
    ArrayLow = StrToInt(scanner.Token().Text);
    scanner.RemoveToken(kNumber);
    scanner.RemoveToken(kPoint);
    scanner.RemoveToken(kPoint);
    ArrayHigh = StrToInt(scanner.Token().Text);
    scanner.RemoveToken(kNumber);
    scanner.RemoveToken(kCloseBracket);
    scanner.RemoveToken(kIdentifier);
    ArrayElementType = scanner.Token().Text;
    const std::int64_t elements = static_cast<std::int64_t>(ArrayHigh) - ArrayLow + 1;
    bits += TypeBits(ArrayElementType, 0) * elements;
  }

  if (FieldTypes.size() < kHeaderFieldCount || FieldNames.size() < kHeaderFieldCount) {
    throw std::runtime_error("a table needs its three header fields");
  }
  std::int64_t headerBits = 0;
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i)
    headerBits = TypeBits(FieldTypes[i], headerBits);
  HeaderSize = CheckedSize(headerBits);
  for (std::size_t i = kHeaderFieldCount; i < FieldTypes.size(); ++i)
    bits = TypeBits(FieldTypes[i], bits);
  Size = CheckedSize(bits);

  loadSize_ = Size;
  loadHeaderSize_ = HeaderSize;
}

void TableData::Reset() {
  Offset = 0;
  Count = 1;
  HeaderSize = loadHeaderSize_;
  Size = loadSize_;
}

}  // namespace korvane
