/*
 * Writes every dialog as one flushed UTF-8 line on the given stream, and answers each question as
 * a run with no user would: No or cancelled.
 */
#include "platform/ConsoleDialogs.h"

#include "platform/MessageText.h"

namespace korvane {

ConsoleDialogs::ConsoleDialogs(std::ostream& out) : out_(out) {}

void ConsoleDialogs::WriteLine(const std::string& text) {
  // One message per line: the line breaks inside a message become blanks.
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A CR LF or LF CR pair is taken as one break, and only one blank is added, so "a\r\nb" gives
    // "a b"; a break at the very start adds nothing.
    if (c == '\r' || c == '\n') {
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) {
        ++i;
      }
      if (!line.empty() && line.back() != ' ')
        line.push_back(' ');
      continue;
    }
    line.push_back(c);
  }
  out_ << MessageToUtf8(line) << '\n';
  out_.flush();
}

void ConsoleDialogs::Error(const std::string& text) {
  WriteLine(text);
}
void ConsoleDialogs::Information(const std::string& text) {
  WriteLine(text);
}
void ConsoleDialogs::Message(const std::string& text) {
  WriteLine(text);
}

// With no one to ask, the message is shown and the answer is No.
bool ConsoleDialogs::Confirm(const std::string& text) {
  WriteLine(text);
  return false;
}

// The dialog counts as cancelled.
std::optional<std::string> ConsoleDialogs::OpenFile(const FileDialogOptions&) {
  return std::nullopt;
}

std::optional<std::string> ConsoleDialogs::SaveFile(const FileDialogOptions&) {
  return std::nullopt;
}

}  // namespace korvane
