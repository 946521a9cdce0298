/*
 * Parses the program's arguments into ProgramState in two passes. Scan runs before the
 * configuration is found and learns only help, version, batch mode and the /CONFIG= path.
 * ProcessCommandLine runs after the configuration is loaded: it fills the block texts, paths,
 * count texts, flags and source form, and imports each cam file as it comes. Split, KeyOf and
 * IsFlag share one grammar in which the first character of a key is skipped, whatever it is.
 * ConvertText turns text values into Windows-1252 before they reach the block, and CountKeyFault
 * checks the stored count texts later.
 */
#include "startup/CommandLine.h"

#include "platform/Cp1252.h"
#include "platform/MessageText.h"
#include "platform/SystemText.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"

namespace korvane {

namespace {
// Catalogue message numbers passed to the language's Format: one for an unknown /FORMAT= value,
// one for a /FORMAT= that the /O= file's ending contradicts.
constexpr std::int32_t kUnknownFormat = 9922;
constexpr std::int32_t kFormatContradiction = 9923;

// The key after its prefix character. The prefix is one character of the system's
// encoding, which may take several bytes (a section sign in UTF-8), or one byte that is not
// valid text in it.
std::string KeyOf(std::string_view keyPart) {
  // Decoding first makes the skipped prefix one code point, however many bytes it has. Each
  // remaining code point is mapped to a Windows-1252 byte and passed through UpperChar; a code
  // point the code page lacks becomes '?', so such a key matches no known name. Example: "-db-nr"
  // gives "DB-NR"; an empty or one-character key part gives an empty key.
  const std::u32string decoded = DecodeSystemText(keyPart);
  std::string key;
  for (std::size_t i = 1; i < decoded.size(); ++i)
    key.push_back(UpperChar(Cp1252Byte(decoded[i]).value_or('?')));
  return key;
}

// ConvertText receives only a language code, so a fresh catalogue is set to it here; the raw value
// goes through SystemTextInMessage before it is shown.
std::string NotConvertibleMessage(char language, std::string_view key, std::string_view value) {
  LangRessource catalogue;
  catalogue.LangCode = language;
  return catalogue.Format(9650, {std::string(key), SystemTextInMessage(value)});
}

// The form an output file's ending asks for, if any.
std::optional<SourceForm> FormOfFile(std::string_view path) {
  // The ending is compared on an upper-cased copy, so "out.Db" chooses the TIA form. Any other
  // ending, or none, leaves the choice to /FORMAT= or the state's default.
  const std::string upper = UpperCase(path);
  // The size test keeps substr from being given a start past the end when the path is shorter than
  // the ending.
  const auto endsWith = [&upper](std::string_view ending) {
    return upper.size() >= ending.size() &&
           std::string_view(upper).substr(upper.size() - ending.size()) == ending;
  };
  if (endsWith(".DB"))
    return SourceForm::kTia;
  if (endsWith(".AWL"))
    return SourceForm::kStl;
  return std::nullopt;
}

std::string_view FormName(SourceForm form) {
  return form == SourceForm::kTia ? "TIA" : "STL";
}

// ProcessCommandLine passes over these, as it does --version, without reporting them as unknown.
bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}
}  // namespace

CommandLine::Parameter CommandLine::Split(std::string_view argument) {
  Parameter parameter;
  // Only the first "=" splits, so "/O=a=b.awl" gives the key "O" and the value "a=b.awl". Without
  // "=", the result has no value and an empty key, which is why callers test HasValue before the
  // key.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    return parameter;
  parameter.HasValue = true;
  // The first character is the prefix, whatever it is.
  parameter.Key = KeyOf(argument.substr(0, equals));
  parameter.Value = std::string(argument.substr(equals + 1));
  return parameter;
}

bool CommandLine::IsCamFile(std::string_view argument) {
  // ".CSV" may stand anywhere, not only at the end, so "rows.csv.txt" is also taken as a cam file.
  return argument.find('=') == std::string_view::npos &&
         UpperCase(argument).find(".CSV") != std::string::npos;
}

bool CommandLine::IsFlag(std::string_view argument, std::string_view flag) {
  // The whole argument is the key part, so "/check", "-CHECK" and even "xcheck" match "CHECK",
  // while "/CHECK=1" does not.
  return argument.find('=') == std::string_view::npos && KeyOf(argument) == flag;
}

