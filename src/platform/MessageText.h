#pragma once

#include <functional>
#include <string>
#include <string_view>

// Messages are Windows-1252 texts. A path, or another text that keeps the system's
// bytes (a command-line value that could not be converted), is embedded marked, so that
// the display shows its bytes as they are instead of reading them as Windows-1252.
namespace korvane {

// The marked form of system bytes, to be placed into a message.
std::string SystemTextInMessage(std::string_view bytes);

// Walks the message in order: its own Windows-1252 parts and its system parts.
void ForEachMessagePart(std::string_view message,
                        const std::function<void(std::string_view, bool system)>& part);

// For a UTF-8 display: the message's own text converted, system parts as they are.
std::string MessageToUtf8(std::string_view message);
// The message with its system parts unmarked, as plain bytes.
std::string MessageWithPlainSystemText(std::string_view message);

}  // namespace korvane
