#include "check/S7Finding.h"

namespace korvane {

namespace {
constexpr std::int32_t kFrameText = 9300;
constexpr std::int32_t kMoreLinesText = 9301;
constexpr std::int32_t kOneMoreLineText = 9307;

}  // namespace

std::string S7Finding::Text(const LangRessource& language) const {
  // One byte off is said in the singular.
  constexpr std::int32_t kStartDiffersByOneByte = 9600;
  const std::int32_t kind =
      Kind == Rule::kStartDiffers && Arguments.size() > 3 && Arguments[3] == "1"
          ? kStartDiffersByOneByte
          : static_cast<std::int32_t>(Kind);
  std::string what = language.Format(kind, Arguments);
  if (Remedy != Fix::kNone) {
    what += ' ';
    what += language.Format(static_cast<std::int32_t>(Remedy), RemedyArguments);
  }
  for (const auto& [fix, arguments] : FurtherRemedies) {
    what += ' ';
    what += language.Format(static_cast<std::int32_t>(fix), arguments);
  }
  std::string text = language.Format(kFrameText, {std::to_string(Line), Where, what});
  if (MoreLines == 1)
    text += language.Text(kOneMoreLineText);
  else if (MoreLines > 1)
    text += language.Format(kMoreLinesText, {std::to_string(MoreLines)});
  return text;
}

}  // namespace korvane
