#include "import/CamFileAccount.h"

#include <cassert>

#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::int32_t kSummaryText = 9400;
constexpr std::int32_t kSummaryOneText = 9401;
constexpr std::int32_t kMoreLinesText = 9402;
constexpr std::int32_t kUnclosedText = 9403;
constexpr std::int32_t kImportedText = 9406;
constexpr std::int32_t kOneImportedText = 9407;
constexpr std::int32_t kCellsPastText = 9705;
constexpr std::int32_t kCellsPastOneText = 9706;
constexpr std::int32_t kRowInCommentText = 9707;
constexpr std::size_t kListedLines = 20;

std::string Decimal(std::int64_t value) {
  std::string text;
  AppendDecimal(text, value);
  return text;
}
}  // namespace

void CamFileAccount::Count(LineClass lineClass, std::int64_t line) {
  switch (lineClass) {
    case LineClass::kBlank:
      ++blanks_;
      break;
    case LineClass::kComment:
      ++comments_;
      break;
    case LineClass::kHeader:
      ++headers_;
      break;
    case LineClass::kImported:
      ++imported_;
      break;
    case LineClass::kReported:
      assert(reportedLines_.empty() || reportedLines_.back() < line);
      reportedLines_.push_back(line);
      break;
  }
}

void CamFileAccount::Report(std::int64_t line, Reason reason, std::vector<std::string> arguments) {
  if (details_.size() < kDetailedRows && (details_.empty() || details_.back().Line != line))
    details_.push_back({line, reason, std::move(arguments)});
}

std::string CamFileAccount::LineList(const std::vector<std::int64_t>& lines,
                                     const LangRessource& language) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kListedLines; ++i) {
    if (i != 0)
      text += ", ";
    AppendDecimal(text, lines[i]);
  }
  if (lines.size() > kListedLines)
    text += language.Format(kMoreLinesText,
                            {Decimal(static_cast<std::int64_t>(lines.size() - kListedLines))});
  return text;
}

std::string CamFileAccount::Summary(const LangRessource& language) const {
  const std::string imported = imported_ == 1
                                   ? language.Text(kOneImportedText)
                                   : language.Format(kImportedText, {Decimal(imported_)});
  const std::string lines = LineList(reportedLines_, language);
  if (reportedLines_.size() == 1)
    return language.Format(kSummaryOneText, {fileName_, imported, lines});
  return language.Format(kSummaryText, {fileName_, imported, Decimal(Reported()), lines});
}

std::string CamFileAccount::Message(const LangRessource& language) const {
  if (Clean())
    return {};
  std::string text = reportedLines_.empty() ? std::string() : Summary(language);
  const auto line = [&](std::string added) {
    if (!text.empty())
      text += kLineEnd;
    text += added;
  };
  if (unclosedComment_ != 0)
    line(language.Format(kUnclosedText, {fileName_, Decimal(unclosedComment_)}));
  if (!cellsPast_.empty())
    line(language.Format(cellsPast_.size() == 1 ? kCellsPastOneText : kCellsPastText,
                         {fileName_, LineList(cellsPast_, language)}));
  for (std::size_t i = 0; i < rowsInComments_.size() && i < kDetailedRows; ++i)
    line(language.Format(kRowInCommentText, {fileName_, Decimal(rowsInComments_[i].first),
                                             Decimal(rowsInComments_[i].second)}));
  for (const Detail& detail : details_) {
    std::vector<std::string> arguments{fileName_, Decimal(detail.Line)};
    arguments.insert(arguments.end(), detail.Arguments.begin(), detail.Arguments.end());
    text += kLineEnd;
    text += language.Format(static_cast<std::int32_t>(detail.Why), arguments);
  }
  return text;
}

}  // namespace korvane
