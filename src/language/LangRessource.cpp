#include "language/LangRessource.h"

#include <algorithm>
#include <iterator>

#include "platform/Text.h"

namespace korvane {

namespace {
struct CatalogueEntry {
  std::int32_t Number;
  const char* German;
  const char* English;
};

// Sorted by number, for the binary search.
constexpr CatalogueEntry kCatalogue[] = {
    {1000, "Korvane", "Korvane"},
    {1100, nullptr, "Read configuration ..."},
    {1110, nullptr, "Configuration file not found.\r\nPlease open a valid file"},
    {1111, "Die Konfigurationsdatei konnte nicht geladen werden! \r\nDas Programm wird beendet!",
     "Configuration file not loadable.\r\nThe program terminates."},
    {1200, "erzeuge Code ...", "Create code ..."},
    {1201, "Die Datei wurde erfolgreich erzeugt!", "File creation succesful"},
    {1202,
     "M\xF6"
     "chten Sie die vorhandene Datei ersetzen?",
     "Replace current file?"},
    {1203, "Abbruch durch den Benutzer. Die Datei wurde nicht erzeugt!",
     "The file has not been created!"},
    {1500, "&Datei", "&File"},
    {1501, "&DB erzeugen", "&Create DC"},
    {1502, "B&eenden", "E&xit"},
    {1503, "Hilfe", "Help"},
    {1504, "Hilfe", "Help"},
    {1510, "Datenbaustein", "Datacomponent"},
    {1511, "Data-Block-DB", "Data-Block-DC"},
    {1512, "Name", "Name"},
    {1513, "Version", "Version"},
    {1520,
     "Proze\xDF"
     "daten",
     "Processdata"},
    {1522,
     "Proze\xDF"
     "daten LONG",
     "Processdata long"},
    {1523,
     "Proze\xDF"
     "daten LONG benutzen",
     "use processdata long"},
    {1530, "Nocken", "Cams"},
    {1531, "Nockentabelle benutzen", "use cam-table"},
    {1532, "Anzahl Nocken", "amount of cams"},
    {1534, "MT", "MT"},
    {1535, "Nocken-MT-Tabelle benutzen", "use Cam-MT-Table"},
    {1537, "Richtungs-Tabelle benutzen", "use direction-Table"},
    {1540, "Totzeiten", "Deadtimes"},
    {1541, "Totzeitentabelle benutzen", "use deadtimetable"},
    {1542, "Anzahl Totzeiten", "count of deadtimes"},
    {1550, "Ger\xE4testeuerung", "System management"},
    {1570, "Winkel-Winkel-Nocken", "angle-angle-cams"},
    {1580, "Winkel-Zeit-Nocken", "angle-time-cams"},
    {1581, "Anzahl Winkel-Zeit-Nocken", "Number angle-time-cams"},
    {1582, "Logik", "Logic"},
    {1583, "Sonstige", "Miscellaneous"},
    {1590, "Richtungsnocken", "Direction Cams"},
    {9000, "Es wurden ung\xFCltige Kommandozeilen-Parameter angegeben!",
     "Bad parameters are given!"},
    {9001,
     "Der Parameter /O kann nur in Verbindung mit einem Ausgabedateiname angegeben werden! "
     "Beispiel: /O=output.awl",
     "Output-Filename is missing! Example: /O=output.awl"},
    {9100, "FEHLER in der INI-Datei", "ERROR in INI-File"},
    {9200,
     "Es trat ein Fehler w\xE4hrend dem Erstellen der \xDC"
     "bersicht auf. Wenden Sie sich an den Hersteller.",
     "Error by creating the Overview. Please contact your distributor."},
    {9201,
     "Die Informationen konnten nicht aktualisiert werden. Der erzeugte Datenbaustein ist unter "
     "Umst\xE4nden nicht mehr korrekt!",
     "Error by information update. The created datacomponent is possibly incorrect!"},
    {9202,
     "Es trat ein Fehler w\xE4hrend dem Erzeugen des Datenbausteines auf. Der Vorgang konnte nicht "
     "beendet werden!",
     "Error by creating the datacomponent!"},
    {9203,
     "Der Wert Data-Block-Nr ist nicht korrekt (1..65535). Bitte korrigieren Sie diesen Wert!",
     "The Data-Block-Nr is not correct (1..65535). Please correct this value!"},
    {9204,
     "Der Wert DBName darf 8 Zeichen nicht \xFC"
     "berschreiten. Bitte korrigieren Sie diesen Wert!",
     "The value DCName has to be lower then 8 characters. Please correct this value!"},
    {9205, "Der Wert DBName darf keine Leerzeichen enthalten!",
     "The value DCName must not contains blanks!"},
    {9206, "Die Versionsnummer ist nicht korrekt (1.0 .. 9.9). Bitte korrigieren Sie diesen Wert!",
     "The versionsstring is not correct (1.0 .. 9.9). Please correct this value!"},
    {9207,
     "Geben Sie hier die Nummer des Datenbausteins sowie den Namen und die Version an. Die Nummer "
     "des Datenbausteins darf zwischen 1 und 65535 sein, der Name darf weder leer sein noch "
     "Leerzeichen enthalten.",
     "Enter the number of the dacomponent, the name and version. The number of the datacomponent "
     "has to be in the range between 1 and 65535. Don\xB4t leave the name empty or place empty "
     "spaces in the namestring."},
    {9208, "Anzahl Totzeiten", "Number deadtimes"},
    {9214,
     "Bestimmen Sie, wieviel Speicher f\xFCr Logik reserviert werden soll. Wenn Sie eine 0 "
     "eintragen wird kein Speicher f\xFCr Logik reserviert.",
     "Please enter how much memory has to be reserved f\xFCr logic-records"},
    {9215, "Bestimmen sie, wieviele Speicherpl\xE4tze f\xFCr Nocken reserviert werden sollen.",
     "Please enter how much memory has to be reserved for cams."},
    {9216,
     "In der Ger\xE4testeuerungstabelle (Control table) k\xF6nnen Sie z.B. die Programmumschaltung "
     "vornehmen, Fehler quittieren oder auch die Drehrichtung des Gebers invertieren. W\xE4hlen "
     "Sie, ob diese Tabelle im Datenbaustein eingef\xFCgt werden soll.",
     "In der Ger\xE4testeuerungstabelle (Control table) k\xF6nnen Sie z.B. die Programmumschaltung "
     "vornehmen, Fehler quittieren oder auch die Drehrichtung des Gebers invertieren. W\xE4hlen "
     "Sie, ob diese Tabelle im Datenbaustein eingef\xFCgt werden soll."},
    {9217,
     "Bestimmen sie, ob richtungsabh\xE4ngige Nocken verwendet werden sollen.\n\rTragen Sie die "
     "Nummer des Letzten Ausgangs mit RichtungsNocken ein.",
     "Determin whether direction sensitive cams shall be applied.\n\rEnter the number of the last "
     "direction-output"},
    {9218, "Anzahl Logik-Datens\xE4tze", "Number logic-records"},
    {10101, nullptr, "Data import from "},
    {10102, nullptr, " succesfully"},
    {92012,
     "Bestimmen Sie ob und wieviele Speicher f\xFCr Totzeiten im Datenbaustein reserviert werden "
     "sollen.",
     "Please enter how much memory has to be reserved for deadtimes in the datacomponent."},
    {92013,
     "Bestimmen sie, wieviel Speicher f\xFCr Winkel-Zeit-Nocken im Datenbaustein reserviert werden "
     "soll",
     "Pleasy enter how much memory has to be reserved for angle-time-cams in the datacomponent"},
};

constexpr bool SortedByNumber() {
  for (std::size_t i = 1; i < std::size(kCatalogue); ++i) {
    if (kCatalogue[i - 1].Number >= kCatalogue[i].Number)
      return false;
  }
  return true;
}
static_assert(SortedByNumber(), "kCatalogue must be sorted by number, each number once");
}  // namespace

LangRessource::LangRessource(std::string_view name)
    : LangCode(UpperCase(name) == "DEUTSCH" ? 'D' : 'E') {}

void LangRessource::GetText(std::int32_t number, std::string& text) const {
  const auto entry =
      std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), number,
                       [](const CatalogueEntry& e, std::int32_t n) { return e.Number < n; });
  if (entry == std::end(kCatalogue) || entry->Number != number)
    return;
  const char* found = LangCode == 'D' ? entry->German : LangCode == 'E' ? entry->English : nullptr;
  if (found != nullptr)
    text = found;
}

std::string LangRessource::Text(std::int32_t number) const {
  std::string text;
  GetText(number, text);
  return text;
}

}  // namespace korvane
