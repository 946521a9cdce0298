/*
 * Classes a type text after upper-casing it; ARRAY[0.. is tested before plain ARRAY because every
 * fixed-bound type also contains ARRAY.
 */
#include "model/FieldKind.h"

#include <string>

#include "platform/Text.h"

namespace korvane {

FieldKind KindOfField(std::string_view typeText) {
  const std::string upper = UpperCase(typeText);
  if (upper.find("ARRAY[0..") != std::string::npos)
    return FieldKind::kFixedArray;
  if (upper.find("ARRAY") != std::string::npos)
    return FieldKind::kRecordArray;
  return FieldKind::kPlain;
}

}  // namespace korvane