std::optional<std::string> CommandLine::ConvertText(std::string_view key, std::string_view value,
                                                    char language, std::string& message) {
  std::string text;
  text.reserve(value.size());
  for (const char32_t cp : DecodeSystemText(value)) {
    // Bytes that are not valid text in the system's encoding are taken as they are: most
    // likely they are Windows-1252 already.
    if (cp >= kEscapedByte && cp <= kEscapedByte + 0xFF) {
      // Subtracting the offset gives back the original byte, 0x00 to 0xFF, which is kept
      // unchanged.
      text.push_back(static_cast<char>(cp - kEscapedByte));
      continue;
    }
    // A valid code point is kept only if Windows-1252 has it. The first one that it lacks ends the
    // whole value with the message, and the partly built text is dropped.
    const std::optional<char> byte = Cp1252Byte(cp);
    if (!byte) {
      message = NotConvertibleMessage(language, key, value);
      return std::nullopt;
    }
    text.push_back(*byte);
  }
  return text;
}

CommandLine::PreScan CommandLine::Scan(const std::vector<std::string>& arguments) {
  // Nothing is reported here; errors wait for ProcessCommandLine. Help and version count wherever
  // they stand in the list, and a later /CONFIG= overrides an earlier one.
  PreScan scan;
  for (const std::string& argument : arguments) {
    if (IsHelp(argument))
      scan.Help = true;
    if (argument == "--version")
      scan.Version = true;
    if (IsFlag(argument, "CHECK"))
      scan.Batch = true;
    const Parameter parameter = Split(argument);
    if (!parameter.HasValue)
      continue;
    // These keys mark a batch run even with an empty value. An empty /O= therefore still goes the
    // console way, and ProcessCommandLine then ends the program with its message.
    if (parameter.Key == "O" || parameter.Key == "COMPARE" || parameter.Key == "RECOVER")
      scan.Batch = true;
    if (parameter.Key == "CONFIG")
      scan.ConfigFile = parameter.Value;
  }
  return scan;
}

