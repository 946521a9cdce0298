/*
 * Builds the one warning text of a finding from catalogue texts. The rule's text is filled with
 * Arguments, then the remedy's text and each further remedy's text follow, each after a blank. The
 * result goes into the frame text with the line and the place, and a note on further lines is
 * added after it.
 */
#include "check/S7Finding.h"

namespace korvane {

namespace {
constexpr std::int32_t kFrameText = 9300;
constexpr std::int32_t kMoreLinesText = 9301;
constexpr std::int32_t kOneMoreLineText = 9307;

// The catalogue text with %1 to %9 replaced by the arguments.
std::string Fill(const std::string& text, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(text.size() + 64);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only %1 to %9 count as placeholders: %1 takes arguments[0]. A placeholder past the end of
    // arguments drops out, so "%3" with two arguments yields nothing. A '%' that is not followed
    // by a digit from 1 to 9 is copied as it stands.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < arguments.size())
        out += arguments[n];
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}
}  // namespace

std::string S7Finding::Text(const LangRessource& language) const {
  std::string what = Fill(language.Text(static_cast<std::int32_t>(Kind)), Arguments);
  if (Remedy != Fix::kNone) {
    what += ' ';
    what += Fill(language.Text(static_cast<std::int32_t>(Remedy)), RemedyArguments);
  }
  for (const auto& [fix, arguments] : FurtherRemedies) {
    what += ' ';
    what += Fill(language.Text(static_cast<std::int32_t>(fix)), arguments);
  }
  // The frame takes %1 the line, %2 the place and %3 the joined rule and fix texts.
  std::string text = Fill(language.Text(kFrameText), {std::to_string(Line), Where, what});
  // Exactly one further line gets its own text, with no number to fill in.
  if (MoreLines == 1)
    text += language.Text(kOneMoreLineText);
  else if (MoreLines > 1)
    text += Fill(language.Text(kMoreLinesText), {std::to_string(MoreLines)});
  return text;
}

}  // namespace korvane
