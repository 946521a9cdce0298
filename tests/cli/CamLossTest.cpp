// Cam data that used to be lost without a word, each case run as a user would: the real
// program, the example configuration (German), cam files in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";

struct LossCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  // "@" stands for the test's folder and a slash; /O=@out.awl is added unless given.
  std::vector<std::string> arguments;
  int exitCode;
  std::vector<std::string> errContains;
  std::vector<std::string> blockContains;  // empty and exitCode != 0: nothing written
  std::vector<std::string> blockLacks;
};

std::string At(const fs::path& folder, const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '@')
      out += folder.string() + "/";
    else
      out += c;
  }
  return out;
}

// Little-endian UTF-16 of an ASCII text, with or without its byte order mark.
std::string Utf16(const std::string& ascii, bool bom) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// The example configuration with its first occurrence of a text replaced.
std::string ConfigWith(const std::string& text, const std::string& replacement) {
  std::string config = test::ReadFile(kExamples + "/config.ini");
  config.replace(config.find(text), text.size(), replacement);
  return config;
}

// The example configuration with several texts replaced, each at its first occurrence.
std::string ConfigWithAll(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string config = test::ReadFile(kExamples + "/config.ini");
  for (const auto& [text, replacement] : changes)
    config.replace(config.find(text), text.size(), replacement);
  return config;
}

const std::string kTwelveOutputs = [] {
  std::string text;
  // Output 12 alone turns the other way, so its slot shows whose row it holds.
  for (int output = 1; output <= 12; ++output)
    text += "TurnDirectionInfo," + std::to_string(output) +
            (output == 12 ? ",positive\r\n" : ",negative\r\n");
  return text;
}();

const std::string kThreeCams =
    "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,300,400\r\nANGLEANGLECAM,0,3,500,600\r\n";