CommandLine::Outcome CommandLine::ProcessCommandLine(ProgramState& state,
                                                     const std::vector<std::string>& arguments,
                                                     UserDialogs& dialogs) {
  // The flag is reset here and set only by a non-empty /O=, /COMPARE=, /RECOVER= or /CHECK.
  // Unknown arguments and failed cam files are only remembered, so every argument is still
  // processed and reported before the decision at the end.
  state.BatchMode = false;
  bool camFileFailed = false;
  bool unknownArgument = false;
  std::optional<SourceForm> format;
  for (const std::string& argument : arguments) {
    const Parameter parameter = Split(argument);
    if (parameter.HasValue) {
      const std::string& key = parameter.Key;
      // The block's texts are Windows-1252; paths keep the system's bytes.
      std::string* text = nullptr;
      std::optional<std::string>* countText = nullptr;
      // Text keys point at the field they fill, and count keys at their optional text. Both are
      // converted and stored after this chain, so a later repeat of a key overwrites an earlier
      // one.
      if (key == "VERSION") {
        text = &state.DBVersion;
      } else if (key == "NAME") {
        text = &state.DBName;
      } else if (key == "DB-NR") {
        text = &state.DBNumber;
      } else if (key == "O") {
        // An empty /O= ends the program at once with its message, before any later argument is
        // looked at.
        if (parameter.Value.empty()) {
          dialogs.Information(state.Language.Text(9001));
          return Outcome::EndProgram;
        }
        state.OutputFileName = parameter.Value;
        state.BatchMode = true;
      } else if (key == "COMPARE" || key == "RECOVER") {
        // A path: the system's bytes, as /O= keeps them.
        (key == "COMPARE" ? state.CompareFileName : state.RecoverFileName) = parameter.Value;
        state.BatchMode = true;
      } else if (key == "FORMAT") {
        // The value is compared in any letter case, and a repeated /FORMAT= overwrites the earlier
        // choice.
        const std::string value = UpperCase(parameter.Value);
        if (value == "TIA" || value == "STL") {
          format = value == "TIA" ? SourceForm::kTia : SourceForm::kStl;
        } else {
          // As an unknown key: a batch run ends, the window opens after the message.
          dialogs.Error(
              state.Language.Format(kUnknownFormat, {SystemTextInMessage(parameter.Value)}));
          unknownArgument = true;
        }
      } else if (key == "CAMS") {
        countText = &state.CamsKey;
      } else if (key == "DEADTIMES") {
        countText = &state.DeadTimesKey;
      } else if (key == "ATCAMS") {
        countText = &state.AngleTimeCamsKey;
      } else if (key == "LOGIC") {
        countText = &state.LogicKey;
      } else if (key == "DIROUTPUTS") {
        countText = &state.DirectionOutputsKey;
      } else if (key != "CONFIG") {
        // A mistyped key or a cam file named with "=" would otherwise be lost unseen.
        dialogs.Error(state.Language.Format(9420, {SystemTextInMessage(argument)}));
        unknownArgument = true;
      }
      // Paths and the format are stored unconverted. Only these values go into the block's lines,
      // so only they must be Windows-1252 without control characters.
      if (text != nullptr || countText != nullptr) {
        std::string message;
        std::optional<std::string> converted =
            ConvertText(key, parameter.Value, state.Language.LangCode, message);
        if (!converted) {
          dialogs.Error(message);
          return Outcome::EndProgram;
        }
        // A line end or other control character would break the block's lines.
        if (const std::size_t at = ControlCharacterAt(*converted); at != std::string::npos) {
          dialogs.Error(state.Language.Format(
              9422, {key, std::to_string(static_cast<unsigned char>((*converted)[at]))}));
          return Outcome::EndProgram;
        }
        // A count text is stored however it reads, so "abc" is kept here and refused only later by
        // CountKeyFault.
        if (text != nullptr)
          *text = std::move(*converted);
        else
          *countText = std::move(converted);
      }
    } else if (IsFlag(argument, "CHECK")) {
      state.CheckOnly = true;
      state.BatchMode = true;
    } else if (IsFlag(argument, "STRICT")) {
      state.Strict = true;
    } else if (IsCamFile(argument)) {
      // Each cam file is imported in argument order as soon as it is met. Its failure has already
      // been shown and matters only for a batch run, at the end.
      if (!ImportCamFileArgument(state, argument, dialogs))
        camFileFailed = true;
    } else if (!IsHelp(argument) && argument != "--version") {
      dialogs.Error(state.Language.Format(9420, {SystemTextInMessage(argument)}));
      unknownArgument = true;
    }
  }
  // A batch run stops on any unknown argument only after all of them were reported; a window run
  // shows the messages and carries on.
  if (state.BatchMode && unknownArgument)
    return Outcome::EndProgram;
  // The file's ending chooses the form when /FORMAT= does not; the two never disagree.
  const std::optional<SourceForm> byFile =
      state.OutputFileName.empty() ? std::nullopt : FormOfFile(state.OutputFileName);
  // Example: /FORMAT=STL with /O=plant.db contradicts and ends the program. /FORMAT=TIA with
  // /O=plant.txt is accepted, because .txt chooses nothing.
  if (format && byFile && *format != *byFile) {
    dialogs.Error(state.Language.Format(
        kFormatContradiction,
        {std::string("/FORMAT=") + std::string(FormName(*format)),
         SystemTextInMessage(state.OutputFileName), std::string(FormName(*byFile))}));
    return Outcome::EndProgram;
  }
  if (format)
    state.Form = *format;
  else if (byFile)
    state.Form = *byFile;
  // Records whether the command line set the form; when it did not, Form keeps its default and the
  // window's own choice stands.
  state.FormChosen = format.has_value() || byFile.has_value();
  // A block written without the data of a file named for it would hide the loss from a
  // build script; the window shows the message and goes on.
  if (state.BatchMode && camFileFailed)
    return Outcome::CamFileFailed;
  return Outcome::Continue;
}

std::size_t CommandLine::ControlCharacterAt(std::string_view text) {
  // Bytes are read as unsigned, so Windows-1252 characters from 0x80 up are not taken for negative
  // values below 0x20. Only 0x00 to 0x1F and 0x7F count.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F)
      return i;
  }
  return std::string_view::npos;
}

