/*
 * Holds the window's own texts in a fixed table that pairs each id with a German and an English
 * wording, and looks one up by a linear scan that picks the wording by language letter.
 */
#include "window/WindowTexts.h"

namespace korvane {

namespace {
struct Entry {
  WindowTexts::Id Id;
  const char* German;
  const char* English;
};

// Both wordings of an entry are filled from the same arguments, so their %s placeholders must
// match in count and order.
constexpr Entry kTexts[] = {
    // The German text is the one the section check has always shown.
    {WindowTexts::Id::kSectionMissing,
     "F\xFCr den Abschnitt %s ist eine oder sind mehrere Definitionen in der "
     "Konfigurationsdatei nicht gefunden worden!",
     "For the section %s one or more definitions have not been found in the configuration "
     "file!"},
    {WindowTexts::Id::kFileWritten, "Die Datei wurde erfolgreich erzeugt: %s", "File created: %s"},
    {WindowTexts::Id::kValueNotCorrect,
     "Der Wert %s ist nicht korrekt: \"%s\". Erlaubt ist %s. Bitte korrigieren Sie diesen Wert!",
     "The value %s is not correct: \"%s\". Allowed is %s. Please correct this value!"},
    {WindowTexts::Id::kCountAllowed,
     "eine ganze Zahl (0 l\xE4"
     "sst die Tabelle weg)",
     "a whole number (0 leaves the table out)"},
    {WindowTexts::Id::kManualItem, "&Dokumentation (PDF)", "&Documentation (PDF)"},
    {WindowTexts::Id::kOutputIsInput,
     "Die Datei \"%s\" ist die Eingabedatei \"%s\" und wird nicht \xFC"
     "berschrieben. Bitte w\xE4hlen Sie eine andere Datei!",
     "The file \"%s\" is the input file \"%s\" and is not overwritten. Please choose another "
     "file!"},
};
}  // namespace

std::string WindowTexts::Text(Id id, char langCode) {
  for (const Entry& entry : kTexts) {
    if (entry.Id == id)
      return langCode == 'D' ? entry.German : entry.English;
  }
  // An id missing from the table gives an empty text rather than an error, so an Id added without
  // an entry shows nothing.
  return std::string();
}

}  // namespace korvane
