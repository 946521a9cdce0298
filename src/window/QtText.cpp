/*
 * Converts between the program's Windows-1252 byte texts and Qt's Unicode strings. Message text
 * goes through UTF-8, while path parts marked in a message and whole paths use Qt's file-name
 * encoding both ways.
 */
#include "window/QtText.h"

#include <QFile>

#include "platform/Cp1252.h"
#include "platform/MessageText.h"

namespace korvane {

QString ToQString(std::string_view cp1252) {
  QString text;
  // Each part arrives with a flag for whether it is a path spelled as the file system spells it;
  // parts are appended in their order.
  ForEachMessagePart(cp1252, [&text](std::string_view part, bool system) {
    if (system) {
      text += QFile::decodeName(QByteArray(part.data(), static_cast<qsizetype>(part.size())));
    } else {
      const std::string utf8 = Cp1252ToUtf8(part);
      text += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
  });
  return text;
}

std::string FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString ToDisplayText(std::string_view cp1252) {
  QString text = ToQString(cp1252);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  // Runs after both pairs are reduced, so only lone CRs remain: "a\rb\r\nc" becomes "a\rb\nc",
  // then "a\nb\nc".
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace korvane
