#include "check/LeftOutRows.h"

#include "import/CamFileAccount.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Per cause, the texts for several rows and for one.
constexpr std::int32_t kNoRoom[] = {9432, 9433};
constexpr std::int32_t kNoTable[] = {9434, 9435};
constexpr std::int32_t kCountZero[] = {9440, 9441};
}  // namespace

std::string LeftOutRows::Text(const LangRessource& language) const {
  const std::int32_t(&texts)[2] = NoTable ? kNoTable : Room == 0 ? kCountZero : kNoRoom;
  std::string room;
  AppendDecimal(room, Room);
  const std::string keyword(Keyword);
  const std::string lines = CamFileAccount::LineList(Lines, language);
  if (Lines.size() == 1)
    return language.Format(texts[1], {FileName, keyword, lines, room});
  std::string count;
  AppendDecimal(count, static_cast<std::int64_t>(Lines.size()));
  return language.Format(texts[0], {FileName, count, keyword, lines, room});
}

}  // namespace korvane
