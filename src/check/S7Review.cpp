/*
 * Runs the S7 check as the review step of a block generation and keeps what it found for the texts
 * shown afterwards. Options hands out a callback that captures this object, so the object must
 * outlive the generation. Only after that callback has run do Warnings, Message, StatusText and
 * NotWrittenText have anything to report. With a cam import, ReadBack watches every value the
 * check assigns and reports the rows and values left out. These are listed before the findings.
 */
#include "check/S7Review.h"

#include "check/ReadBack.h"
#include "check/S7Check.h"

namespace korvane {

namespace {
constexpr std::int32_t kStatusWarnings = 9302;
constexpr std::int32_t kStatusOneWarning = 9303;
constexpr std::int32_t kMessageHeading = 9304;
constexpr std::int32_t kMoreWarnings = 9305;
constexpr std::int32_t kNotWritten = 9306;
constexpr std::int32_t kLeftOutHeading = 9436;
constexpr std::int32_t kStatusLeftOut = 9437;
constexpr std::int32_t kStatusOneLeftOut = 9438;
constexpr std::int32_t kNotWrittenLeftOut = 9439;
constexpr std::int32_t kValuesHeading = 9736;
constexpr std::int32_t kStatusValues = 9737;
constexpr std::int32_t kNotWrittenValues = 9738;
}  // namespace

S7Review::S7Review(Mode mode) : mode_(mode) {}

S7Review::S7Review(Mode mode, const CSVImport& camImport) : mode_(mode), camImport_(&camImport) {}

GenerationOptions S7Review::Options() {
  GenerationOptions options;
  // Only check-only mode suppresses writing here. Strict mode stops the write through the
  // callback's return value instead.
  options.Write = mode_ != Mode::kCheckOnly;
  options.Review = [this](const std::vector<std::string>& lines, const TableList& tables) {
    if (camImport_ == nullptr) {
      // Each run replaces the findings of the one before.
      findings_ = S7Check::Run(lines, tables);
    } else {
      ReadBack readBack(tables, *camImport_);
      // ReadBack sees every assigned value while the check runs. Finish must come after Run and
      // before LeftOut and LeftOutValues are read.
      findings_ = S7Check::Run(lines, tables, [&readBack](const S7Check::Assigned& assigned) {
        readBack.Visit(assigned);
      });
      readBack.Finish();
      leftOut_ = readBack.LeftOut();
      leftOutValues_ = readBack.LeftOutValues();
    }
    // The callback returns true except in strict mode when anything was found. Rows or values left
    // out also count as something found.
    return mode_ != Mode::kStrict || Clean();
  };
  return options;
}

std::vector<std::string> S7Review::Warnings(const LangRessource& language) const {
  std::vector<std::string> texts;
  texts.reserve(leftOut_.size() + leftOutValues_.size() + findings_.size());
  for (const LeftOutRows& rows : leftOut_)
    texts.push_back(rows.Text(language));
  for (const LeftOutColumns& values : leftOutValues_)
    texts.push_back(values.Text(language));
  for (const S7Finding& finding : findings_)
    texts.push_back(finding.Text(language));
  return texts;
}

std::string S7Review::Message(const LangRessource& language) const {
  std::string message;
  if (!leftOut_.empty()) {
    message = language.Text(kLeftOutHeading);
    for (const LeftOutRows& rows : leftOut_) {
      message += "\r\n\r\n";
      message += rows.Text(language);
    }
  }
  if (!leftOutValues_.empty()) {
    if (!message.empty())
      message += "\r\n\r\n";
    message += language.Text(kValuesHeading);
    for (const LeftOutColumns& values : leftOutValues_) {
      message += "\r\n\r\n";
      message += values.Text(language);
    }
  }
  // When only left-out sections exist, the message ends without a findings heading. Without
  // left-out sections, the findings heading always appears.
  if (!message.empty()) {
    if (findings_.empty())
      return message;
    message += "\r\n\r\n";
  }
  message += language.Text(kMessageHeading);
  // With 25 findings, the first 20 are shown, followed by kMoreWarnings filled with "5".
  for (std::size_t i = 0; i < findings_.size() && i < kShownInMessage; ++i) {
    message += "\r\n\r\n";
    message += findings_[i].Text(language);
  }
  if (findings_.size() > kShownInMessage) {
    message += "\r\n\r\n";
    message += language.Format(kMoreWarnings, {std::to_string(findings_.size() - kShownInMessage)});
  }
  return message;
}

std::string S7Review::StatusText(const LangRessource& language) const {
  // A row missing from the block weighs more than a finding.
  std::size_t rows = 0;
  // Counts every line of every LeftOutRows entry, so one file with three rows left out gives the
  // plural text with "3".
  for (const LeftOutRows& leftOut : leftOut_)
    rows += leftOut.Lines.size();
  if (rows == 1)
    return language.Text(kStatusOneLeftOut);
  if (rows > 1)
    return language.Format(kStatusLeftOut, {std::to_string(rows)});
  if (!leftOutValues_.empty())
    return language.Text(kStatusValues);
  if (findings_.size() == 1)
    return language.Text(kStatusOneWarning);
  return language.Format(kStatusWarnings, {std::to_string(findings_.size())});
}

std::string S7Review::NotWrittenText(const LangRessource& language) const {
  // Rows left out take precedence over values left out, which take precedence over plain findings.
  return language.Text(!leftOut_.empty()         ? kNotWrittenLeftOut
                       : !leftOutValues_.empty() ? kNotWrittenValues
                                                 : kNotWritten);
}

}  // namespace korvane
