/*
 * Turns one group of left-out column values into a message: the cause picks a pair of texts, and
 * the file, column, keyword, line list, table and member fill them in.
 */
#include "check/LeftOutColumns.h"

#include "import/CamFileAccount.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Per cause, the texts for several rows and for one.
constexpr std::int32_t kNoMember[] = {9730, 9731};
constexpr std::int32_t kBool[] = {9732, 9733};
constexpr std::int32_t kConfigured[] = {9734, 9735};
}  // namespace

std::string LeftOutColumns::Text(const LangRessource& language) const {
  // Any cause other than kBool or kConfigured falls back to the kNoMember pair.
  const std::int32_t(&texts)[2] = Why == Cause::kBool         ? kBool
                                  : Why == Cause::kConfigured ? kConfigured
                                                              : kNoMember;
  const std::string keyword(Keyword);
  const std::string lines = CamFileAccount::LineList(Lines, language);
  // kNoMember has no member to name, so the column is repeated in its place.
  const std::string& member = Why == Cause::kNoMember ? Column : Member;
  if (Lines.size() == 1)
    return language.Format(texts[1], {FileName, Column, keyword, lines, Table, member});
  // Several rows take the plural text, with the row count as its third argument.
  std::string count;
  AppendDecimal(count, static_cast<std::int64_t>(Lines.size()));
  return language.Format(texts[0], {FileName, Column, count, keyword, lines, Table, member});
}

}  // namespace korvane
