#include "platform/MessageText.h"

#include "platform/Cp1252.h"

namespace korvane {

namespace {
// Two of the bytes that Windows-1252 leaves without a character open and close a system
// part; the bytes between are hexadecimal digits, so a path can hold any byte.
constexpr char kOpen = '\x90';
constexpr char kClose = '\x9D';
constexpr char kDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The bytes of a well-formed system part starting at an opening byte, and its length.
bool ReadSystemPart(std::string_view message, std::size_t open, std::string& bytes,
                    std::size_t& length) {
  const std::size_t close = message.find(kClose, open + 1);
  if (close == std::string_view::npos || (close - open - 1) % 2 != 0)
    return false;
  bytes.clear();
  for (std::size_t i = open + 1; i < close; i += 2) {
    const int high = HexValue(message[i]);
    const int low = HexValue(message[i + 1]);
    if (high < 0 || low < 0)
      return false;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  length = close - open + 1;
  return true;
}
}  // namespace

std::string SystemTextInMessage(std::string_view bytes) {
  std::string marked;
  marked.reserve(2 * bytes.size() + 2);
  marked.push_back(kOpen);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    marked.push_back(kDigits[b >> 4]);
    marked.push_back(kDigits[b & 0xF]);
  }
  marked.push_back(kClose);
  return marked;
}

void ForEachMessagePart(std::string_view message,
                        const std::function<void(std::string_view, bool system)>& part) {
  std::size_t start = 0;
  std::size_t pos = 0;
  std::string bytes;
  while ((pos = message.find(kOpen, pos)) != std::string_view::npos) {
    std::size_t length = 0;
    // A stray opening byte is an ordinary character of the text.
    if (!ReadSystemPart(message, pos, bytes, length)) {
      ++pos;
      continue;
    }
    if (pos > start)
      part(message.substr(start, pos - start), false);
    part(bytes, true);
    pos += length;
    start = pos;
  }
  if (start < message.size())
    part(message.substr(start), false);
}

std::string MessageToUtf8(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  ForEachMessagePart(message, [&out](std::string_view text, bool system) {
    out += system ? std::string(text) : Cp1252ToUtf8(text);
  });
  return out;
}

std::string MessageWithPlainSystemText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  ForEachMessagePart(message, [&out](std::string_view text, bool) { out += text; });
  return out;
}

}  // namespace korvane
