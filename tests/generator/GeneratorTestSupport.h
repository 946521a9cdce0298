/*
 * Helpers shared by the generator tests. They cover a worked example configuration, loading
 * configuration text into a TableList through ConfigurationLoader, finding and including tables,
 * building one table by hand, turning LF text into CR LF, and a snapshot of per-table fields.
 * Snapshots are vectors of TableState with defaulted equality and a printer, so two of them can be
 * compared in one EXPECT_EQ with readable failures.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "language/LangRessource.h"
#include "model/ConfigurationLoader.h"
#include "model/TableList.h"
#include "platform/IniFile.h"
#include "support/RecordingDialogs.h"

namespace korvane::test {

// The three tables of the worked example: Offsets, Process and Cams.
inline constexpr std::string_view kWorkedExampleIni =
    "[Options]\n"
    "LANGUAGE=DEUTSCH\n"
    "Version=1.4\n"
    "[Tables]\n"
    "Offsets=1\n"
    "Process=2\n"
    "Cams=3\n"
    "[Names]\n"
    "Process=Prozessdaten\n"
    "[Offsets]\n"
    "Kind=WORD\n"
    "Length=WORD\n"
    "Start=WORD\n"
    "[Process]\n"
    "Kind=WORD\n"
    "Length=WORD\n"
    "Start=WORD\n"
    "Control=WORD:=0\n"
    "Status=BYTE\n"
    "Ready=BOOL:=TRUE\n"
    "[Cams]\n"
    "Kind=WORD\n"
    "Length=WORD\n"
    "Start=WORD\n"
    "Cam=ARRAY\n"
    "Output=BYTE\n"
    "On=WORD\n"
    "Off=WORD\n";

// Loads configuration text; the loader must show no message.
inline void LoadTables(std::string_view iniText, TableList& tables) {
  // Messages go to a RecordingDialogs object, so the load can be checked for having shown none.
  RecordingDialogs dialogs;
  LangRessource language;
  const auto result =
      ConfigurationLoader(dialogs).Load(IniFile::FromText(iniText), language, tables);
  ASSERT_EQ(result, ConfigurationLoader::Result::Loaded);
  // The streamed text is evaluated only when the assertion fails, so front() is called only on a
  // non-empty list.
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().Text;
}

inline TableData& FindTable(TableList& tables, std::string_view name) {
  // Linear walk of the list; the first table whose name equals the given one exactly, case
  // included, is returned.
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Name == name)
      return *table;
  }
  // An unknown name is a test setup error, reported as std::logic_error.
  throw std::logic_error("no table " + std::string(name));
}

inline void IncludeAll(TableList& tables) {
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next)
    table->Included = true;
}

// A table with three WORD header fields followed by the given body fields.
inline std::unique_ptr<TableData> MakeTable(const std::string& name, std::vector<std::string> body,
                                            std::vector<std::string> types,
                                            std::vector<std::string> initValues = {}) {
  std::vector<std::string> names = {"Kind", "Length", "Start"};
  std::vector<std::string> fieldTypes = {"WORD", "WORD", "WORD"};
  // Body names and types are appended after the header ones, so body field i ends up at index i +
  // 3.
  names.insert(names.end(), body.begin(), body.end());
  fieldTypes.insert(fieldTypes.end(), types.begin(), types.end());
  // Init values are passed as given, in name=value form.
  auto table = std::make_unique<TableData>(names, initValues, fieldTypes);
  table->Name = name;
  // Type code 2 is the default; tests that need another one set TableType afterwards.
  table->TableType = 2;
  return table;
}

// LF line ends to CR LF.
inline std::string Crlf(std::string_view text) {
  std::string out;
  // A CR is inserted before each LF, so text that already holds CR LF would get a doubled CR.
  for (const char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

// What a generation may change and Reset must restore.
struct TableState {
  std::string Name;
  std::int32_t Size;
  std::int32_t Offset;
  std::int32_t HeaderSize;
  std::int32_t Count;
  bool InStruct;
  bool operator==(const TableState&) const = default;
};

// States come in list order, so two snapshots of the same list line up entry by entry.
inline std::vector<TableState> Snapshot(const TableList& tables) {
  std::vector<TableState> states;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    states.push_back({table->Name, table->Size, table->Offset, table->HeaderSize, table->Count,
                      table->InStruct});
  }
  return states;
}

// Lets GoogleTest print a differing state field by field.
inline void PrintTo(const TableState& s, std::ostream* os) {
  *os << s.Name << "{Size " << s.Size << ", Offset " << s.Offset << ", HeaderSize " << s.HeaderSize
      << ", Count " << s.Count << ", InStruct " << s.InStruct << "}";
}

}  // namespace korvane::test
