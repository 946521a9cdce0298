/*
 * Holds the program's message catalogue, a table of numbered texts in German and English, and
 * looks texts up by number for the language a LangRessource was made for. The table is checked at
 * compile time to be strictly ascending, which lets TextIn binary-search it. GetText, Text and
 * Format build on TextIn, and each yields nothing or an empty text when the number or the language
 * has no entry. Reason maps errno values and two program codes to their catalogue wording, with a
 * numbered fallback. Numbers lists every catalogue number in order.
 */
#include "language/LangRessource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/Text.h"

namespace korvane {

namespace {
// One catalogue text in both languages; a null pointer marks a language that has no text for that
// number.
struct CatalogueEntry {
  // Key of the binary search; it must rise strictly from one entry to the next.
  std::int32_t Number;
  // Null for some entries, such as 1100, 1110, 10101 and 10102; a German lookup of those finds no
  // text.
  const char* German;
  // Also the source of CatalogueError::what(), which renders its text through an ENGLISH resource.
  const char* English;
};

// Sorted by number, for the binary search.
constexpr CatalogueEntry kCatalogue[] = {
    {1000, "Korvane", "Korvane"},
    {1100, nullptr, "Reading the configuration ..."},
    {1110, nullptr, "Configuration file not found.\r\nPlease open a valid file."},
    {1111, "Die Konfigurationsdatei konnte nicht geladen werden! \r\nDas Programm wird beendet!",
     "Configuration file not loadable.\r\nThe program terminates."},
    {1200, "Erzeuge Code ...", "Creating code ..."},
    {1201, "Die Datei wurde erfolgreich erzeugt!", "The file has been created successfully!"},
    {1202,
     "M\xF6"
     "chten Sie die vorhandene Datei %1 ersetzen?",
     "Replace the existing file %1?"},
    {1203, "Abbruch durch den Benutzer. Die Datei wurde nicht erzeugt!",
     "Cancelled by the user. The file has not been created!"},
    {1500, "&Datei", "&File"},
    {1501, "&DB erzeugen", "&Create DB"},
    {1502, "B&eenden", "E&xit"},
    {1503, "Hilfe", "Help"},
    {1504, "Hilfe", "Help"},
    {1510, "Datenbaustein", "Data block"},
    {1511, "DB-Nummer", "DB number"},
    {1512, "Name", "Name"},
    {1513, "Version", "Version"},
    {1520, "Prozessdaten", "Process data"},
    {1522, "Prozessdaten LONG", "Process data LONG"},
    {1523, "Prozessdaten LONG benutzen", "Use process data LONG"},
    {1530, "Nocken", "Cams"},
    {1531, "Nockentabelle benutzen", "Use the cam table"},
    {1532, "Anzahl Nocken", "Number of cams"},
    {1534, "MT", "MT"},
    {1535, "Nocken-MT-Tabelle benutzen", "Use the cam MT table"},
    {1537, "Richtungstabelle benutzen", "Use the direction table"},
    {1540, "Totzeiten", "Dead times"},
    {1541, "Totzeitentabelle benutzen", "Use the dead-time table"},
    {1542, "Anzahl Totzeiten", "Number of dead times"},
    {1550, "Ger\xE4testeuerung", "Device control"},
    {1570, "Winkel-Winkel-Nocken", "Angle-angle cams"},
    {1580, "Winkel-Zeit-Nocken", "Angle-time cams"},
    {1581, "Anzahl Winkel-Zeit-Nocken", "Number of angle-time cams"},
    {1582, "Logik", "Logic"},
    {1583, "Sonstige", "Miscellaneous"},
    {1590, "Richtungsnocken", "Direction cams"},
    {1600, "Nockendateien", "Cam files"},
    {1601,
     "&Konfiguration \xF6"
     "ffnen\x85",
     "&Open configuration\x85"},
    {1602, "Nockendateien &importieren\x85", "&Import cam files\x85"},
    {1603,
     "&Zuletzt ge\xF6"
     "ffnet",
     "&Recent configurations"},
    {1604, "&Neu laden", "Re&load"},
    {1605,
     "Eine andere config.ini laden; die Nockendateien bleiben und werden neu gepr\xFC"
     "ft",
     "Load another config.ini; the cam files stay and are checked again"},
    {1606, "Nockendateien (.csv) lesen und die Anzahlen vorbelegen",
     "Read cam files (.csv) and preset the counts"},
    {1607, "Die Konfiguration und die Nockendateien neu von der Platte lesen",
     "Read the configuration and the cam files again from disk"},
    {1608, "Nockendateien importieren", "Import cam files"},
    {1609, "Nockendateien (*.csv)|*.csv", "Cam files (*.csv)|*.csv"},
    {1610,
     "Die Konfiguration %1 wurde nicht ge\xF6"
     "ffnet; es gilt weiter %2.",
     "The configuration %1 was not opened; %2 stays in use."},
    {1611,
     "%1 wurde auf der Platte ge\xE4ndert \x96 F5 l\xE4"
     "dt neu.",
     "%1 changed on disk \x96 F5 reloads it."},
    {1612,
     "Es kann nur eine Konfiguration auf einmal ge\xF6"
     "ffnet werden. Abgelegt wurden: %1",
     "Only one configuration can be opened at a time. Dropped were: %1"},
    {1613,
     "Nur Konfigurationen (.ini) und Nockendateien (.csv) werden \xFC"
     "bernommen. Nicht \xFC"
     "bernommen: %1",
     "Only configurations (.ini) and cam files (.csv) are taken. Not taken: %1"},
    {1614, "%1 ist bereits in der Liste; F5 liest die Datei neu.",
     "%1 is already in the list; F5 reads the file again."},
    {1615,
     "Die importierten Nockendateien und was aus ihren Zeilen wurde. Entf nimmt die gew\xE4hlte "
     "Datei mit ihren Zeilen heraus.",
     "The imported cam files and what became of their lines. Del takes the selected file and its "
     "rows out."},
    {1616, "&Importieren\x85", "&Import\x85"},
    {1617, "&Entfernen", "&Remove"},
    {1618, "Keine Nockendatei importiert: Strg+I, oder Dateien auf das Fenster ziehen.",
     "No cam file imported: Ctrl+I, or drag files onto the window."},
    {1619, "%1: nicht gelesen", "%1: not read"},
    {1620,
     "Die Seiten unter \x84%1\x93 legen fest, wie viele Speicherpl\xE4tze der Datenbaustein "
     "reserviert: %2. Beim Import von Nockendateien werden die Anzahlen vorbelegt.",
     "The pages under \"%1\" set how many slots the data block reserves: %2. Importing cam files "
     "presets the counts."},
    {1621,
     "Die Konfiguration hat keine vollst\xE4ndige Nockentabelle; es gibt keine Seite unter "
     "\x84%1\x93.",
     "The configuration has no complete cam table; there is no page under \"%1\"."},
    {1622, "Die Datei wurde ohne %2 Nockenzeilen erzeugt: %1",
     "File created without %2 cam rows: %1"},
    {1623, "Die Datei wurde ohne 1 Nockenzeile erzeugt: %1", "File created without 1 cam row: %1"},
    {1624, "Die Datei wurde mit %2 Warnungen erzeugt: %1", "File created with %2 warnings: %1"},
    {1625, "Die Datei wurde mit 1 Warnung erzeugt: %1", "File created with 1 warning: %1"},
    {1626, "Konfiguration geladen: %1", "Configuration loaded: %1"},
    {1627, "Die Datei wurde ohne einige Nockenwerte erzeugt: %1",
     "File created without some cam values: %1"},
    // The source form on the general page and the save dialog.
    {1690, "Quelle f\xFCr", "Source for"},
    {1691, "STEP 7 / S7-300/400 (.awl)", "STEP 7 / S7-300/400 (.awl)"},
    {1692, "TIA Portal / S7-1200/1500 (.db)", "TIA Portal / S7-1200/1500 (.db)"},
    {1693, "TIA-Portal-Quellen (*.db)|*.db", "TIA Portal sources (*.db)|*.db"},
    {1694,
     "Der Bausteinname f\xFCr TIA Portal hat 1 bis 125 Zeichen ohne \". Bitte korrigieren Sie "
     "diesen Wert!",
     "The block name for TIA Portal has 1 to 125 characters without \". Please correct this "
     "value!"},
    {1695,
     "Die Datei wurde erzeugt: %1\r\n\r\nTIA Portal liest aus der Quelle keine Bausteinnummer. "
     "Bitte stellen Sie nach \"Bausteine aus Quelle generieren\" in den Eigenschaften des "
     "Bausteins unter Allgemein die Nummer von automatisch auf manuell und geben Sie DB %2 ein.",
     "File created: %1\r\n\r\nTIA Portal reads no block number from the source. After "
     "\"Generate blocks from source\", open the block's properties, under General switch the "
     "number from automatic to manual and enter DB %2."},
    {1700,
     "M\xF6"
     "chten Sie die vorhandene Datei %1 ersetzen?\r\n\r\n%2 Werte \xE4"
     "ndern sich, zuerst: %3",
     "Replace the existing file %1?\r\n\r\n%2 values change, the first: %3"},
    {1701, "Die Datei %1 enth\xE4lt diesen Baustein schon; sie wurde nicht neu geschrieben.",
     "The file already holds this block; %1 was not rewritten."},
    {1702,
     "Alle \xC4"
     "nderungen zeigen",
     "Show all changes"},
    {1703,
     "\xC4"
     "nderungen gegen\xFC"
     "ber %1",
     "Changes against %1"},
    {1704,
     "M\xF6"
     "chten Sie die vorhandene Datei %1 ersetzen?\r\n\r\n%2 Wert \xE4"
     "ndert sich: %3",
     "Replace the existing file %1?\r\n\r\n%2 value changes: %3"},
    {9000, "Es wurden ung\xFCltige Kommandozeilen-Parameter angegeben!",
     "Invalid command-line parameters were given!"},
    {9001,
     "Der Parameter /O kann nur in Verbindung mit einem Ausgabedateinamen angegeben werden! "
     "Beispiel: /O=output.awl",
     "The parameter /O needs the name of an output file! Example: /O=output.awl"},
    {9100, "FEHLER in der INI-Datei", "ERROR in the INI file"},
    {9200,
     "Es trat ein Fehler w\xE4hrend des Erstellens der \xDC"
     "bersicht auf. Wenden Sie sich an den Hersteller.",
     "An error occurred while the overview was being built. Please contact the manufacturer."},
    {9201,
     "Die Informationen konnten nicht aktualisiert werden. Der erzeugte Datenbaustein ist unter "
     "Umst\xE4nden nicht mehr korrekt!",
     "The information could not be updated. The data block created may no longer be correct!"},
    {9202,
     "Es trat ein Fehler w\xE4hrend des Erzeugens des Datenbausteins auf. Der Vorgang konnte nicht "
     "beendet werden!",
     "An error occurred while the data block was being created. The operation could not be "
     "completed!"},
    {9203, "Die DB-Nummer ist nicht korrekt (1..65535). Bitte korrigieren Sie diesen Wert!",
     "The DB number is not correct (1..65535). Please correct this value!"},
    {9204, "Der DB-Name muss 1 bis 8 Zeichen lang sein. Bitte korrigieren Sie diesen Wert!",
     "The DB name must have 1 to 8 characters. Please correct this value!"},
    {9205, "Der DB-Name darf keine Leerzeichen enthalten!", "The DB name must not contain blanks!"},
    {9206, "Die Versionsnummer ist nicht korrekt (0.0 .. 9.9). Bitte korrigieren Sie diesen Wert!",
     "The version number is not correct (0.0 .. 9.9). Please correct this value!"},
    {9207,
     "Geben Sie hier die Nummer des Datenbausteins sowie seinen Namen und seine Version an. Die "
     "Nummer des Datenbausteins muss zwischen 1 und 65535 liegen, der Name darf weder leer sein "
     "noch Leerzeichen enthalten.",
     "Enter the number of the data block, its name and its version here. The number of the data "
     "block must lie between 1 and 65535; the name must be neither empty nor contain blanks."},
    {9208, "Anzahl Totzeiten", "Number of dead times"},
    {9214,
     "Bestimmen Sie, wie viel Speicher f\xFCr Logik reserviert werden soll. Wenn Sie eine 0 "
     "eintragen, wird kein Speicher f\xFCr Logik reserviert.",
     "Enter how much memory is to be reserved for logic records. If you enter 0, no memory is "
     "reserved for logic."},
    {9215, "Bestimmen Sie, wie viele Speicherpl\xE4tze f\xFCr Nocken reserviert werden sollen.",
     "Enter how much memory is to be reserved for cams."},
    {9216,
     "In der Ger\xE4testeuerungstabelle k\xF6nnen Sie z.B. die Programmumschaltung "
     "vornehmen, Fehler quittieren oder auch die Drehrichtung des Gebers invertieren. W\xE4hlen "
     "Sie, ob diese Tabelle in den Datenbaustein eingef\xFCgt werden soll.",
     "In the device control table you can, for example, switch programs, acknowledge faults or "
     "invert the encoder's direction of rotation. Choose whether this table is to be included in "
     "the data block."},
    {9217,
     "Bestimmen Sie, ob richtungsabh\xE4ngige Nocken verwendet werden sollen.\n\rTragen Sie die "
     "Nummer des letzten Ausgangs mit Richtungsnocken ein.",
     "Determine whether direction-dependent cams are to be used.\n\rEnter the number of the last "
     "output with direction cams."},
    {9218, "Anzahl Logik-Datens\xE4tze", "Number of logic records"},
    {9300,
     "S7-Pr\xFC"
     "fung, Zeile %1, %2: %3",
     "S7 check, line %1, %2: %3"},
    {9301, " (und in %1 weiteren Zeilen)", " (and on %1 more lines)"},
    {9302,
     "Die Datei wurde mit %1 Warnungen der S7-Pr\xFC"
     "fung erzeugt!",
     "File created with %1 warnings of the S7 check"},
    {9303,
     "Die Datei wurde mit 1 Warnung der S7-Pr\xFC"
     "fung erzeugt!",
     "File created with 1 warning of the S7 check"},
    {9304,
     "Der Datenbaustein wurde geschrieben. Die S7-Pr\xFC"
     "fung warnt:",
     "The data block has been written. The S7 check warns:"},
    {9305, "... und %1 weitere Warnungen", "... and %1 more warnings"},
    {9306,
     "Der Datenbaustein wurde wegen der Warnungen der S7-Pr\xFC"
     "fung nicht geschrieben (/STRICT).",
     "The data block has not been written because of the S7 check's warnings (/STRICT)."},
    {9307, " (und in 1 weiteren Zeile)", " (and on 1 more line)"},
    {9310,
     "S7 lehnt die Zahl %1 als Wert eines BOOL ab. Abhilfe: in der config.ini im Abschnitt [%2] %3 "
     "den Wert TRUE oder FALSE geben.",
     "S7 rejects the number %1 as the value of a BOOL. Fix: in config.ini, section [%2], give %3 "
     "the value TRUE or FALSE."},
    {9311,
     "S7 lehnt %1 als Wert eines %2 ab (erlaubt: %3). Abhilfe: in der config.ini im Abschnitt [%4] "
     "%5 den Typ seines Literals geben (B#16# BYTE, W#16# WORD, DW#16# DWORD).",
     "S7 rejects %1 as the value of a %2 (it takes %3). Fix: in config.ini, section [%4], give %5 "
     "the type of its literal (B#16# BYTE, W#16# WORD, DW#16# DWORD)."},
    {9312,
     "S7 lehnt %1 ab: der Wert liegt au\xDF"
     "erhalb des Bereichs eines %2 (%3). Abhilfe: %5 einen Wert in diesem Bereich geben "
     "(config.ini, Abschnitt [%4], oder die Nockendatei) oder im Abschnitt [%4] einen breiteren "
     "Typ.",
     "S7 rejects %1: it lies beyond the range of a %2 (%3). Fix: give %5 a value in that range "
     "(config.ini, section [%4], or the cam file), or a wider type in section [%4]."},
    {9313,
     "S7 lehnt %1 ab: der Wert liegt au\xDF"
     "erhalb des Bereichs eines %2 (%3). Abhilfe: in der config.ini im Abschnitt [%4] %5 als DWORD "
     "deklarieren oder den Tabellen weniger Datens\xE4tze geben.",
     "S7 rejects %1: it lies beyond the range of a %2 (%3). Fix: in config.ini, section [%4], "
     "declare %5 as DWORD, or give the tables fewer records."},
    {9314,
     "S7 lehnt %1 ab: Korvane schreibt f\xFCr den Typ %2 kein Literal. Abhilfe: in der config.ini "
     "im Abschnitt [%3] %4 als BOOL, BYTE, WORD oder DWORD deklarieren.",
     "S7 rejects %1: Korvane writes no literal for the type %2. Fix: in config.ini, section [%3], "
     "declare %4 as BOOL, BYTE, WORD or DWORD."},
    {9315,
     "S7 lehnt %1 ab: ein Datensatz-Array innerhalb eines Datensatzes erh\xE4lt keine Werte. "
     "Abhilfe: in der config.ini im Abschnitt [%2] das Feld %3 vom Typ ARRAY entfernen (die Felder "
     "nach einem Datensatz-Array sind seine Elemente).",
     "S7 rejects %1: a record array inside a record gets no values. Fix: in config.ini, section "
     "[%2], remove the field %3 of type ARRAY (the fields after a record array are its members)."},
    {9316,
     "S7 kann %1 nicht als %2 lesen. Abhilfe: in der config.ini im Abschnitt [%3] %4 eine "
     "Hexadezimalzahl ohne Pr\xE4"
     "fix geben (einem BOOL: TRUE oder FALSE) oder den Wert in der Nockendatei korrigieren.",
     "S7 cannot read %1 as a %2. Fix: in config.ini, section [%3], give %4 a hexadecimal number "
     "without prefix (a BOOL: TRUE or FALSE), or correct the value in the cam file."},
    {9317, "die Offset-Tabelle gibt %1 eine L\xE4nge von %2 Bytes, S7 legt es mit %3 Bytes an.",
     "the offset table gives %1 a length of %2 bytes; S7 makes it %3 bytes long."},
    {9318,
     "die Offset-Tabelle legt %1 auf Byte %2, S7 auf Byte %3: ab %1 liest eine Nockensteuerung um "
     "%4 Bytes daneben. Abhilfe: die L\xE4ngen der Tabellen vor %1 an S7 angleichen (siehe die "
     "Warnungen zu ihren L\xE4ngen).",
     "the offset table places %1 at byte %2, S7 at byte %3: from %1 on, a cam controller reads %4 "
     "bytes off. Fix: make the lengths of the tables before %1 agree with S7 (see the warnings on "
     "their lengths)."},
    {9319, "S7 lehnt %1 ab: ein Array braucht mindestens ein Element.",
     "S7 rejects %1: an array needs at least one element."},
    {9320, "S7 lehnt %1 ab: Array-Grenzen liegen zwischen -32768 und 32767.",
     "S7 rejects %1: array bounds lie between -32768 and 32767."},
    {9321,
     "S7 lehnt die leere STRUCT %1 ab. Abhilfe: in der config.ini im Abschnitt [%2] ein Feld "
     "erg\xE4nzen (eine Tabelle braucht eines nach ihren drei Kopffeldern, ein Datensatz-Array "
     "eines nach sich).",
     "S7 rejects the empty STRUCT %1. Fix: in config.ini, section [%2], add a field (a table needs "
     "one after its three header fields, a record array one after itself)."},
    {9322,
     "S7 lehnt den Namen %1 ab: ein Name beginnt mit einem Buchstaben oder Unterstrich und "
     "enth\xE4lt nur die Buchstaben A bis Z und a bis z (keine Umlaute, kein \xDF), Ziffern und "
     "Unterstriche. Abhilfe: ihn in der config.ini umbenennen (Abschnitt [%2]).",
     "S7 rejects the name %1: a name starts with a letter or an underscore and holds only the "
     "letters A to Z and a to z (no accented letters), digits and underscores. Fix: rename it in "
     "config.ini (section [%2])."},
    {9323,
     "S7 lehnt den Namen %1 ab: er hat %2 Zeichen, h\xF6"
     "chstens 24 sind erlaubt. Abhilfe: ihn in der config.ini k\xFCrzen (Abschnitt [%3]).",
     "S7 rejects the name %1: it has %2 characters, at most 24 are allowed. Fix: shorten it in "
     "config.ini (section [%3])."},
    {9324,
     "%1 ist in %2 zweimal deklariert (Gro\xDF- und Kleinschreibung z\xE4hlt nicht); S7 lehnt den "
     "Baustein ab. Abhilfe: einen der beiden in der config.ini umbenennen (Abschnitt [%3]).",
     "%1 is declared twice in %2 (letter case does not count); S7 rejects the block. Fix: rename "
     "one of them in config.ini (section [%3])."},
    {9325,
     "die Offset-Tabelle deklariert den Eintrag %1 zweimal, weil zwei Tabellen einen Typcode "
     "teilen; S7 lehnt den Baustein ab. Abhilfe: in der config.ini im Abschnitt [Tables] jeder "
     "Tabelle im Baustein einen eigenen Typcode geben.",
     "the offset table declares the entry %1 twice because two tables share a type code; S7 "
     "rejects the block. Fix: in config.ini, section [Tables], give each table in the block its "
     "own type code."},
    {9326,
     "S7 lehnt die Bausteinnummer %1 ab: sie ist eine Zahl von 1 bis 65535. Abhilfe: eine andere "
     "Nummer angeben (/DB-NR= oder die allgemeine Seite).",
     "S7 rejects the block number %1: it is a number from 1 to 65535. Fix: give another number "
     "(/DB-NR= or the general page)."},
    {9327,
     "S7 lehnt den Bausteinnamen %1 ab: er hat 1 bis 8 Zeichen, nur die Buchstaben A bis Z und "
     "a bis z (keine Umlaute, kein \xDF), Ziffern und Unterstriche. Abhilfe: einen anderen Namen "
     "angeben (/NAME= oder die allgemeine Seite).",
     "S7 rejects the block name %1: it has 1 to 8 characters, only the letters A to Z and a to z "
     "(no accented letters), digits and underscores. Fix: give another name (/NAME= or the "
     "general page)."},
    {9328,
     "S7 lehnt die Version %1 ab: sie besteht aus zwei Zahlen von 0 bis 15 mit einem Punkt "
     "dazwischen, etwa 1.2. Abhilfe: eine andere Version angeben (/VERSION= oder die allgemeine "
     "Seite).",
     "S7 rejects the version %1: it is two numbers from 0 to 15 with a point between them, such as "
     "1.2. Fix: give another version (/VERSION= or the general page)."},
    {9329,
     "der Baustein ist %1 Bytes lang; S7 nimmt h\xF6"
     "chstens 65536 (viele S7-300-CPUs weniger). Abhilfe: den Tabellen weniger Datens\xE4tze geben "
     "(/CAMS=, /DEADTIMES=, /ATCAMS=, /LOGIC=, /DIROUTPUTS= oder die Anzahlen im Fenster).",
     "the block is %1 bytes long; S7 takes at most 65536 (many S7-300 CPUs less). Fix: give the "
     "tables fewer records (/CAMS=, /DEADTIMES=, /ATCAMS=, /LOGIC=, /DIROUTPUTS= or the counts in "
     "the window)."},
    {9330, "S7 lehnt die Zeile ab: die Deklaration hat kein Element %1.",
     "S7 rejects the line: the declaration has no member %1."},
    {9331,
     "S7 kennt den Typ %1 nicht. Abhilfe: in der config.ini im Abschnitt [%2] %3 als BOOL, BYTE, "
     "WORD oder DWORD deklarieren.",
     "S7 does not know the type %1. Fix: in config.ini, section [%2], declare %3 as BOOL, BYTE, "
     "WORD or DWORD."},
    {9332,
     "der Deklaration von %1 fehlt das abschlie\xDF"
     "ende ';' (Korvane schreibt nach einem Array mit festen Grenzen keines); S7 lehnt den "
     "Baustein ab. Abhilfe: in der config.ini im Abschnitt [%2] die Elemente von %1 als eigene "
     "Felder deklarieren.",
     "the declaration of %1 lacks its closing ';' (Korvane writes none after a fixed-bound array); "
     "S7 rejects the block. Fix: in config.ini, section [%2], declare the elements of %1 as fields "
     "of their own."},
    {9341,
     "Abhilfe: in der config.ini im Abschnitt [%1] am Ende ein F\xFCll-BYTE erg\xE4nzen (S7 rundet "
     "jede STRUCT auf eine gerade Bytezahl auf).",
     "Fix: in config.ini, section [%1], add a pad BYTE at the end (S7 rounds every STRUCT up to an "
     "even number of bytes)."},
    {9342,
     "Abhilfe: in der config.ini im Abschnitt [%1] vor %2 ein F\xFCll-BYTE erg\xE4nzen (S7 beginnt "
     "es auf einem geraden Byte).",
     "Fix: in config.ini, section [%1], add a pad BYTE before %2 (S7 starts it on an even byte)."},
    {9343,
     "Abhilfe: in der config.ini im Abschnitt [%1] vor %2 BOOL-Felder bis zu einem Vielfachen "
     "von acht erg\xE4nzen (%3 weitere; S7 beginnt %2 im n\xE4"
     "chsten Byte, Korvane z\xE4hlt BOOLs als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields before %2 up to a multiple of eight (%3 "
     "more; S7 starts %2 on the next byte, Korvane counts BOOLs as bits)."},
    {9344,
     "Abhilfe: in der config.ini im Abschnitt [%1] am Ende BOOL-Felder bis zu einem Vielfachen "
     "von acht erg\xE4nzen (%2 weitere; S7 rundet auf ganze Bytes auf, Korvane z\xE4hlt BOOLs "
     "als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields at the end up to a multiple of eight (%2 "
     "more; S7 rounds up to whole bytes, Korvane counts BOOLs as bits)."},
    {9345,
     "Abhilfe: in der config.ini im Abschnitt [%1] den Datensatz von %2 auf eine gerade Bytezahl "
     "bringen, etwa mit einem F\xFCll-BYTE (S7 rundet jeden Datensatz auf eine gerade Bytezahl "
     "auf).",
     "Fix: in config.ini, section [%1], give the record of %2 an even number of bytes, for "
     "instance with a pad BYTE (S7 rounds every record up to an even number of bytes)."},
    {9346,
     "Abhilfe: in der config.ini im Abschnitt [%1] %2 als BOOL, BYTE, WORD oder DWORD ohne "
     "Leerzeichen deklarieren (Korvane z\xE4hlt den Typ %3 mit 0 Bytes).",
     "Fix: in config.ini, section [%1], declare %2 as BOOL, BYTE, WORD or DWORD without blanks "
     "(Korvane counts the type %3 as 0 bytes)."},
    {9347,
     "Abhilfe: in der config.ini im Abschnitt [%1] die Felder nach %2 entfernen (Korvane z\xE4hlt "
     "sie, der Baustein deklariert sie nicht).",
     "Fix: in config.ini, section [%1], remove the fields after %2 (Korvane counts them, the block "
     "does not declare them)."},
    {9348,
     "Abhilfe: in der config.ini die Felder vor %2 aus dem Abschnitt [%1] in eine eigene Tabelle "
     "verschieben (Korvane z\xE4hlt sie einmal je Datensatz).",
     "Fix: in config.ini, move the fields before %2 out of section [%1] into a table of their own "
     "(Korvane counts them once per record)."},
    {9349,
     "Abhilfe: in der config.ini im Abschnitt [%1] nur BOOL-, BYTE-, WORD- und DWORD-Felder "
     "verwenden, jedes WORD und DWORD auf einem geraden Byte.",
     "Fix: in config.ini, section [%1], use only BOOL, BYTE, WORD and DWORD fields, each WORD and "
     "DWORD on an even byte."},
    {9350, "Abhilfe: [%1] mindestens einen Datensatz geben (%2 oder seine Anzahl im Fenster).",
     "Fix: give [%1] at least one record (%2 or its count in the window)."},
    {9351,
     "Abhilfe: [%1] h\xF6"
     "chstens 32767 Datens\xE4tze geben (%2 oder seine Anzahl im Fenster).",
     "Fix: give [%1] at most 32767 records (%2 or its count in the window)."},
    {9352,
     "Abhilfe: in der config.ini im Abschnitt [%1] %2 Grenzen von -32768 bis 32767 geben, die "
     "untere h\xF6"
     "chstens so gro\xDF wie die obere.",
     "Fix: in config.ini, section [%1], give %2 bounds from -32768 to 32767, the lower at most the "
     "upper."},
    {9353,
     "Abhilfe: in der config.ini im Abschnitt [%1] die Felder nach den drei Kopffeldern entfernen "
     "(die Offset-Tabelle deklariert keine weiteren).",
     "Fix: in config.ini, section [%1], remove the fields after the three header fields (the "
     "offset table declares no others)."},
    {9354,
     "Abhilfe: in der config.ini im Abschnitt [%1] %2 umbenennen: Korvane deklariert ein Feld "
     "dieses Namens als Byte-Array, das nur die Tabelle Direction_Cam_N_Table f\xFCllt.",
     "Fix: in config.ini, section [%1], rename %2: Korvane declares a field of that name as an "
     "array of bytes, which only the table Direction_Cam_N_Table fills."},
    {9355,
     "Abhilfe: in der config.ini im Abschnitt [%1] das Feld %2 vom Typ ARRAY entfernen (ein "
     "Datensatz-Array innerhalb eines Datensatzes erh\xE4lt keine Werte).",
     "Fix: in config.ini, section [%1], remove the field %2 of type ARRAY (a record array inside a "
     "record gets no values)."},
    {9356,
     "Abhilfe: in der config.ini im Abschnitt [%1] die drei Kopffelder als WORD deklarieren (die "
     "Offset-Tabelle h\xE4lt sie als eigene STRUCT).",
     "Fix: in config.ini, section [%1], declare the three header fields as WORD (the offset table "
     "holds them as a STRUCT of their own)."},
    {9360,
     "S7 lehnt den Namen %1 ab: er ist ein Schl\xFCsselwort der S7-Quelle (AWL). Abhilfe: ihn in "
     "der config.ini umbenennen (Abschnitt [%2]).",
     "S7 rejects the name %1: it is a keyword of S7's source syntax (STL). Fix: rename it in "
     "config.ini (section [%2])."},
    {9361,
     "S7 lehnt %1 ab: [%2] hat eine negative Zahl von Datens\xE4tzen (%3), die der Offset-Tabelle "
     "negative Gr\xF6\xDF"
     "en gibt. Abhilfe: [%2] eine Anzahl von 0 oder mehr geben (%4 oder seine Anzahl im Fenster).",
     "S7 rejects %1: [%2] has a negative number of records (%3), which gives the offset table "
     "negative sizes. Fix: give [%2] a count of 0 or more (%4 or its count in the window)."},
    {9365,
     "Abhilfe: in der config.ini im Abschnitt [%1] vor %2 BOOL-Felder bis zu einem Vielfachen "
     "von acht erg\xE4nzen (%3 weitere) und danach ein F\xFCll-BYTE (S7 beginnt %2 auf einem "
     "geraden Byte, Korvane z\xE4hlt BOOLs als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields before %2 up to a multiple of eight (%3 "
     "more), then a pad BYTE (S7 starts %2 on an even byte, Korvane counts BOOLs as bits)."},
    {9366,
     "Abhilfe: in der config.ini im Abschnitt [%1] am Ende BOOL-Felder bis zu einem Vielfachen "
     "von acht erg\xE4nzen (%2 weitere) und danach ein F\xFCll-BYTE (S7 rundet jede STRUCT auf "
     "eine gerade Bytezahl auf, Korvane z\xE4hlt BOOLs als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields at the end up to a multiple of eight (%2 "
     "more), then a pad BYTE (S7 rounds every STRUCT up to an even number of bytes, Korvane "
     "counts BOOLs as bits)."},
    {9367,
     "Abhilfe: in der config.ini im Abschnitt [%1] am Ende des Datensatzes von %2 BOOL-Felder bis "
     "zu einem Vielfachen von acht erg\xE4nzen (%3 weitere; S7 rundet jeden Datensatz auf ganze "
     "Bytes auf, Korvane z\xE4hlt BOOLs als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields at the end of the record of %2 up to a "
     "multiple of eight (%3 more; S7 rounds every record up to whole bytes, Korvane counts BOOLs "
     "as bits)."},
    {9368,
     "Abhilfe: in der config.ini im Abschnitt [%1] am Ende des Datensatzes von %2 BOOL-Felder bis "
     "zu einem Vielfachen von acht erg\xE4nzen (%3 weitere) und danach ein F\xFCll-BYTE (S7 rundet "
     "jeden Datensatz auf eine gerade Bytezahl auf, Korvane z\xE4hlt BOOLs als Bits).",
     "Fix: in config.ini, section [%1], add BOOL fields at the end of the record of %2 up to a "
     "multiple of eight (%3 more), then a pad BYTE (S7 rounds every record up to an even number "
     "of bytes, Korvane counts BOOLs as bits)."},
    {9400,
     "%1: %2, %3 Zeilen \xFC"
     "bersprungen (Zeilen %4)",
     "%1: %2, %3 rows skipped (lines %4)"},
    {9401,
     "%1: %2, 1 Zeile \xFC"
     "bersprungen (Zeile %3)",
     "%1: %2, 1 row skipped (line %3)"},
    {9402, " und %1 weitere", " and %1 more"},
    {9403,
     "%1, Zeile %2: Der Kommentar ist nicht geschlossen; der Rest der Datei wurde nicht gelesen.",
     "%1, line %2: the comment is not closed; the rest of the file was not read."},
    {9404, "Keine Nockenzeilen in %1 gefunden.", "No cam rows found in %1."},
    {9405, "%1 ist mehrfach angegeben; seine Zeilen werden noch einmal importiert.",
     "%1 is named more than once; its rows are imported once more."},
    {9406, "%1 Zeilen importiert", "%1 rows imported"},
    {9407, "1 Zeile importiert", "1 row imported"},
    {9410,
     "%1, Zeile %2: Die Zeile ist bei '%3' nicht lesbar und wurde \xFC"
     "bersprungen.",
     "%1, line %2: the row cannot be read at '%3' and was skipped."},
    {9411,
     "%1, Zeile %2: Die Datei endet vor dem letzten Feld der Zeile; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: the file ends before the row's last field; the row was skipped."},
    {9412,
     "%1, Zeile %2: Feld %3: '%4' ist keine Zahl; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: field %3: '%4' is not a number; the row was skipped."},
    {9413,
     "%1, Zeile %2: Feld %3: %4 liegt au\xDF"
     "erhalb von %5..%6; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: field %3: %4 is outside %5..%6; the row was skipped."},
    {9414,
     "%1, Zeile %2: Die Zeile enth\xE4lt ein NUL-Byte oder ein Zeichen, das es in Windows-1252 "
     "nicht gibt; sie wurde \xFC"
     "bersprungen.",
     "%1, line %2: the line holds a NUL byte or a character that Windows-1252 lacks; it was "
     "skipped."},
    {9415,
     "%1, Zeile %2: '%3' geh\xF6rt zu keiner Nockenzeile; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: '%3' belongs to no cam row; the line was skipped."},
    {9416,
     "%1, Zeile %2: unbekannte Richtung '%3' (both, positive oder negative); die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: unknown direction '%3' (both, positive or negative); the row was skipped."},
    {9417,
     "%1, Zeile %2: Ausgang %3 hat schon eine Richtung (Zeile %4); die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: output %3 already has a direction (line %4); the row was skipped."},
    {9418,
     "%1, Zeile %2: Ausgang %3 liegt au\xDF"
     "erhalb von 1..%4; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: output %3 is outside 1..%4; the row was skipped."},
    {9420,
     "Kommandozeile: \"%1\" ist weder ein bekannter Schl\xFCssel noch eine Nockendatei (.csv).",
     "Command line: \"%1\" is neither a known key nor a cam file (.csv)."},
    {9421,
     "Kommandozeile, Schl\xFCssel /%1: '%2' ist keine Anzahl von 0 bis %3 (dezimal).\r\nDer "
     "Datenbaustein wurde nicht erzeugt.",
     "Command line, key /%1: '%2' is not a count from 0 to %3 (decimal).\r\nThe data block was "
     "not written."},
    {9422, "Kommandozeile, Schl\xFCssel /%1: Der Wert enth\xE4lt ein Steuerzeichen (Byte %2).",
     "Command line, key /%1: the value holds a control character (byte %2)."},
    {9430,
     "Interner Fehler: %1, Zeile %2: %3 m\xFCsste im Baustein %4 sein, ist aber %5. Es wurde "
     "nichts geschrieben.",
     "Internal error: %1, line %2: %3 should be %4 in the block but is %5. Nothing was written."},
    {9431,
     "/STRICT: Die Nockendateien haben \xFC"
     "bersprungene Zeilen oder einen offenen Kommentar; "
     "der Datenbaustein wurde nicht erzeugt.",
     "/STRICT: the cam files have skipped rows or an unclosed comment; the data block was not "
     "written."},
    {9432,
     "%1: %2 %3-Zeilen stehen nicht im Datenbaustein (Zeilen %4); er hat nur Platz f\xFCr %5 "
     "davon.",
     "%1: %2 %3 rows are not in the data block (lines %4); it has room for only %5 of them."},
    {9433,
     "%1: 1 %2-Zeile steht nicht im Datenbaustein (Zeile %3); er hat nur Platz f\xFCr %4 davon.",
     "%1: 1 %2 row is not in the data block (line %3); it has room for only %4 of them."},
    {9434,
     "%1: %2 %3-Zeilen stehen nicht im Datenbaustein (Zeilen %4); die Konfiguration hat keine "
     "Tabelle daf\xFCr.",
     "%1: %2 %3 rows are not in the data block (lines %4); the configuration has no table for "
     "them."},
    {9435,
     "%1: 1 %2-Zeile steht nicht im Datenbaustein (Zeile %3); die Konfiguration hat keine "
     "Tabelle daf\xFCr.",
     "%1: 1 %2 row is not in the data block (line %3); the configuration has no table for "
     "them."},
    {9436, "Der Datenbaustein wurde ohne diese Nockenzeilen geschrieben:",
     "The data block has been written without these cam rows:"},
    {9437, "Die Datei wurde ohne %1 Nockenzeilen erzeugt!", "File created without %1 cam rows"},
    {9438, "Die Datei wurde ohne 1 Nockenzeile erzeugt!", "File created without 1 cam row"},
    {9439,
     "/STRICT: Nicht alle Nockenzeilen st\xFCnden im Datenbaustein; er wurde nicht geschrieben.",
     "/STRICT: not every cam row would be in the data block; it has not been written."},
    {9440,
     "%1: %2 %3-Zeilen stehen nicht im Datenbaustein (Zeilen %4); seine Anzahl f\xFCr "
     "%3-Zeilen ist 0.",
     "%1: %2 %3 rows are not in the data block (lines %4); its count for %3 rows is 0."},
    {9441,
     "%1: 1 %2-Zeile steht nicht im Datenbaustein (Zeile %3); seine Anzahl f\xFCr %2-Zeilen ist "
     "0.",
     "%1: 1 %2 row is not in the data block (line %3); its count for %2 rows is 0."},
    {9500,
     "Der Baustein h\xE4tte etwa %1 Bytes Werte-Text, die meisten aus der Tabelle %2; ein "
     "Baustein darf h\xF6"
     "chstens %3 Bytes Text haben (lange Tabellen- und Feldnamen machen "
     "jede Zeile lang).",
     "The block would have about %1 bytes of value text, most of them from table %2; a block may "
     "have at most %3 bytes of text (long table and field names make every line long)"},
    {9501, "Zu wenig Speicher, um den Baustein zu erzeugen (etwa %1 Bytes Werte-Text).",
     "Not enough memory to make the block (about %1 bytes of value text)"},
    {9502,
     "Die Datei \"%1\" kann nicht gelesen werden. Sie hat %2 Bytes; eine Nockendatei darf "
     "h\xF6"
     "chstens %3 Bytes (256 MiB) haben.",
     "Cannot read file \"%1\". It has %2 bytes; a cam file may have at most %3 bytes (256 MiB)."},
    {9505,
     "Die tempor\xE4re Datei '%1' bleibt zur\xFC"
     "ck: ihr Ordner l\xE4\xDF"
     "t keine Datei "
     "entfernen. Der Baustein wurde in die Ausgabedatei selbst geschrieben.",
     "The temporary file '%1' is left: its folder lets no file be removed. The block was written "
     "into the output file itself."},
    {9506,
     "Zu wenig Speicher: die Konfigurationsdatei, die Nockendateien oder der Baustein sind zu "
     "gro\xDF.",
     "Not enough memory: the configuration file, the cam files or the block are too large"},
    {9507, "Die Datei \"%1\" konnte nicht geschrieben werden: der Ordner existiert nicht.",
     "Cannot write \"%1\": the folder does not exist."},
    {9508,
     "Die Datei \"%1\" konnte nicht geschrieben werden und bleibt leer zur\xFC"
     "ck, weil ihr Ordner keine Datei entfernen l\xE4\xDF"
     "t: %2.",
     "Cannot write \"%1\", which is left empty because its folder lets no file be removed: "
     "%2."},
    {9509,
     "Die Datei \"%1\" konnte nicht geschrieben werden und ist besch\xE4"
     "digt: %2.",
     "Cannot write \"%1\", which is left damaged: %2."},
    {9510,
     "Die Datei \"%1\" konnte nicht geschrieben werden; ihr alter Inhalt bleibt erhalten: %2.",
     "Cannot write \"%1\"; its old content is kept: %2."},
    // The start, the configuration and the run's failures, in both languages.
    {9600,
     "die Offset-Tabelle legt %1 auf Byte %2, S7 auf Byte %3: ab %1 liest eine Nockensteuerung um "
     "1 Byte daneben. Abhilfe: die L\xE4ngen der Tabellen vor %1 an S7 angleichen (siehe die "
     "Warnungen zu ihren L\xE4ngen).",
     "the offset table places %1 at byte %2, S7 at byte %3: from %1 on, a cam controller reads 1 "
     "byte off. Fix: make the lengths of the tables before %1 agree with S7 (see the warnings on "
     "their lengths)."},
    {9601,
     "Konfigurationsdatei \xF6"
     "ffnen",
     "Open configuration file"},
    {9602, "Konfigurationsdateien (*.ini)|*.ini", "Configuration files (*.ini)|*.ini"},
    {9603,
     "Die Konfigurationsdatei wurde nicht geladen. Gesucht wurde: %1.\r\nDas Programm wird "
     "beendet.",
     "The configuration file has not been loaded. Looked for: %1.\r\nThe program terminates."},
    {9604,
     "Die Konfigurationsdatei konnte nicht geladen werden, gesucht wurde: %1. Geben Sie eine mit "
     "/CONFIG= an.\r\nDas Programm wird beendet.",
     "Configuration file not loadable, looked for: %1. Name one with /CONFIG=.\r\nThe program "
     "terminates."},
    {9605, "\"%1\" (genannt in \"%2\")", "\"%1\" (named in \"%2\")"},
    {9606,
     "Die Konfigurationsdatei konnte nicht geladen werden: /CONFIG= nennt keine Datei.\r\nDas "
     "Programm wird beendet.",
     "Configuration file not loadable: /CONFIG= names no file.\r\nThe program terminates."},
    {9607,
     "Die Konfigurationsdatei \"%1\" konnte nicht geladen werden: %2.\r\nDas Programm wird "
     "beendet.",
     "Configuration file \"%1\" not loadable: %2.\r\nThe program terminates."},
    {9608,
     "Die Konfigurationsdatei \"%1\" (%2) konnte nicht geladen werden: %3.\r\nDas Programm wird "
     "beendet.",
     "Configuration file \"%1\" (%2) not loadable: %3.\r\nThe program terminates."},
    {9609, "\"%1\"", "\"%1\""},
    {9610, "Die Datei \"%1\" konnte nicht geschrieben werden: %2.", "Cannot write \"%1\": %2."},
    {9611, "Die Datei \"%1\" wird nicht geschrieben: sie ist die Eingabedatei \"%2\".",
     "Cannot write \"%1\": it is the input file \"%2\"."},
    {9612, "'%1' ist keine g\xFCltige ganze Zahl", "'%1' is not a valid integer value"},
    {9613, "Die Nockendatei %1 existiert nicht; der Datenbaustein erh\xE4lt keine Zeilen aus ihr.",
     "The cam file %1 does not exist; the data block gets no rows from it."},
    {9614,
     "Die Datei \"%1\" kann nicht ge\xF6"
     "ffnet werden: %2.",
     "Cannot open file \"%1\": %2."},
    {9615, "Die Datei \"%1\" kann nicht gelesen werden: %2.", "Cannot read file \"%1\": %2."},
    {9616, "Die Einstellungsdatei \"%1\" kann nicht geschrieben werden: %2.",
     "Cannot write the settings file \"%1\": %2."},
    {9617, "Der Registrierungswert %1 kann nicht geschrieben werden: %2.",
     "Cannot write the registry value %1: %2."},
    {9618, "Unbekannter Fehler", "Unknown failure"},
    // System reasons, for the errno codes that a user meets.
    {9620, "die Datei oder der Ordner existiert nicht", "No such file or directory"},
    {9621, "keine Berechtigung", "Permission denied"},
    {9622, "es ist ein Ordner", "Is a directory"},
    {9623, "ein Teil des Pfades ist kein Ordner", "Not a directory"},
    {9624, "auf dem Ger\xE4t ist kein Platz mehr", "No space left on device"},
    {9625, "das Dateisystem ist nur lesbar", "Read-only file system"},
    {9626, "der Vorgang ist nicht erlaubt", "Operation not permitted"},
    {9627, "nicht genug Speicher", "Cannot allocate memory"},
    {9628, "es ist keine gew\xF6hnliche Datei", "is not a regular file"},
    {9629, "der Dateiname ist zu lang", "File name too long"},
    {9630, "die Datei ist zu gro\xDF", "File too large"},
    {9631, "das Speicherkontingent ist ersch\xF6pft", "Disk quota exceeded"},
    {9632, "zu viele Ebenen symbolischer Verkn\xFCpfungen", "Too many levels of symbolic links"},
    {9633, "Ein-/Ausgabefehler", "Input/output error"},
    {9634,
     "die Datei ist in einem anderen Programm ge\xF6"
     "ffnet; schlie\xDF"
     "en Sie sie dort und versuchen Sie es erneut",
     "the file is open in another program; close it there and try again"},
    {9635, "die Datei existiert bereits", "File exists"},
    {9636, "Systemfehler %1", "System error %1"},
    {9637, "ung\xFCltiges Argument", "Invalid argument"},
    {9638, "ung\xFCltiger Dateideskriptor", "Bad file descriptor"},
    {9639, "das Ger\xE4t oder die Ressource ist belegt", "Device or resource busy"},
    // Command line and start.
    {9650,
     "Kommandozeile, Schl\xFCssel /%1: Der Wert \"%2\" enth\xE4lt ein Zeichen, das es in "
     "Windows-1252 nicht gibt.\r\nDas Programm wird beendet.",
     "Command line, key /%1: the value \"%2\" holds a character that Windows-1252 lacks.\r\nThe "
     "program terminates."},
    {9651,
     "Kommandozeile, Schl\xFCssel /%1: '%2' ist kein g\xFCltiger ganzzahliger Wert.\r\nDer "
     "Datenbaustein wurde nicht erzeugt.",
     "Command line, key /%1: '%2' is not a valid integer value.\r\nThe data block was not "
     "written."},
    {9652,
     "F\xFCr das Fenster ist keine Anzeige verf\xFCgbar; /O=DATEI schreibt den Datenbaustein "
     "ohne Fenster (siehe --help).",
     "No display is available for the window; use /O=FILE for a batch run (see --help)."},
    {9653,
     "Die Fensterbibliothek %1 kann nicht geladen werden (sie liegt nicht neben dem Programm); "
     "/O=DATEI schreibt den Datenbaustein ohne Fenster.",
     "The window library %1 cannot be loaded (not found beside the program); use /O=FILE for a "
     "batch run."},
    {9654,
     "Die Fensterbibliothek %1 kann nicht geladen werden: %2; /O=DATEI schreibt den "
     "Datenbaustein ohne Fenster.",
     "The window library %1 cannot be loaded: %2; use /O=FILE for a batch run."},
    {9655,
     "Das Fenster kann nicht ge\xF6"
     "ffnet werden (%1); /O=DATEI schreibt den Datenbaustein ohne Fenster.",
     "The window cannot be opened (%1); use /O=FILE for a batch run."},
    {9656, "keine Anzeige", "no display"},
    // Generation.
    {9660, "Deklaration der Tabelle %1: %2", "Declaration of table %1: %2"},
    {9661,
     "Der Datenbaustein w\xFCrde %1 Bytes deklarieren (%3); ein Datenbaustein hat h\xF6"
     "chstens %2 Bytes (64 MiB).",
     "The block would declare %1 bytes (%3); a data block holds at most %2 bytes (64 MiB)."},
    {9662,
     "Der Datenbaustein h\xE4tte %1 Wertzeilen (%3); ein Datenbaustein hat h\xF6"
     "chstens %2 Zeilen.",
     "The block would have %1 value lines (%3); a data block has at most %2 lines."},
    {9663, "Tabelle %1 mit %2 Datens\xE4tzen", "table %1 with %2 records"},
    {9664, "Tabelle %1 mit %2 Array-Elementen", "table %1 with %2 array elements"},
    {9665, "Es sind keine Tabellen geladen.", "No tables are loaded."},
    {9666,
     "die Gr\xF6\xDF"
     "e der Tabelle liegt au\xDF"
     "erhalb des Bereichs",
     "the table's size is out of range"},
    {9667,
     "die Gr\xF6\xDF"
     "e des Datenbausteins liegt au\xDF"
     "erhalb des Bereichs",
     "the data block's size is out of range"},
    {9670, "Tabelle %1, Feld %2: %3", "Table %1, field %2: %3"},
    {9671, "%1 f\xFCr Tabelle %2: %3", "%1 for table %2: %3"},
    {9672,
     "Tabelle %1: %2 Datens\xE4tze zu %3 Bytes \xFC"
     "bersteigen die Gr\xF6\xDF"
     "e, die ein Datenbaustein adressieren kann.",
     "Table %1: %2 records of %3 bytes exceed the size a data block can address."},
    {9673, "Der Tabelle %1 fehlen ihre drei Kopffelder.",
     "Table %1 lacks its three header fields."},
    {9674, "Tabelle %1 hat den Typcode %2, f\xFCr den die Offset-Tabelle keinen Eintrag hat.",
     "Table %1 has the type code %2, which has no offset table entry."},
    // Window.
    {9680, "Datenbaustein erzeugen", "Create the data block"},
    {9681, "Beendet das Programm", "Ends the program"},
    {9682, "Datenbausteine (*.awl)|*.awl", "Data blocks (*.awl)|*.awl"},
    {9683,
     "F\xFCr den Abschnitt %1 ist eine oder sind mehrere Definitionen in der "
     "Konfigurationsdatei nicht gefunden worden!",
     "For the section %1, one or more definitions have not been found in the configuration "
     "file!"},
    {9684, "Die Datei wurde erfolgreich erzeugt: %1", "File created: %1"},
    {9685,
     "Der Wert %1 ist nicht korrekt: \"%2\". Erlaubt ist %3. Bitte korrigieren Sie diesen Wert!",
     "The value %1 is not correct: \"%2\". Allowed is %3. Please correct this value!"},
    {9686,
     "eine ganze Zahl (0 l\xE4"
     "sst die Tabelle weg)",
     "a whole number (0 leaves the table out)"},
    {9687, "&Dokumentation (PDF)", "&Documentation (PDF)"},
    {9688,
     "Die Datei \"%1\" ist die Eingabedatei \"%2\" und wird nicht \xFC"
     "berschrieben. Bitte w\xE4hlen Sie eine andere Datei!",
     "The file \"%1\" is the input file \"%2\" and is not overwritten. Please choose another "
     "file!"},
    {9689, "Letzter Ausgang mit Richtungsnocken", "Last output with direction cams"},
    {9700,
     "%1, Zeile %2: Feld %3: '%4' ist keines der W\xF6rter %5; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: field %3: '%4' is none of the words %5; the row was skipped."},
    {9701,
     "%1, Zeile %2: Der Zeile fehlt das Feld %3; sie wurde \xFC"
     "bersprungen.",
     "%1, line %2: the row lacks its field %3; it was skipped."},
    {9702,
     "%1, Zeile %2: Das Feld %3 ist leer; die Zeile wurde \xFC"
     "bersprungen.",
     "%1, line %2: field %3 is empty; the row was skipped."},
    {9703,
     "%1, Zeile %2: Feld %3 liest sich Zelle f\xFCr Zelle anders als Wort f\xFCr Wort; die Zeile "
     "wurde \xFC"
     "bersprungen.",
     "%1, line %2: field %3 reads differently cell by cell and token by token; the row was "
     "skipped."},
    {9704,
     "%1, Zeile %2: Die Zellen der Zeile ergeben keine Nockenzeile, wie sie gelesen wurde; sie "
     "wurde \xFC"
     "bersprungen.",
     "%1, line %2: the row's cells do not make the cam row it was read as; it was skipped."},
    {9705, "%1: Zellen nach dem letzten Feld einer Zeile wurden nicht beachtet (Zeilen %2).",
     "%1: cells after the last field of a row were ignored (lines %2)."},
    {9706, "%1: Zellen nach dem letzten Feld einer Zeile wurden nicht beachtet (Zeile %2).",
     "%1: cells after the last field of a row were ignored (line %2)."},
    {9707,
     "%1: Zeile %2 sieht wie eine Nockenzeile aus, steht aber in dem Kommentar, der in Zeile %3 "
     "beginnt.",
     "%1: line %2 looks like a cam row but stands in the comment opened on line %3."},
    {9708, "%1 ist dieselbe Datei wie %2; sie wird nur einmal importiert.",
     "%1 is the same file as %2; it is imported once."},
    // Cam values the block does not hold, and rows by the real reason.
    {9730,
     "%1: Die %2-Werte von %3 %4-Zeilen stehen nicht im Datenbaustein (Zeilen %5): Die Tabelle "
     "%6 hat kein Element %7.",
     "%1: the %2 values of %3 %4 rows are not in the data block (lines %5): table %6 has no "
     "member %7."},
    {9731,
     "%1: Der %2-Wert von 1 %3-Zeile steht nicht im Datenbaustein (Zeile %4): Die Tabelle %5 hat "
     "kein Element %6.",
     "%1: the %2 value of 1 %3 row is not in the data block (line %4): table %5 has no member "
     "%6."},
    {9732,
     "%1: Die %2-Werte von %3 %4-Zeilen stehen nicht im Datenbaustein (Zeilen %5): Das Element "
     "%7 der Tabelle %6 ist ein BOOL, der in einem Datensatz keinen Wert bekommt.",
     "%1: the %2 values of %3 %4 rows are not in the data block (lines %5): member %7 of table "
     "%6 is a BOOL, which gets no value in a record slot."},
    {9733,
     "%1: Der %2-Wert von 1 %3-Zeile steht nicht im Datenbaustein (Zeile %4): Das Element %6 der "
     "Tabelle %5 ist ein BOOL, der in einem Datensatz keinen Wert bekommt.",
     "%1: the %2 value of 1 %3 row is not in the data block (line %4): member %6 of table %5 is "
     "a BOOL, which gets no value in a record slot."},
    {9734,
     "%1: Die %2-Werte von %3 %4-Zeilen stehen nicht im Datenbaustein (Zeilen %5): Die "
     "Konfiguration setzt %7 der Tabelle %6 mit :=, und dieser Wert hat Vorrang.",
     "%1: the %2 values of %3 %4 rows are not in the data block (lines %5): the configuration "
     "sets %7 of table %6 with :=, which wins over the imported values."},
    {9735,
     "%1: Der %2-Wert von 1 %3-Zeile steht nicht im Datenbaustein (Zeile %4): Die Konfiguration "
     "setzt %6 der Tabelle %5 mit :=, und dieser Wert hat Vorrang.",
     "%1: the %2 value of 1 %3 row is not in the data block (line %4): the configuration sets "
     "%6 of table %5 with :=, which wins over the imported value."},
    {9736, "Der Datenbaustein wurde ohne diese Nockenwerte geschrieben:",
     "The data block has been written without these cam values:"},
    {9737, "Die Datei wurde ohne einige Nockenwerte erzeugt!",
     "File created without some cam values"},
    {9738,
     "/STRICT: Nicht alle Nockenwerte st\xFCnden im Datenbaustein; er wurde nicht geschrieben.",
     "/STRICT: not every cam value would be in the data block; it has not been written."},
    {9740,
     "%1: %2 %3-Zeilen stehen nicht im Datenbaustein (Zeilen %4); ihre Tabelle %5 ist nicht im "
     "Datenbaustein.",
     "%1: %2 %3 rows are not in the data block (lines %4); their table %5 is not in the data "
     "block."},
    {9741,
     "%1: 1 %2-Zeile steht nicht im Datenbaustein (Zeile %3); ihre Tabelle %4 ist nicht im "
     "Datenbaustein.",
     "%1: 1 %2 row is not in the data block (line %3); its table %4 is not in the data block."},
    {9742,
     "%1: %2 %3-Zeilen stehen nicht im Datenbaustein (Zeilen %4); ihre Tabelle %5 hat kein "
     "Datensatz-Array (ein Feld vom Typ ARRAY).",
     "%1: %2 %3 rows are not in the data block (lines %4); their table %5 has no record array "
     "(a field of type ARRAY)."},
    {9743,
     "%1: 1 %2-Zeile steht nicht im Datenbaustein (Zeile %3); ihre Tabelle %4 hat kein "
     "Datensatz-Array (ein Feld vom Typ ARRAY).",
     "%1: 1 %2 row is not in the data block (line %3); its table %4 has no record array (a field "
     "of type ARRAY)."},
    {9800,
     "\xDC"
     "ber Korvane",
     "About Korvane"},
    {9801, "Die Datei %1 wurde nicht gefunden. Gesucht in: %2",
     "The file %1 was not found. Looked in: %2"},
    {9802,
     "Die Datei %1 konnte nicht ge\xF6"
     "ffnet werden: %2",
     "The file %1 could not be opened: %2"},
    {9803,
     "kein Programm ist zum \xD6"
     "ffnen dieser Art von Datei eingerichtet.",
     "no program is set up to open this kind of file."},
    {9804, "Nicht gefunden: %1", "Not found: %1"},
    // Configuration file: every line and every fault named with the file and the line.
    {9810,
     "%1, Zeile %2: \"%3\" ist weder eine Abschnitts\xFC"
     "berschrift noch Schl\xFC"
     "ssel=Wert, ein Kommentar oder leer.",
     "%1, line %2: \"%3\" is neither a section header, key=value, a comment nor blank."},
    {9811,
     "%1, Zeile %2: \"%3\" steht vor der ersten Abschnitts\xFC"
     "berschrift und geh\xF6rt so zu keinem Abschnitt.",
     "%1, line %2: \"%3\" stands before the first section header, so no section holds it."},
    {9812, "%1, Zeile %2: \"%3\" hat keinen Schl\xFCssel vor dem \"=\".",
     "%1, line %2: \"%3\" has no key before the \"=\"."},
    {9813,
     "%1, Zeile %2: \"%3\" ist keine Abschnitts\xFC"
     "berschrift; die ist ein Name in [ ] und nichts nach der ].",
     "%1, line %2: \"%3\" is no section header; that is a name in [ ] and nothing after the ]."},
    {9814,
     "%1, Zeile %2: Der Abschnitt [%3] ist ein zweites Mal angegeben (zuerst in Zeile %4); keine "
     "seiner Zeilen w\xFCrde gelesen.",
     "%1, line %2: the section [%3] is given a second time (first in line %4); none of its lines "
     "would be read."},
    {9815,
     "%1, Zeile %2: Der Schl\xFCssel %3 ist im Abschnitt [%4] ein zweites Mal angegeben (zuerst in "
     "Zeile %5); diese Zeile w\xFCrde nicht gelesen.",
     "%1, line %2: the key %3 is given a second time in the section [%4] (first in line %5); this "
     "line would not be read."},
    {9816,
     "%1, Zeile %2: Der Wert des Schl\xFCssels %3 hat %4 Zeichen; nur die ersten %5 w\xFCrden "
     "gelesen.",
     "%1, line %2: the value of the key %3 has %4 characters; only the first %5 would be read."},
    {9817,
     "%1, Zeile %2: Die Zeile enth\xE4lt ein NUL-Byte; der Text danach w\xFCrde nicht gelesen.",
     "%1, line %2: the line holds a NUL byte; the text after it would not be read."},
    {9818, "%1 (%2 weitere fehlerhafte Zeilen: %3)", "%1 (%2 more faulty lines: %3)"},
    {9819, "%1 (1 weitere fehlerhafte Zeile: %2)", "%1 (1 more faulty line: %2)"},
    {9820, "%1\r\nDie Konfiguration wurde nicht geladen.",
     "%1\r\nThe configuration was not loaded."},
    {9821,
     "%1 enth\xE4lt keine Konfiguration: die Datei hat weder den Abschnitt [Options] noch "
     "[Tables].",
     "%1 holds no configuration: the file has neither the section [Options] nor [Tables]."},
    {9822,
     "%1: Der Abschnitt [Options] fehlt; die Datei nennt weder ihre Sprache noch ihre "
     "Formatversion, die Version wird nicht gepr\xFC"
     "ft.",
     "%1: the section [Options] is missing, so the file names neither its language nor its "
     "format version; the version is not checked."},
    {9823,
     "%1, Zeile %2: Der Abschnitt [Options] hat keinen Schl\xFC"
     "ssel Version; dieses Programm liest "
     "Konfigurationen ab der Formatversion %3.",
     "%1, line %2: the section [Options] has no key Version; this program reads configuration "
     "format versions %3 and later."},
    {9824,
     "%1, Zeile %2: Version=%3: dieses Programm liest Konfigurationen ab der Formatversion %4 "
     "(als Text verglichen: %4, 1.5 und 2.0 werden gelesen, 1.3 und 1.10 nicht).",
     "%1, line %2: Version=%3: this program reads configuration format versions %4 and later "
     "(compared as text: %4, 1.5 and 2.0 are read, 1.3 and 1.10 are not)."},
    {9825, "%1: Der Abschnitt [Tables] fehlt; er z\xE4hlt die Tabellen des Datenbausteins auf.",
     "%1: the section [Tables] is missing; it lists the tables of the block."},
    {9826, "%1, Zeile %2: Der Abschnitt [Tables] nennt keine Tabelle.",
     "%1, line %2: the section [Tables] lists no table."},
    {9827,
     "%1, Zeile %2: Der Schl\xFCssel %3 im Abschnitt [Tables] nennt den Abschnitt [%3], den die "
     "Datei nicht hat.",
     "%1, line %2: the key %3 in the section [Tables] names the section [%3], which the file "
     "does not have."},
    {9828,
     "%1, Zeile %2: Der Schl\xFCssel %3 im Abschnitt [Tables] gibt \"%4\" an, keinen Typcode "
     "von 1 bis %5.",
     "%1, line %2: the key %3 in the section [Tables] gives \"%4\", not a type code from 1 to "
     "%5."},
    {9829,
     "%1, Zeile %2: Der Abschnitt [%3] hat %4 Felder; eine Tabelle braucht zuerst ihre drei "
     "Kopffelder (Typ, L\xE4nge und Offset).",
     "%1, line %2: the section [%3] has %4 fields; a table needs its three header fields (type, "
     "size and offset) first."},
    {9830, "%1, Zeile %2, Abschnitt [%3], Schl\xFCssel %4: Der Typ \"%5\" ist nicht lesbar: %6.",
     "%1, line %2, section [%3], key %4: the type \"%5\" cannot be read: %6."},
    {9831,
     "%1, Zeile %2: Ein Tabellenname hat %3 Zeichen (\"%4...\"); Tabellen- und Feldnamen "
     "d\xFCrfen h\xF6"
     "chstens %5 Zeichen haben.",
     "%1, line %2: a table name has %3 characters (\"%4...\"); table and field names may have at "
     "most %5 characters."},
    {9832,
     "%1, Zeile %2: Der Abschnitt [%3] hat einen Feldnamen mit %4 Zeichen (\"%5...\"); Tabellen- "
     "und Feldnamen d\xFCrfen h\xF6"
     "chstens %6 Zeichen haben.",
     "%1, line %2: the section [%3] has a field name of %4 characters (\"%5...\"); table and "
     "field names may have at most %6 characters."},
    {9833,
     "%1, Zeile %2, Abschnitt [%3], Schl\xFCssel %4: Der Wert enth\xE4lt ein Steuerzeichen (Byte "
     "%5).",
     "%1, line %2, section [%3], key %4: the value holds a control character (byte %5)."},
    {9834,
     "%1, Zeile %2: Die Schl\xFCsselnamen des Abschnitts [%3] belegen mehr als %4 Bytes; die "
     "Schl\xFCssel ab %5 w\xFCrden nicht gelesen.",
     "%1, line %2: the key names of the section [%3] take more than %4 bytes; the keys from %5 "
     "on would not be read."},
    {9835,
     "%1, Zeile %2: Die Abschnittsnamen belegen mehr als %3 Bytes; die Abschnitte ab [%4] "
     "w\xFCrden nicht gelesen.",
     "%1, line %2: the section names take more than %3 bytes; the sections from [%4] on would "
     "not be read."},
    {9836, "%1, Abschnitt [%2]: %3", "%1, section [%2]: %3"},
    // /CHECK.
    {9840,
     "/CHECK: keine Befunde: der Datenbaustein folgt den Regeln von S7, und jede Zeile der "
     "Nockendateien wurde gelesen.",
     "/CHECK: no findings: the data block follows S7's rules and every cam file line was read."},
    {9841,
     "/CHECK: Die Nockendateien haben \xFC"
     "bersprungene Zeilen oder einen offenen Kommentar.",
     "/CHECK: the cam files have skipped rows or an unclosed comment."},
    // Help > About.
    {9842, "Copyright (C) Tessaro. Alle Rechte vorbehalten.",
     "Copyright (C) Tessaro. All rights reserved."},
    {9843,
     "Sprache: %1, mit der Flagge gew\xE4hlt und gespeichert in %2. Die Flagge der Sprache der "
     "Konfiguration hebt die Wahl auf.",
     "Language: %1, chosen with the flag and remembered in %2. The flag of the configuration's "
     "language drops the choice."},
    {9844, "Sprache: %1, wie LANGUAGE= in %2 sie nennt.",
     "Language: %1, as LANGUAGE= in %2 names it."},
    {9845, "Sprache: %1, die Sprache des Systems (%2 nennt keine mit LANGUAGE=).",
     "Language: %1, the system's language (%2 names none with LANGUAGE=)."},
    {9846, "Deutsch", "English"},
    {9847, "Lizenzen (Texte Dritter in ihrem englischen Originalwortlaut):", "Licences:"},
    {9900,
     "korvane.exe ist das Fensterprogramm: die Eingabeaufforderung wartet nicht auf es und "
     "erh\xE4lt seinen Exit-Code nicht. Verwenden Sie in cmd.exe, PowerShell und Skripten "
     "korvane (korvane.com).",
     "korvane.exe is the window program: the console neither waits for it nor receives its "
     "exit code. In cmd.exe, PowerShell and scripts use korvane (korvane.com)."},
    // TIA Portal source form.
    {9920,
     "Der Name %1 (Tabelle %2) enth\xE4lt ein Zeichen au\xDF"
     "erhalb von ASCII. Die TIA-Portal-Quelle tr\xE4gt nur ASCII-Namen, damit sie auf jedem "
     "PC unver\xE4ndert ankommen; bitte benennen Sie ihn in der config.ini um.",
     "The name %1 (table %2) holds a character outside ASCII. The TIA Portal source carries "
     "ASCII names only, so that they arrive unchanged on every PC; please rename it in "
     "config.ini."},
    {9921,
     "Der Bausteinname \"%1\" passt nicht in die TIA-Portal-Quelle: erlaubt sind 1 bis 125 "
     "ASCII-Zeichen ohne \".",
     "The block name \"%1\" does not fit the TIA Portal source: 1 to 125 ASCII characters "
     "without \" are allowed."},
    {9922,
     "Kommandozeile: /FORMAT=%1 ist unbekannt; erlaubt sind /FORMAT=TIA (TIA Portal, .db) und "
     "/FORMAT=STL (STEP 7, .awl).",
     "Command line: /FORMAT=%1 is unknown; use /FORMAT=TIA (TIA Portal, .db) or /FORMAT=STL "
     "(STEP 7, .awl)."},
    {9923,
     "Kommandozeile: %1 widerspricht /O=%2, dessen Endung die Form %3 w\xE4hlt. Bitte geben "
     "Sie die Datei mit der passenden Endung an (.db f\xFCr TIA, .awl f\xFCr STL) oder lassen "
     "Sie /FORMAT= weg.\r\nDas Programm wird beendet.",
     "Command line: %1 contradicts /O=%2, whose ending chooses the form %3. Please name the "
     "file with the matching ending (.db for TIA, .awl for STL) or leave /FORMAT= out.\r\nThe "
     "program terminates."},
    {9930,
     "TIA Portal lehnt den Namen %1 ab: er hat %2 Zeichen, h\xF6"
     "chstens 128 sind erlaubt. Abhilfe: ihn in der config.ini k\xFCrzen (Abschnitt [%3]).",
     "TIA Portal rejects the name %1: it has %2 characters, at most 128 are allowed. Fix: "
     "shorten it in config.ini (section [%3])."},
    {9931,
     "TIA Portal lehnt den Bausteinnamen \"%1\" ab: er hat 1 bis 125 Zeichen ohne \". Abhilfe: "
     "einen anderen Namen angeben (/NAME= oder die allgemeine Seite).",
     "TIA Portal rejects the block name \"%1\": it has 1 to 125 characters without \". Fix: "
     "give another name (/NAME= or the general page)."},
    {9932,
     "der Baustein ist %1 Bytes lang; ein Datenbaustein mit Standardzugriff nimmt auf S7-1200 und "
     "S7-1500 h\xF6"
     "chstens 65536. Abhilfe: den Tabellen weniger Datens\xE4tze geben (/CAMS=, /DEADTIMES=, "
     "/ATCAMS=, /LOGIC=, /DIROUTPUTS= oder die Anzahlen im Fenster).",
     "the block is %1 bytes long; a data block with standard access takes at most 65536 on "
     "S7-1200 and S7-1500. Fix: give the tables fewer records (/CAMS=, /DEADTIMES=, /ATCAMS=, "
     "/LOGIC=, /DIROUTPUTS= or the counts in the window)."},
    {9960, "%1, Zeile %2: Der Baustein kann nicht gelesen werden: %3.",
     "%1, line %2: the block cannot be read: %3."},
    {9961, "er beginnt nicht mit DATA_BLOCK", "it does not begin with DATA_BLOCK"},
    {9962, "ihm fehlt die Deklaration (STRUCT ... END_STRUCT ;)",
     "its declaration (STRUCT ... END_STRUCT ;) is missing"},
    {9963, "seine Deklaration endet nicht (END_STRUCT ; fehlt)",
     "its declaration does not end (END_STRUCT ; is missing)"},
    {9964, "BEGIN fehlt nach der Deklaration", "BEGIN is missing after the declaration"},
    {9965, "END_DATA_BLOCK fehlt", "END_DATA_BLOCK is missing"},
    {9966, "%1 ist nicht deklariert", "%1 is not declared"},
    {9967, "%1 hat mehr als zwei Indizes", "%1 has more than two indices"},
    {9968,
     "Die Datei %1 hat %2 Bytes; eine Bausteinquelle hat h\xF6"
     "chstens %3.",
     "The file %1 has %2 bytes; a block source has at most %3."},
    {9970, "Nocke", "cam"},
    {9971, "Totzeit", "dead time"},
    {9972, "Winkel-Zeit-Nocke", "angle-time cam"},
    {9973, "Logiksatz", "logic record"},
    {9974, "Ausgang", "output"},
    {9975, "Satz", "record"},
    {9976, "%1, %2 %3: %4", "%1, %2 %3: %4"},
    {9977, "%1, %2 %3 (Programm %4, Ausgang %5): %6", "%1, %2 %3 (program %4, output %5): %6"},
    {9978, "%1, %2 %3: hinzugef\xFCgt", "%1, %2 %3: added"},
    {9979, "%1 bis %2", "%1 to %2"},
    {9980, "%1, %2 %3: entfernt", "%1, %2 %3: removed"},
    {9981, "Deklaration: %1 hinzugef\xFCgt (%2)", "Declaration: %1 added (%2)"},
    {9982, "Deklaration: %1 entfernt (%2)", "Declaration: %1 removed (%2)"},
    {9983, "Deklaration: %1 %2 -> %3", "Declaration: %1 %2 -> %3"},
    {9984, "Offset-Tabelle, %1: %2", "Offset table, %1: %2"},
    {9985, "Kopf: %1", "Header: %1"},
    {9986, "%1: %2", "%1: %2"},
    {9987, "%1 enth\xE4lt denselben Baustein (equal).", "%1 holds the same block (equal)."},
    {9988,
     "%1 unterscheidet sich vom neuen Baustein: %2 Werte \xE4"
     "ndern sich.",
     "%1 differs from the new block: %2 values change."},
    {9989,
     "/COMPARE= und /RECOVER= k\xF6"
     "nnen nicht zusammen angegeben werden.",
     "/COMPARE= and /RECOVER= cannot be given together."},
    {9990,
     "%1 geschrieben: %2 Nockenzeilen; %3 leere S\xE4tze ausgelassen. Zur\xFC"
     "ck mit: %4",
     "%1 written: %2 cam rows; %3 records that hold nothing left out. Give it back with: %4"},
    {9991, "Der Baustein %1 passt nicht zur Konfiguration: %2. Es wurde nichts geschrieben.",
     "The block %1 does not match the configuration: %2. Nothing was written."},
    {9992, "%1 steht im Baustein, aber nicht in der Konfiguration",
     "%1 is in the block but not in the configuration"},
    {9993, "%1 steht in der Konfiguration, aber nicht im Baustein",
     "%1 is in the configuration but not in the block"},
    {9994, "%1 ist im Baustein %2, in der Konfiguration %3",
     "%1 is %2 in the block but %3 in the configuration"},
    {9995, "Die Nockendatei gibt nicht jeden Wert von %1 wieder (Baustein -> Nockendatei): %2",
     "The cam file does not give back every value of %1 (block -> cam file): %2"},
    {9996, "/RECOVER=: ohne /O= wird die Nockendatei neben den Baustein geschrieben (%1).",
     "/RECOVER=: without /O= the cam file is written beside the block (%1)."},
    {9997, "%1 unterscheidet sich vom neuen Baustein: %2 Wert \xE4ndert sich.",
     "%1 differs from the new block: %2 value changes."},
    {10101, nullptr, "Data import from "},
    {10102, nullptr, " successfully"},
    {92012,
     "Bestimmen Sie, ob und wie viel Speicher f\xFCr Totzeiten im Datenbaustein reserviert werden "
     "soll.",
     "Enter how much memory is to be reserved for dead times in the data block."},
    {92013,
     "Bestimmen Sie, wie viel Speicher f\xFCr Winkel-Zeit-Nocken im Datenbaustein reserviert "
     "werden soll.",
     "Enter how much memory is to be reserved for angle-time cams in the data block."},
};

// Runs at compile time over the whole table. A pair out of order, or a repeated number, makes it
// return false, and the static_assert below then stops the build.
constexpr bool SortedByNumber() {
  for (std::size_t i = 1; i < std::size(kCatalogue); ++i) {
    // Uses >= so that a duplicate fails too. Example: two entries numbered 1503 give 1503 >= 1503,
    // and the function returns false.
    if (kCatalogue[i - 1].Number >= kCatalogue[i].Number)
      return false;
  }
  return true;
}
// Without this check, a misplaced entry would not fail loudly; lower_bound would simply never find
// it, and its text would silently be empty.
static_assert(SortedByNumber(), "kCatalogue must be sorted by number, each number once");
}  // namespace

// Only a name whose UpperCase form is DEUTSCH selects German ('D'). Any other name, including an
// empty one, selects English ('E'), so English is the fallback for every language the catalogue
// lacks.
LangRessource::LangRessource(std::string_view name)
    : LangCode(UpperCase(name) == "DEUTSCH" ? 'D' : 'E') {}

// Static and given the code explicitly, so a text can be looked up without building a resource.
const char* LangRessource::TextIn(char langCode, std::int32_t number) {
  const auto entry =
      std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), number,
                       [](const CatalogueEntry& e, std::int32_t n) { return e.Number < n; });
  // lower_bound gives the first entry not below number; the end, or an entry with a larger number,
  // both mean there is no such text. Example: 1505 falls between 1504 and 1510, the search stops
  // on 1510, and the mismatch yields nullptr.
  if (entry == std::end(kCatalogue) || entry->Number != number)
    return nullptr;
  // A known number can still yield nullptr: German is null for entries such as 1100, and any code
  // other than 'D' or 'E' gets no text at all.
  return langCode == 'D' ? entry->German : langCode == 'E' ? entry->English : nullptr;
}

