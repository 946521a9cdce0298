#include "check/LeftOutRows.h"

#include "import/CamFileAccount.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Per cause, the texts for several rows and for one.
constexpr std::int32_t kNoRoom[] = {9432, 9433};
constexpr std::int32_t kNoTable[] = {9434, 9435};
constexpr std::int32_t kCountZero[] = {9440, 9441};
constexpr std::int32_t kNotInBlock[] = {9740, 9741};
constexpr std::int32_t kNoRecordArray[] = {9742, 9743};

const std::int32_t (&TextsOf(LeftOutRows::Cause cause))[2] {
  switch (cause) {
    case LeftOutRows::Cause::kNoRoom:
      break;
    case LeftOutRows::Cause::kCountZero:
      return kCountZero;
    case LeftOutRows::Cause::kNoTable:
      return kNoTable;
    case LeftOutRows::Cause::kNotInBlock:
      return kNotInBlock;
    case LeftOutRows::Cause::kNoRecordArray:
      return kNoRecordArray;
  }
  return kNoRoom;
}
}  // namespace

std::string LeftOutRows::Text(const LangRessource& language) const {
  const std::int32_t(&texts)[2] = TextsOf(Why);
  std::string room;
  AppendDecimal(room, Room);
  const std::string keyword(Keyword);
  const std::string lines = CamFileAccount::LineList(Lines, language);
  // The last argument is the count for the kind or the table, whichever the text names.
  const std::string& last =
      Why == Cause::kNotInBlock || Why == Cause::kNoRecordArray ? Table : room;
  if (Lines.size() == 1)
    return language.Format(texts[1], {FileName, keyword, lines, last});
  std::string count;
  AppendDecimal(count, static_cast<std::int64_t>(Lines.size()));
  return language.Format(texts[0], {FileName, count, keyword, lines, last});
}

}  // namespace korvane