std::optional<std::string> CommandLine::CountKeyFault(const ProgramState& state) {
  // The five count keys in the order they are checked. Only the first faulty one is reported, with
  // its key name, its text and the limit.
  const std::pair<const char*, const std::optional<std::string>*> keys[] = {
      {"CAMS", &state.CamsKey},
      {"DEADTIMES", &state.DeadTimesKey},
      {"ATCAMS", &state.AngleTimeCamsKey},
      {"LOGIC", &state.LogicKey},
      {"DIROUTPUTS", &state.DirectionOutputsKey}};
  for (const auto& [key, value] : keys) {
    if (!value->has_value())
      continue;
    // Decimal digits only: a hexadecimal or signed text would wrap or offset the sizes.
    const std::string& text = **value;
    // At most ten digits keeps std::stoll from overflowing. Empty texts, longer texts, signs,
    // spaces and hexadecimal all fail. Example: "2147483648" has ten digits but exceeds kMaxCount
    // and is refused, while "007" passes as 7.
    const bool digits = !text.empty() && text.size() <= 10 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoll(text) <= kMaxCount)
      continue;
    return state.Language.Format(9421, {key, text, std::to_string(kMaxCount)});
  }
  return std::nullopt;
}

namespace {
// The German --help; its keys are those of the English text.
std::string GermanUsageText() {
  // Bytes above 0x7F are Windows-1252, and Run converts them for output. The literal is split
  // wherever a hexadecimal escape would otherwise swallow the next letter as another hex digit.
  return "Aufruf: korvane [SCHL\xDCSSEL=WERT ...] [NOCKENDATEI.csv ...]\n"
         "\n"
         "Schreibt die Quelle eines S7-Datenbausteins aus config.ini und Nockendateien:\n"
         "STL f\xFCr STEP 7 / S7-300/400 (.awl) oder die Quelle, aus der TIA Portal\n"
         "Bausteine f\xFCr S7-1200/1500 erzeugt (.db, Standardzugriff).\n"
         "Ohne /O= \xF6"
         "ffnet sich das Fenster mit den Werten vorbelegt; mit /O= wird der\n"
         "Baustein sofort geschrieben (Stapellauf), und das Programm endet.\n"
         "\n"
         "Schl\xFCssel (das erste Zeichen ist ein Pr\xE4"
         "fix wie / oder -; Gro\xDF- und\n"
         "Kleinschreibung beliebig):\n"
         "  /O=FILE          den Datenbaustein in FILE schreiben und enden (Stapellauf);\n"
         "                   ein Name auf .db schreibt die TIA-Portal-Form, .awl die STL\n"
         "  /FORMAT=TIA      die Quelle f\xFCr TIA Portal schreiben (S7-1200/1500, .db)\n"
         "  /FORMAT=STL      die STL-Quelle f\xFCr STEP 7 schreiben (S7-300/400, .awl;\n"
         "                   Vorgabe)\n"
         "  /DB-NR=N         Nummer des Datenbausteins, wie angegeben (Vorgabe 01); die\n"
         "                   TIA-Form hat keine: sie wird nach dem Import in TIA Portal\n"
         "                   eingestellt\n"
         "  /NAME=TEXT       Name des Bausteins (Vorgabe OhneName)\n"
         "  /VERSION=X.Y     Version des Bausteins, wie angegeben (Vorgabe 1.00)\n"
         "  /CONFIG=FILE     diese config.ini verwenden, statt eine zu suchen\n"
         "  /CAMS=N          Anzahl der Winkel-Winkel-Nocken (Vorgabe: die Zeilen der\n"
         "                   Nockendateien)\n"
         "  /DEADTIMES=N     Anzahl der Totzeiten\n"
         "  /ATCAMS=N        Anzahl der Winkel-Zeit-Nocken\n"
         "  /LOGIC=N         Anzahl der Logik-Datens\xE4tze\n"
         "  /DIROUTPUTS=N    letzter Ausgang mit Richtungsnocken\n"
         "  /COMPARE=OLD.awl den neuen Baustein mit OLD.awl vergleichen und die\n"
         "                   \xC4nderungen nach Tabelle und Satz ausgeben; schreibt nur mit\n"
         "                   /O= etwas; Exit-Code 0 bei Gleichheit, 4 bei Unterschieden\n"
         "  /RECOVER=B.awl   eine Nockendatei schreiben (B.csv daneben, /O=FILE.csv oder\n"
         "                   /O=DIR/), die mit derselben Konfiguration und denselben\n"
         "                   Anzahlen die Werte der S\xE4tze wiedergibt; die anzugebenden\n"
         "                   Anzahlen werden ausgegeben\n"
         "  /CHECK           den Datenbaustein gegen die Regeln von S7 pr\xFC"
         "fen und nichts\n"
         "                   schreiben (mit oder ohne /O=)\n"
         "  /STRICT          mit /O=: keinen Datenbaustein schreiben, vor dem die\n"
         "                   S7-Pr\xFC"
         "fung warnt, noch einen aus Nockendateien mit\n"
         "                   \xFC"
         "bersprungenen Zeilen, Zeilen ohne Platz im Baustein,\n"
         "                   Spalten, deren Werte den Baustein nicht erreichen, oder\n"
         "                   einem offenen Kommentar; eine vorhandene Datei bleibt, wie\n"
         "                   sie war\n"
         "  FILE.csv         eine zu importierende Nockendatei (jedes Argument ohne \"=\",\n"
         "                   das .CSV enth\xE4lt)\n"
         "  --help, /?       diesen Text zeigen (auch -h)\n"
         "  --version        die Version zeigen\n"
         "\n"
         "Jede Erzeugung wird gegen die Regeln von S7 gepr\xFC"
         "ft; jeder Befund ist eine\n"
         "Warnung auf der Standardfehlerausgabe (Zeile, Tabelle und Feld, was S7 tut,\n"
         "die Abhilfe). Jede Zeile einer Nockendatei wird importiert oder ist eine\n"
         "\xDC"
         "berschrift, ein Kommentar, leer oder gemeldet; eine Datei mit \xFC"
         "bersprungenen\n"
         "Zeilen ergibt eine Zusammenfassung auf der Standardfehlerausgabe, und der\n"
         "geschriebene Baustein wird gegen die importierten Zeilen nach Wert\n"
         "zur\xFC"
         "ckgelesen. Zeilen \xFC"
         "ber einer Anzahl (/CAMS=2 bei drei gelesenen Zeilen)\n"
         "werden auf der Standardfehlerausgabe genannt, ebenso Spalten, deren Werte\n"
         "keinen Satz erreichen: kein Element mit dem Namen der Spalte, ein BOOL-Element\n"
         "oder ein Element, dessen Wert config.ini mit := setzt (der gewinnt). Eine\n"
         "Nockenzeile ist eine Zeile aus Zellen, an Kommas getrennt: Zahlen nur aus\n"
         "Ziffern, W\xF6rter aus Buchstaben und Unterstrichen in beliebiger Schreibung;\n"
         "eine \xDC"
         "berschriftszeile hat nach ihrem Schl\xFCsselwort nur W\xF6rter; leere\n"
         "LOGIC-Felder gelten als nicht angegeben; Zellen nach dem letzten Feld einer\n"
         "Zeile werden \xFC"
         "bergangen und genannt.\n"
         "\n"
         "Die Texte folgen der Sprache, die mit den Flaggen des Fensters gew\xE4hlt wurde,\n"
         "sonst LANGUAGE= der Konfiguration, sonst der Sprache des Systems.\n"
         "\n"
         "Exit-Codes: 0 Erfolg oder Fenster geschlossen (auch mit Warnungen); 1 der\n"
         "Datenbaustein konnte nicht geschrieben werden; 2 die Konfiguration konnte\n"
         "nicht geladen werden, /O= ohne Dateinamen, ein unbekanntes Argument, ein\n"
         "unbekanntes /FORMAT= oder eines, dem die Endung der /O=-Datei widerspricht,\n"
         "eine falsche Anzahl oder ein Steuerzeichen im Wert eines Schl\xFCssels, oder kein\n"
         "Fenster konnte ge\xF6"
         "ffnet werden; 3 mit /CHECK oder /STRICT: die S7-Pr\xFC"
         "fung\n"
         "fand Probleme, oder die Nockendateien hatten \xFC"
         "bersprungene Zeilen, Zeilen\n"
         "ohne Platz im Baustein, Spalten, deren Werte den Baustein nicht erreichen,\n"
         "oder einen offenen Kommentar; 4 /COMPARE= fand Unterschiede, oder /RECOVER=\n"
         "schrieb eine Nockendatei, die nicht jeden Wert des Bausteins wiedergibt.\n";
}
}  // namespace

