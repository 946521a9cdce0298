#pragma once

#include <string>
#include <string_view>

// Texts that the system hands over in its own encoding: the command line. On Linux that
// is the encoding of the locale (LC_ALL, LC_CTYPE, LANG); the C locale, whose encoding
// is plain ASCII, counts as UTF-8, as the system's own tools take it. On Windows the
// program takes its wide command line as UTF-8.
namespace korvane {

// The encoding's name as iconv knows it, "UTF-8" for the C locale.
std::string SystemEncoding();

// A byte that is not valid text in the encoding stands as this code point plus the
// byte (a lone surrogate, which no valid text decodes to), so nothing is lost.
constexpr char32_t kEscapedByte = 0xDC00;

// Code points of UTF-8 bytes, escaping those that are not.
std::u32string DecodeUtf8(std::string_view bytes);
// Code points of bytes in the encoding; an unknown encoding is read as UTF-8.
std::u32string DecodeText(std::string_view bytes, const std::string& encoding);
std::u32string DecodeSystemText(std::string_view bytes);

}  // namespace korvane
