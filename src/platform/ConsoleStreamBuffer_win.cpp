/*
 * Gathers the stream's bytes in pending_ and sends them on once 4096 have gathered, on sync and
 * when destroyed. On a file or pipe, Flush writes the bytes unchanged. On a console, it converts
 * only the part that ends on a whole UTF-8 character to UTF-16 and writes it with WriteConsoleW,
 * keeping the cut-off tail for the next flush. Whether the handle is a console is decided once, in
 * the constructor.
 */
#include "platform/ConsoleStreamBuffer.h"

#include <windows.h>

#include "platform/WideText.h"

namespace korvane {

namespace {
constexpr std::size_t kFlushSize = 4096;

// The length of the longest beginning of text that ends on a whole UTF-8 character, so
// that a character split over two writes is converted whole.
std::size_t WholeCharacters(const std::string& text) {
  std::size_t end = text.size();
  std::size_t back = 0;
  // Steps back over at most three trailing continuation bytes to reach the lead byte.
  while (back < 3 && back < end &&
         (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80)
    ++back;
  if (back < end) {
    const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
    std::size_t length = 1;
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    // The tail is cut only if its lead promises more bytes than are there: "\xE2\x82" has back 1
    // and length 3, so two bytes wait; a complete "\xE2\x82\xAC" has length 3, not more than 3, so
    // nothing is cut.
    if (length > back + 1)
      end -= back + 1;
  }
  return end;
}

bool WriteBytes(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    // WriteFile takes a DWORD count, so the bytes go in pieces of at most 2^30.
    const DWORD piece = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
    if (!::WriteFile(handle, data, piece, &written, nullptr))
      return false;
    data += written;
    size -= written;
  }
  return true;
}
}  // namespace

ConsoleStreamBuffer::ConsoleStreamBuffer(void* handle) : handle_(handle), console_(false) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle; a file or pipe leaves console_ false.
  console_ = handle != nullptr && handle != INVALID_HANDLE_VALUE &&
             ::GetConsoleMode(static_cast<HANDLE>(handle), &mode) != 0;
}

ConsoleStreamBuffer::~ConsoleStreamBuffer() {
  Flush();
}

ConsoleStreamBuffer::int_type ConsoleStreamBuffer::overflow(int_type c) {
  // Being asked to flush at end of file is not an error.
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= kFlushSize && !Flush())
    return traits_type::eof();
  return c;
}

std::streamsize ConsoleStreamBuffer::xsputn(const char* data, std::streamsize size) {
  pending_.append(data, static_cast<std::size_t>(size));
  // Returning 0 tells the stream that nothing was written.
  if (pending_.size() >= kFlushSize && !Flush())
    return 0;
  return size;
}

int ConsoleStreamBuffer::sync() {
  return Flush() ? 0 : -1;
}

bool ConsoleStreamBuffer::Flush() {
  // With no handle to write to, the text is dropped and counted as written.
  if (pending_.empty() || handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    pending_.clear();
    return true;
  }
  const HANDLE handle = static_cast<HANDLE>(handle_);
  if (!console_) {
    const bool written = WriteBytes(handle, pending_.data(), pending_.size());
    // The bytes are dropped even when the write failed.
    pending_.clear();
    return written;
  }
  const std::size_t whole = WholeCharacters(pending_);
  const std::wstring text = Utf8ToWide(std::string_view(pending_).substr(0, whole));
  pending_.erase(0, whole);
  const wchar_t* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(left < 8192 ? left : 8192);
    // A call that writes nothing also ends the loop, so that it cannot spin.
    if (!::WriteConsoleW(handle, data, piece, &written, nullptr) || written == 0)
      return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace korvane