std::string CommandLine::UsageText(char langCode) {
  // Only 'D' selects German; every other code, including the default 'E', gets the English text.
  // That text is plain ASCII and so also valid Windows-1252.
  if (langCode == 'D')
    return GermanUsageText();
  // A raw literal keeps the layout exactly as written; its keys and exit codes describe what
  // ProcessCommandLine and the batch run do.
  return R"(Usage: korvane [KEY=VALUE ...] [CAMFILE.csv ...]

Writes the source of an S7 data block from config.ini and cam files: STL for
STEP 7 / S7-300/400 (.awl) or the source TIA Portal generates blocks from for
S7-1200/1500 (.db, standard access).
Without /O= the window opens with the values preset; with /O= the block is
written at once (batch run) and the program ends.

Keys (the first character is a prefix such as / or -; keys in any letter case):
  /O=FILE          write the data block to FILE and end (batch run); a name
                   ending in .db writes the TIA Portal form, .awl the STL form
  /FORMAT=TIA      write the source for TIA Portal (S7-1200/1500, .db)
  /FORMAT=STL      write the STL source for STEP 7 (S7-300/400, .awl; default)
  /DB-NR=N         data block number, written as given (default 01); the TIA
                   form has none: set it in TIA Portal after the import
  /NAME=TEXT       block name (default OhneName)
  /VERSION=X.Y     block version, written as given (default 1.00)
  /CONFIG=FILE     use this config.ini instead of searching for one
  /CAMS=N          number of angle-angle cams (default: rows in the cam files)
  /DEADTIMES=N     number of dead times
  /ATCAMS=N        number of angle-time cams
  /LOGIC=N         number of logic records
  /DIROUTPUTS=N    number of the last output with direction cams
  /COMPARE=OLD.awl compare the new block with OLD.awl and print what changes,
                   grouped by table and record; writes nothing unless /O= is
                   given too; exit code 0 when equal, 4 when they differ
  /RECOVER=B.awl   write a cam file (B.csv beside it, /O=FILE.csv or /O=DIR/)
                   that gives the block's record values back with the same
                   configuration and counts; the counts to give are printed
  /CHECK           check the data block against S7's rules and write nothing
                   (with or without /O=)
  /STRICT          with /O=: write no data block that the S7 check warns about,
                   nor one from cam files with skipped rows, rows the block has
                   no room for, columns whose values do not reach the block or
                   an unclosed comment; an existing file stays as it was
  FILE.csv         a cam file to import (any argument with .CSV and no "=")
  --help, /?       show this text (also -h)
  --version        show the version

Every generation is checked against S7's rules; each finding is a warning on
standard error (line, table and field, what S7 does, the fix). Every line of a
cam file is imported, a header, a comment, blank or reported; a file with
skipped rows gets one summary line on standard error, and the written block is
read back against the imported rows, by value. Rows beyond a count (/CAMS=2
with three rows read) are named on standard error, and so are columns whose
values reach no record: no member of the column's name, a BOOL member, or a
member whose value config.ini sets with := (which wins). A cam row is one line
of cells split at commas: numbers are digits only, words letters and
underscores in any letter case; a header row has only words after its keyword;
empty LOGIC fields are not given; cells after a row's last field are ignored
and named.

Texts follow the language chosen with the window's flags, else the
configuration's LANGUAGE=, else the system's language.

Exit codes: 0 success or window closed (also with warnings); 1 the data block
could not be written; 2 the configuration could not be loaded, /O= without a
file name, an unknown argument, an unknown /FORMAT= or one the /O= file's
ending contradicts, a bad count or a control character in a key's value, or no
window could be opened; 3 the S7 check found problems, or the cam files had
skipped rows, rows the block has no room for, columns whose values do not reach
the block or an unclosed comment, with /CHECK or /STRICT; 4 /COMPARE= found
differences, or /RECOVER= wrote a cam file that does not give back every value
of the block.
)";
}

}  // namespace korvane
