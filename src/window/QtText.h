#pragma once

#include <string>
#include <string_view>

#include <QString>

// The program's texts are Windows-1252 bytes; Qt speaks Unicode. Every text crosses
// between the two only through these.
namespace korvane {

// Paths marked inside a message are decoded as the file system spells them.
QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

// For display only: the catalogue separates lines by CR LF, and once by LF CR, which a
// Qt label would show as an odd glyph.
QString ToDisplayText(std::string_view cp1252);

// A path as the file system spells it, and back.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace korvane
