/*
 * Stands in for the user's dialogs in tests: each call appends a Shown entry, and every question
 * takes its reply from the front of its queue, falling back to No or to cancel once that queue is
 * empty. OpenFile and SaveFile draw on one queue, so their replies are used in call order across
 * both kinds.
 */
#include "support/RecordingDialogs.h"

#include "platform/MessageText.h"

namespace korvane::test {

void RecordingDialogs::Record(const char* kind, const std::string& text) {
  // Text gets the message with its paths as plain bytes, Marked the message exactly as handed
  // over.
  shown.push_back({kind, MessageWithPlainSystemText(text), text});
}

bool RecordingDialogs::Confirm(const std::string& text) {
  Record("confirm", text);
  if (confirmAnswers.empty())
    return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

bool RecordingDialogs::ConfirmWithList(const std::string& text, const std::string& showList,
                                       const std::string& listTitle,
                                       const std::vector<std::string>& list) {
  // The list title is converted like a message, the button text is kept as given; the question
  // itself then goes through Confirm, so it is recorded and answered as one confirmation.
  lists.push_back({showList, MessageWithPlainSystemText(listTitle), list});
  return Confirm(text);
}

std::optional<std::string> RecordingDialogs::OpenFile(const FileDialogOptions& options) {
  // File dialogs store their title in both Text and Marked, unconverted.
  shown.push_back({"open", options.Title, options.Title});
  fileDialogs.push_back(options);
  if (fileAnswers.empty())
    return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<std::string> RecordingDialogs::SaveFile(const FileDialogOptions& options) {
  shown.push_back({"save", options.Title, options.Title});
  fileDialogs.push_back(options);
  if (fileAnswers.empty())
    return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::vector<std::string> RecordingDialogs::OpenFiles(const FileDialogOptions& options) {
  shown.push_back({"open several", options.Title, options.Title});
  fileDialogs.push_back(options);
  if (filesAnswers.empty())
    return {};
  // Moved out before the pop, so the reply is not copied.
  std::vector<std::string> answer = std::move(filesAnswers.front());
  filesAnswers.pop_front();
  return answer;
}

// Uses the plain-byte Text of each entry, not Marked.
std::vector<std::string> RecordingDialogs::Texts() const {
  std::vector<std::string> texts;
  for (const Shown& s : shown)
    texts.push_back(s.Text);
  return texts;
}

}  // namespace korvane::test
