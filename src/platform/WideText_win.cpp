/*
 * Converts between UTF-16 and the program's narrow texts through the system code-page functions:
 * UTF-8 for paths and Windows-1252 for messages. It also fetches system error texts in
 * Windows-1252. Each public converter only picks a code page for the shared ToWide and FromWide
 * helpers.
 */
#include "platform/WideText.h"

#include <windows.h>

namespace korvane {

namespace {
constexpr UINT kCp1252 = 1252;

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty())
    return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures the result. Because the size is passed explicitly, no terminating
  // NUL is counted, and a NUL inside the text is converted like any other character.
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
  if (text.empty())
    return {};
  const int size = static_cast<int>(text.size());
  // Best-fit mapping would turn characters that CP1252 lacks into look-alikes.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length =
      ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, flags, text.data(), size, narrow.data(), length, nullptr,
                        nullptr);
  return narrow;
}
}  // namespace

std::wstring Utf8ToWide(std::string_view text) {
  return ToWide(CP_UTF8, text);
}

std::string WideToUtf8(std::wstring_view text) {
  return FromWide(CP_UTF8, text);
}

std::string WideToCp1252(std::wstring_view text) {
  return FromWide(kCp1252, text);
}

std::wstring Cp1252ToWide(std::string_view text) {
  return ToWide(kCp1252, text);
}

std::string SystemErrorText(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // The reported length bounds the copy, not a NUL. Trailing CR, LF, spaces and periods are then
  // trimmed, so a text ending in a period and a line break comes back without them.
  std::wstring message(text != nullptr ? text : L"", length);
  if (text != nullptr)
    ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty())
    return "system error " + std::to_string(error);
  return WideToCp1252(message);
}

}  // namespace korvane