void LangRessource::GetText(std::int32_t number, std::string& text) const {
  // text is assigned only when a string is found. On an unknown number, or a null German text, the
  // caller's previous contents stay, so a caller can pre-fill a fallback.
  if (const char* found = TextIn(LangCode, number))
    text = found;
}

std::string LangRessource::Text(std::int32_t number) const {
  // Starts empty, so a number without text in this language gives an empty string, as Text(1100)
  // does for a German resource.
  std::string text;
  GetText(number, text);
  return text;
}

std::string LangRessource::Format(std::int32_t number,
                                  const std::vector<std::string>& arguments) const {
  // An unknown number hands FormatText an empty text with the arguments, rather than failing.
  return FormatText(Text(number), arguments);
}

std::string LangRessource::Reason(int errorCode) const {
  // Pairs each error code with the number of its wording. The two LangRessource constants sit in
  // the same int space as the errno values, and the scan takes the first match.
  static constexpr std::pair<int, std::int32_t> kReasons[] = {
      {ENOENT, 9620}, {EACCES, 9621}, {EISDIR, 9622}, {ENOTDIR, 9623},         {ENOSPC, 9624},
      {EROFS, 9625},  {EPERM, 9626},  {ENOMEM, 9627}, {kNotRegularFile, 9628}, {ENAMETOOLONG, 9629},
      {EFBIG, 9630},  {ELOOP, 9632},  {EIO, 9633},    {kFileInUse, 9634},      {EEXIST, 9635},
#ifdef EDQUOT  // not in Windows' C library
      {EDQUOT, 9631},
#endif
  };

  // Linear scan, since the table is short and not ordered by code. Example: ENOENT returns
  // Text(9620), which is "No such file or directory" in English.
  for (const auto& [code, number] : kReasons) {
    if (code == errorCode)
      return Text(number);
  }
  // Any code not listed, EINVAL for one, falls to 9636 with the code in decimal as its only
  // argument.
  return Format(9636, {std::to_string(errorCode)});
}

// Every catalogue number, ascending as the static_assert guarantees, including numbers whose
// German text is null.
std::vector<std::int32_t> LangRessource::Numbers() {
  std::vector<std::int32_t> numbers;
  for (const CatalogueEntry& entry : kCatalogue)
    numbers.push_back(entry.Number);
  return numbers;
}

}  // namespace korvane
