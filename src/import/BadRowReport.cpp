#include "import/BadRowReport.h"

#include "platform/Text.h"

namespace korvane {

void BadRowReport::Add(std::int64_t line) {
  ++rowCount_;
  if (lineCount_ != 0 && line == lastLine_)
    return;
  ++lineCount_;
  lastLine_ = line;
  if (listedLines_.size() < kListedLines)
    listedLines_.push_back(line);
}

std::string BadRowReport::Text(const std::string& fileName, char language) const {
  const bool german = language == 'D';
  std::string text = german ? "Datei " : "File ";
  text += fileName;
  text += ':';
  if (rowCount_ == 1) {
    text += german ? " Der Datensatz in Zeile " : " The row on line ";
    AppendDecimal(text, listedLines_.front());
    text += german ? " konnte nicht gelesen werden und wurde \xFC"
                     "bersprungen."
                   : " could not be read and was skipped.";
  } else if (rowCount_ > 1) {
    text += ' ';
    AppendDecimal(text, static_cast<std::int64_t>(rowCount_));
    if (german) {
      text +=
          " Datens\xE4tze konnten nicht gelesen werden und wurden \xFC"
          "bersprungen, ";
      text += lineCount_ == 1 ? "in Zeile " : "in den Zeilen ";
    } else {
      text += " rows could not be read and were skipped, ";
      text += lineCount_ == 1 ? "on line " : "on lines ";
    }
    for (std::size_t i = 0; i < listedLines_.size(); ++i) {
      if (i != 0)
        text += ", ";
      AppendDecimal(text, listedLines_[i]);
    }
    if (lineCount_ > listedLines_.size()) {
      text += german ? " und " : " and ";
      AppendDecimal(text, static_cast<std::int64_t>(lineCount_ - listedLines_.size()));
      text += german ? " weiteren" : " more";
    }
    text += '.';
  }
  if (unclosedComment_ != 0) {
    text += german ? " Der Kommentar ab Zeile " : " The comment opened on line ";
    AppendDecimal(text, unclosedComment_);
    text += german ? " ist nicht geschlossen; der Rest der Datei wurde nicht gelesen."
                   : " is not closed; the rest of the file was not read.";
  }
  return text;
}

}  // namespace korvane