const LossCase kCases[] = {
    // 1. A last row cut short, or a file still being written.
    {"cut-row",
     {{"c.csv", "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,300"}},
     {"@c.csv"},
     0,
     {"c.csv: 1 Zeile importiert, 1 Zeile \xC3\xBC"
      "bersprungen (Zeile 2)",
      "c.csv, Zeile 2: Die Datei endet vor dem letzten Feld"},
     {"   Cam : ARRAY [ 1 .. 1 ] OF STRUCT\r\n", "CamsMT.Cam[1].Off := DW#16#C8;"},
     {"Cam[2]"}},
    {"cut-after-comma",
     {{"c.csv", "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,"}},
     {"@c.csv"},
     0,
     {"(Zeile 2)"},
     {"   Cam : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"},
     {"Cam[2]"}},
    // 2. Values beyond 2^31 and beyond the field's type.
    {"value-beyond-type",
     {{"c.csv", "ITC,0,5,7,99999999999\r\nITC,0,6,7,8\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld IdleT_Off: 99999999999 liegt au\xC3\x9F"
      "erhalb von 0..65535"},
     {"   DeadTime : ARRAY [ 1 .. 1 ] OF STRUCT\r\n", "DeadTimes.DeadTime[1].Output := B#16#6;"},
     {}},
    // The singleturn table [Cams] (WORD) is not in the block, so it bounds nothing.
    {"value-beyond-word",
     {{"c.csv", "ANGLEANGLECAM,0,1,2147483647,4294967295\r\n"}},
     {"@c.csv"},
     0,
     {},
     {"CamsMT.Cam[1].On := DW#16#7FFFFFFF;", "CamsMT.Cam[1].Off := DW#16#FFFFFFFF;"},
     {}},
    // 3. NUL bytes, UTF-16, a UTF-8 byte order mark, a file without rows.
    {"nul-byte",
     {{"c.csv", "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,3" + std::string(2, '\0') +
                    ",400\r\nANGLEANGLECAM,0,3,500,600\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv: 2 Zeilen importiert, 1 Zeile \xC3\xBC"
      "bersprungen (Zeile 2)",
      "NUL-Byte"},
     {"   Cam : ARRAY [ 1 .. 2 ] OF STRUCT\r\n", "CamsMT.Cam[2].Output := B#16#3;"},
     {}},
    {"utf16-with-bom",
     {{"c.csv", Utf16("ITC,0,5,12\r\n", true)}},
     {"@c.csv"},
     0,
     {},
     {"DeadTimes.DeadTime[1].IdleT_On := W#16#C;"},
     {}},
    {"utf16-without-bom",
     {{"c.csv", Utf16("ITC,0,5,12\r\n", false)}},
     {"@c.csv"},
     0,
     {"Keine Nockenzeilen in ", "NUL-Byte"},
     {},
     {"DeadTime[1]"}},
    {"utf8-bom",
     {{"c.csv", "\xEF\xBB\xBFITC,0,5,12\r\n"}},
     {"@c.csv"},
     0,
     {},
     {"DeadTimes.DeadTime[1].IdleT_On := W#16#C;"},
     {}},
    {"no-rows",
     {{"c.csv", "Nocken;Ausgang\r\n1;2\r\n"}},
     {"@c.csv"},
     0,
     {"Keine Nockenzeilen in "},
     {},
     {}},
    // 4. Direction tables sized from the highest output of all files, in any order.
    {"directions-a-then-b",
     {{"a.csv", kTwelveOutputs}, {"b.csv", "TurnDirectionInfo,1,negative\r\n"}},
     {"@a.csv", "@b.csv"},
     0,
     {},
     {"Direction_Cam_N : ARRAY [ 1 .. 12 ] OF", "Direction_Cam_N[12] := B#16#1;"},
     {}},
    {"directions-b-then-a",
     {{"a.csv", kTwelveOutputs}, {"b.csv", "TurnDirectionInfo,1,negative\r\n"}},
     {"@b.csv", "@a.csv"},
     0,
     {},
     {"Direction_Cam_N : ARRAY [ 1 .. 12 ] OF", "Direction_Cam_N[12] := B#16#1;"},
     {}},
    {"direction-last-output-zero",
     {{"d.csv", "TurnDirectionInfo,3,positive\r\nTurnDirectionInfo,0,positive\r\n"}},
     {"@d.csv"},
     0,
     {"Ausgang 0 liegt au\xC3\x9F"
      "erhalb von 1..32767"},
     {"Direction_Cam_N[3] := B#16#1;"},
     {}},
    // 5. LOGIC header rows are headers; a LOGIC row without numbers is reported.
    {"logic-header",
     {{"l.csv",
       "LOGIC,ProgNo,DestNo,DestType,OpNo1\r\nLOGIC,3,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,"
       "falling,1\r\nLOGIC,x\r\n"}},
     {"@l.csv"},
     0,
     {},
     {"   Record : ARRAY [ 1 .. 1 ] OF STRUCT\r\n", "Logic.Record[1].ProgNo := B#16#3;"},
     {"Record[2]"}},
    {"logic-without-numbers",
     {{"l.csv", "LOGIC,3,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\nLOGIC,,,\r\n"}},
     {"@l.csv"},
     0,
     {"(Zeile 2)"},
     {"   Record : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"},
     {"Record[2]"}},
    // 6. Direction words: the three known ones in any letter case, others reported.
    {"direction-words",
     {{"d.csv", "TurnDirectionInfo,1,Positive\r\nTurnDirectionInfo,2,sideways\r\n"}},
     {"@d.csv"},
     0,
     {"unbekannte Richtung 'sideways'"},
     {"Direction_Cam_N[1] := B#16#1;"},
     {}},
    // 7. Arguments that are neither a key nor a cam file.
    {"key-like-cam-file",
     {{"c.csv", "ITC,0,5,12\r\n"}},
     {"run=1/cams.csv"},
     2,
     {"\"run=1/cams.csv\" ist weder ein bekannter Schl\xC3\xBC"
      "ssel noch eine Nockendatei"},
     {},
     {}},
    {"txt-file",
     {{"cams.txt", "ITC,0,5,12\r\n"}},
     {"@cams.txt"},
     2,
     {"cams.txt\" ist weder ein bekannter Schl\xC3\xBC"
      "ssel noch eine Nockendatei"},
     {},
     {}},
    // 8. Counts beyond a table's bound, in hexadecimal or negative.
    {"hex-count", {}, {"/CAMS=$FFFFFFFF"}, 2, {"Schl\xC3\xBCssel /CAMS: '$FFFFFFFF'"}, {}, {}},
    {"negative-count",
     {},
     {"/DIROUTPUTS=-2000000000"},
     2,
     {"Schl\xC3\xBCssel /DIROUTPUTS: '-2000000000'"},
     {},
     {}},
    // 9. Control characters in header values.
    {"version-injection",
     {},
     {"/VERSION=1.0\r\nEND_DATA_BLOCK", "/STRICT"},
     2,
     {"Schl\xC3\xBCssel /VERSION: Der Wert enth\xC3\xA4lt ein Steuerzeichen (Byte 13)"},
     {},
     {}},
    {"number-injection", {}, {"/DB-NR=5\r\nX"}, 2, {"Schl\xC3\xBCssel /DB-NR"}, {}, {}},
    {"name-with-lf", {}, {"/NAME=A\nB"}, 2, {"Schl\xC3\xBCssel /NAME"}, {}, {}},
    {"config-value-with-control-character",
     {{"c.ini", ConfigWith("Off=WORD\r\n",
                           "Off=WORD:=1\x01"
                           "2\r\n")}},
     {"/CONFIG=@c.ini"},
     2,
     {"c.ini, Zeile 66, Abschnitt [Cams], Schl\xC3\xBCssel Off: Der Wert enth\xC3\xA4lt ein "
      "Steuerzeichen (Byte 1). Die Konfiguration wurde nicht geladen."},
     {},
     {}},
    // 10. The same file twice, by any spelling: said once, imported once.
    {"same-file-twice",
     {{"c.csv", "ITC,0,5,12\r\n"}},
     {"@c.csv", "@c.csv"},
     0,
     {"c.csv ist dieselbe Datei wie "},
     {"   DeadTime : ARRAY [ 1 .. 1 ] OF STRUCT\r\n", "DeadTimes.DeadTime[1].IdleT_On := W#16#C;"},
     {"DeadTime[2]"}},
    // /STRICT refuses a run with a skipped row or an unclosed comment.
    {"strict-skipped-row",
     {{"c.csv", "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,300"}},
     {"@c.csv", "/STRICT"},
     3,
     {"/STRICT: Die Nockendateien haben"},
     {},
     {}},
    {"strict-unclosed-comment",
     {{"c.csv", "ANGLEANGLECAM,0,1,100,200\r\n<! open\r\n"}},
     {"@c.csv", "/STRICT"},
     3,
     {"Zeile 2: Der Kommentar ist nicht geschlossen"},
     {},
     {}},
    // Rows beyond the slots the block has for their kind: named, refused by /STRICT.
    {"count-key-below-rows",
     {{"c.csv", kThreeCams}},
     {"@c.csv", "/CAMS=2"},
     0,
     {"c.csv: 1 ANGLEANGLECAM-Zeile steht nicht im Datenbaustein (Zeile 3); er hat nur Platz "
      "f\xC3\xBCr 2 davon."},
     {"   Cam : ARRAY [ 1 .. 2 ] OF STRUCT\r\n", "CamsMT.Cam[2].Off := DW#16#190;"},
     {"Cam[3]"}},
    {"strict-count-key-below-rows",
     {{"c.csv", kThreeCams}},
     {"@c.csv", "/CAMS=2", "/STRICT"},
     3,
     {"(Zeile 3)", "/STRICT: Nicht alle Nockenzeilen st\xC3\xBCnden im Datenbaustein"},
     {},
     {}},
    {"check-count-key-below-rows",
     {{"c.csv", kThreeCams}},
     {"@c.csv", "/CAMS=2", "/CHECK"},
     3,
     {"(Zeile 3)"},
     {},
     {}},
    {"count-of-zero",
     {{"c.csv", "ITC,0,5,12\r\nITC,0,6,13\r\n"}},
     {"@c.csv", "/DEADTIMES=0"},
     0,
     {"c.csv: 2 ITC-Zeilen stehen nicht im Datenbaustein (Zeilen 1, 2); seine Anzahl f\xC3\xBCr "
      "ITC-Zeilen ist 0."},
     {},
     {"IdleT_On"}},
    {"no-table-for-the-kind",
     {{"c.ini", ConfigWith("AngleTimeCams=11\r\n", "")}, {"c.csv", "ANGLETIMECAM,0,4,90,250\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv"},
     0,
     {"c.csv: 1 ANGLETIMECAM-Zeile steht nicht im Datenbaustein (Zeile 1); die Konfiguration hat "
      "keine Tabelle daf\xC3\xBCr."},
     {},
     {}},
    {"direction-outputs-beyond-the-count",
     {{"c.csv", kTwelveOutputs}},
     {"@c.csv", "/DIROUTPUTS=6"},
     0,
     {"c.csv: 6 TurnDirectionInfo-Zeilen stehen nicht im Datenbaustein (Zeilen 7, 8, 9, 10, 11, "
      "12); er hat nur Platz f\xC3\xBCr 6 davon."},
     {"Direction_Cam_N : ARRAY [ 1 .. 6 ] OF BYTE;"},
     {"Direction_Cam_N[7]"}},
    {"second-file-beyond-the-count",
     {{"a.csv", kThreeCams}, {"b.csv", kThreeCams}},
     {"@a.csv", "@b.csv", "/CAMS=4"},
     0,
     {"b.csv: 2 ANGLEANGLECAM-Zeilen stehen nicht im Datenbaustein (Zeilen 2, 3); er hat nur "
      "Platz f\xC3\xBCr 4 davon."},
     {"Cam[4].Off := DW#16#C8;"},
     {"Cam[5]", "a.csv: "}},

    // ---- The read-back: the block the generator wrote always passes; every imported column
    // ---- reaches its slot by value or is named; left-out rows name their real reason.
    {"readback-direction-array-named-otherwise",
     {{"c.ini", ConfigWith("Direction_Cam_N=ARRAY", "Flag3=ARRAY")},
      {"d.csv", "TurnDirectionInfo,1,positive\r\n"}},
     {"/CONFIG=@c.ini", "@d.csv"},
     0,
     {},
     {"Direction_Cam_N_Table.Flag3[1] := B#16#1;"},
     {}},
    {"readback-direction-table-with-a-further-member",
     {{"c.ini", ConfigWith("TurnDirectionInfo=BYTE", "TurnDirectionInfo=BYTE\r\nExtra=WORD")},
      {"d.csv", "TurnDirectionInfo,1,positive\r\n"}},
     {"/CONFIG=@c.ini", "@d.csv"},
     0,
     {},
     {"Direction_Cam_N[1] := B#16#1;\r\n   Direction_Cam_N_Table.Direction_Cam_N[1] := W#16#1;"},
     {}},
    {"readback-first-table-of-another-code-with-records",
     {{"c.ini", ConfigWithAll({{"CamsMT=7\r\n", ""},
                               {"Offsets=1\r\n", ""},
                               {"[Tables]\r\n", "[Tables]\r\nCamsMT=7\r\nOffsets=1\r\n"}})},
      {"c.csv", "ANGLEANGLECAM,0,1,100,200\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv"},
     0,
     {},
     {"CamsMT.Cam[1].Off := DW#16#C8;"},
     {}},
    {"readback-direction-section-in-upper-case",
     {{"c.ini", ConfigWith("[Direction_Cam_N_Table]", "[DIRECTION_CAM_N_TABLE]")},
      {"d.csv", "TurnDirectionInfo,1,positive\r\nTurnDirectionInfo,2,negative\r\n"}},
     {"/CONFIG=@c.ini", "@d.csv", "/STRICT"},
     0,
     {},
     {"DIRECTION_CAM_N_TABLE.Direction_Cam_N[2] := B#16#2;"},
     {"TurnDirectionInfo :="}},
    {"readback-dword-with-leading-zeros",
     {{"c.ini", ConfigWith("Cams=3\r\n", "")},
      {"c.csv", "ANGLEANGLECAM,0,1,000002147483648,0004294967295\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv"},
     0,
     {},
     {"CamsMT.Cam[1].On := DW#16#80000000;", "CamsMT.Cam[1].Off := DW#16#FFFFFFFF;"},
     {}},
    {"readback-reason-table-not-in-block",
     {{"c.ini", ConfigWith("CamsMT=7\r\n", "")}, {"c.csv", "ANGLEANGLECAM,0,1,100,200\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv", "/CAMS=3"},
     0,
     {"c.csv: 1 ANGLEANGLECAM-Zeile steht nicht im Datenbaustein (Zeile 1); ihre Tabelle Cams "
      "ist nicht im Datenbaustein."},
     {},
     {"Cam[1]"}},
    {"readback-columns-without-a-member",
     {{"c.ini", ConfigWith("On=DWORD\r\nOff=DWORD", "Ein=DWORD\r\nAus=DWORD")},
      {"c.csv", kThreeCams}},
     {"/CONFIG=@c.ini", "@c.csv"},
     0,
     {"c.csv: Die On-Werte von 3 ANGLEANGLECAM-Zeilen stehen nicht im Datenbaustein (Zeilen 1, "
      "2, 3): Die Tabelle CamsMT hat kein Element On.",
      "c.csv: Die Off-Werte von 3 ANGLEANGLECAM-Zeilen stehen nicht im Datenbaustein (Zeilen 1, "
      "2, 3): Die Tabelle CamsMT hat kein Element Off."},
     {"CamsMT.Cam[3].Output := B#16#3;"},
     {}},
    {"readback-check-columns-without-a-member",
     {{"c.ini", ConfigWith("On=DWORD\r\nOff=DWORD", "Ein=DWORD\r\nAus=DWORD")},
      {"c.csv", kThreeCams}},
     {"/CONFIG=@c.ini", "@c.csv", "/CHECK"},
     3,
     {"Die Tabelle CamsMT hat kein Element On."},
     {},
     {}},
    {"readback-strict-bool-member",
     {{"c.ini", ConfigWith("Output=BYTE\r\nOn=DWORD", "Output=BOOL\r\nOn=DWORD")},
      {"c.csv", "ANGLEANGLECAM,0,1,100,200\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv", "/STRICT"},
     3,
     {"c.csv: Der Output-Wert von 1 ANGLEANGLECAM-Zeile steht nicht im Datenbaustein (Zeile 1): "
      "Das Element Output der Tabelle CamsMT ist ein BOOL, der in einem Datensatz keinen Wert "
      "bekommt.",
      "/STRICT: Nicht alle Nockenwerte st\xC3\xBCnden im Datenbaustein; er wurde nicht "
      "geschrieben."},
     {},
     {}},
    {"readback-value-set-in-the-configuration",
     {{"c.ini", ConfigWith("IdleT_On=WORD", "IdleT_On=WORD:=7")},
      {"c.csv", "ITC,0,5,12,15\r\nITC,0,6,20\r\n"}},
     {"/CONFIG=@c.ini", "@c.csv"},
     0,
     {"c.csv: Die IdleT_On-Werte von 2 ITC-Zeilen stehen nicht im Datenbaustein (Zeilen 1, 2): "
      "Die Konfiguration setzt IdleT_On der Tabelle DeadTimes mit :=, und dieser Wert hat "
      "Vorrang."},
     {"DeadTimes.DeadTime[2].IdleT_On := W#16#7;", "DeadTimes.DeadTime[1].IdleT_Off := W#16#F;"},
     {}},
    // ---- end of the read-back's rows
};

// Two readings of every cam file: the census of its cells and the scanner's tokens agree,
// or the row is named (the example configuration is German).
const std::string kSound = "ANGLEANGLECAM,0,2,300,400\r\n";
const std::string kLogicRow = "LOGIC,3,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\n";
const LossCase kCellCases[] = {
    // Characters the scanner skipped inside a number: an en dash, a Unicode minus (UTF-8
    // bytes read as Windows-1252), a byte Windows-1252 lacks, a half.
    {"en-dash",
     {{"c.csv",
       "ANGLEANGLECAM,0,1,\x96"
       "100,200\r\n" +
           kSound}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld On: '\xE2\x80\x93"
      "100' ist keine Zahl"},
     {"CamsMT.Cam[1].Output := B#16#2;"},
     {"Cam[2]"}},
    {"unicode-minus",
     {{"c.csv",
       "ANGLEANGLECAM,0,1,\xE2\x88\x92"
       "100,200\r\n" +
           kSound}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld On:"},
     {"CamsMT.Cam[1].Output := B#16#2;"},
     {"Cam[2]"}},
    {"byte-cp1252-lacks",
     {{"c.csv",
       "ITC,0,5,1\x81"
       "2\r\nITC,0,6,13\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld IdleT_On:"},
     {"DeadTimes.DeadTime[1].Output := B#16#6;"},
     {"DeadTime[2]"}},
    {"half-sign",
     {{"c.csv", "ANGLEANGLECAM,0,1,90\xBD,200\r\n" + kSound}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld On: '90\xC2\xBD' ist keine Zahl"},
     {"CamsMT.Cam[1].Output := B#16#2;"},
     {"Cam[2]"}},
    // A LOGIC field left out shifts nothing; a row keyword inside a row leaves no record.
    {"logic-field-left-out",
     {{"l.csv", "LOGIC,0,1,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\n" + kLogicRow}},
     {"@l.csv"},
     0,
     {"l.csv, Zeile 1: Feld DestType: '3' ist keines der W\xC3\xB6rter I, /I, M, /M"},
     {"   Record : ARRAY [ 1 .. 1 ] OF STRUCT\r\n", "Logic.Record[1].ProgNo := B#16#3;"},
     {"Record[2]"}},
    {"logic-keyword-inside",
     {{"l.csv", "LOGIC,185,141,ITC,0,5,12\r\n" + kLogicRow}},
     {"@l.csv"},
     0,
     {"l.csv, Zeile 1: Die Zeile ist bei 'ITC' nicht lesbar"},
     {"Logic.Record[1].ProgNo := B#16#3;", "DeadTimes.DeadTime[1].IdleT_On := W#16#C;"},
     {"Record[2]", "B#16#B9"}},
    // Rows that mix words and numbers are data rows held to the grammar, not headers.
    {"itc-letter-o",
     {{"c.csv", "ITC,O,5,12,15\r\nITC,0,6,13\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv, Zeile 1: Feld ProgNo: 'O' ist keine Zahl"},
     {"DeadTimes.DeadTime[1].Output := B#16#6;"},
     {"DeadTime[2]"}},
    {"direction-letter-l",
     {{"d.csv", "TurnDirectionInfo,l,positive\r\nTurnDirectionInfo,2,negative\r\n"}},
     {"@d.csv"},
     0,
     {"d.csv, Zeile 1: Feld Output: 'l' ist keine Zahl"},
     {"Direction_Cam_N[2] := B#16#2;"},
     {}},
    {"logic-letter-o",
     {{"l.csv", "LOGIC,O,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\n" + kLogicRow}},
     {"@l.csv"},
     0,
     {"l.csv, Zeile 1: Feld ProgNo: 'O' ist keine Zahl"},
     {"Logic.Record[1].ProgNo := B#16#3;"},
     {"Record[2]"}},
    {"headers-stay-headers",
     {{"c.csv",
       "ANGLEANGLECAM,ProgNo,Output,On,Off\r\nITC,PROGRAM,OUTPUT,IDLE ON,IDLE OFF\r\n"
       "TurnDirectionInfo,Output,Direction\r\nLOGIC,ProgNo,DestNo,DestType\r\n" +
           kSound}},
     {"@c.csv", "/STRICT"},
     0,
     {},
     {"CamsMT.Cam[1].Output := B#16#2;"},
     {}},
    // LOGIC's words in any letter case; a word that is none of them is reported, never 0.
    {"logic-words-any-case",
     {{"l.csv", "logic,3,1,m,3,e,and,4,M,or/,5,s,,6,n,0,FALLING,1\r\n"}},
     {"@l.csv", "/STRICT"},
     0,
     {},
     {"Logic.Record[1].LogicFct2_3 := B#16#3;", "Logic.Record[1].OutputTrigger := B#16#1;"},
     {}},
    {"logic-unknown-word",
     {{"l.csv", "LOGIC,3,1,M,3,E,XOR,4,M,OR/,5,S,,6,N,0,falling,1\r\n" + kLogicRow}},
     {"@l.csv"},
     0,
     {"l.csv, Zeile 1: Feld LogicFct1_2: 'XOR' ist keines der W\xC3\xB6rter"},
     {"Logic.Record[1].LogicFct1_2 := B#16#2;"},
     {"Record[2]"}},
    // LOGIC fields left empty or absent are not given, at the end of the file too.
    {"logic-fields-not-given",
     {{"l.csv", "LOGIC,3,1,M,3,E,,,,,,,,,,,,\r\nLOGIC,4,2"}},
     {"@l.csv", "/STRICT"},
     0,
     {},
     {"Logic.Record[1].OpType1 := B#16#1;", "Logic.Record[2].DestNo := B#16#2;"},
     {}},
    // A row that a comment swallowed is named; /STRICT refuses.
    {"row-in-comment",
     {{"c.csv", "<! Programm 0 //>\r\nANGLEANGLECAM,0,1,100,200\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv: Zeile 2 sieht wie eine Nockenzeile aus, steht aber in dem Kommentar, der in "
      "Zeile 1 beginnt."},
     {},
     {"Cam[1]"}},
    {"strict-row-in-comment",
     {{"c.csv", "<! Programm 0 //>\r\nANGLEANGLECAM,0,1,100,200\r\n"}},
     {"@c.csv", "/STRICT"},
     3,
     {"Zeile 2 sieht wie eine Nockenzeile aus"},
     {},
     {}},
    // Cells past a complete row are ignored and named; /STRICT refuses.
    {"cells-past-the-row",
     {{"c.csv", "ANGLEANGLECAM,1,2,100,200,300\r\nANGLEANGLECAM,0,3,5,6,Beschreibung\r\n"}},
     {"@c.csv"},
     0,
     {"c.csv: Zellen nach dem letzten Feld einer Zeile wurden nicht beachtet (Zeilen 1, 2)."},
     {"CamsMT.Cam[1].Off := DW#16#C8;", "CamsMT.Cam[2].Output := B#16#3;"},
     {}},
    {"strict-cells-past-the-row",
     {{"c.csv", "ANGLEANGLECAM,1,2,100,200,300\r\n"}},
     {"@c.csv", "/STRICT"},
     3,
     {"(Zeile 1)"},
     {},
     {}},
    // The same file by another spelling, through a link, is imported once.
    {"same-file-other-spellings",
     {{"c.csv", "ITC,0,5,12\r\n"}, {"sub/keep", ""}, {"link.csv", "=>c.csv"}},
     {"@c.csv", "@./c.csv", "@sub/../c.csv", "@link.csv"},
     0,
     {"c.csv ist dieselbe Datei wie ", "link.csv ist dieselbe Datei wie "},
     {"   DeadTime : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"},
     {"DeadTime[2]"}},
    // A multiturn position above 65535 is not bounded by the singleturn table.
    {"multiturn-beyond-word",
     {{"c.csv", "ANGLEANGLECAM,0,2,70000,80000\r\n"}},
     {"@c.csv", "/STRICT"},
     0,
     {},
     {"CamsMT.Cam[1].On := DW#16#11170;", "CamsMT.Cam[1].Off := DW#16#13880;"},
     {}},
};

void PrintTo(const LossCase& c, std::ostream* out) {
  *out << c.name;
}

class CamLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(CamLossTest, IsCaughtAndNamed) {
  const LossCase& c = GetParam();
  test::TempDir dir;
  for (const auto& [name, bytes] : c.files) {
    fs::create_directories((dir.Path() / name).parent_path());
    // "=>target" makes a symbolic link.
    if (bytes.rfind("=>", 0) == 0)
      fs::create_symlink(bytes.substr(2), dir.Path() / name);
    else
      test::WriteFile(dir.Path() / name, bytes);
  }
  std::vector<std::string> arguments{kConfig};
  // A case's own configuration comes after the example's, and the last /CONFIG= wins.
  for (const std::string& argument : c.arguments)
    arguments.push_back(At(dir.Path(), argument));
  const std::string out = At(dir.Path(), "@out.awl");
  arguments.push_back("/O=" + out);
  const test::ProcessResult result =
      test::RunProcess(KORVANE_BINARY, arguments, test::IsolatedRun(dir.Path()));
  EXPECT_EQ(result.ExitCode, c.exitCode) << result.Err;
  for (const std::string& part : c.errContains)
    EXPECT_NE(result.Err.find(part), std::string::npos) << part << "\nin:\n" << result.Err;
  if (c.exitCode != 0) {
    EXPECT_FALSE(fs::exists(out));
    return;
  }
  const std::string block = test::ReadFile(out);
  for (const std::string& part : c.blockContains)
    EXPECT_NE(block.find(part), std::string::npos) << part;
  for (const std::string& part : c.blockLacks)
    EXPECT_EQ(block.find(part), std::string::npos) << part;
}

std::string CaseName(const ::testing::TestParamInfo<LossCase>& param) {
  std::string name;
  for (const char c : std::string(param.param.name))
    name += c == '-' ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CamLossTest, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cells, CamLossTest, ::testing::ValuesIn(kCellCases), CaseName);

}  // namespace
}  // namespace korvane
