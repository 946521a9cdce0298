// Cam files built from the input as a user's tools write them (all five row kinds, several
// files, comments, headers, blank lines, three kinds of line end), with some rows damaged
// (cut short, a NUL byte, a word for a number, a number beyond its field, a character
// outside the grammar, a field left out), some with cells past their end or words in
// another letter case, and some files named twice by another spelling. After the import and a
// generation of the example configuration: every sound row stands in the block with its values,
// every damaged row is reported with its file and line, and the block holds no other record.
// The configuration may have one member of a record a cam row fills renamed, retyped or set
// with := (ConfigChange): a column that then reaches no slot is named once per file, table
// and column, with every row's line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "TempFolder.h"
#include "check/LeftOutColumns.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/Literals.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"

using namespace korvane;
using korvane::fuzz::Bytes;
using korvane::fuzz::Check;

namespace {
constexpr int kMaxFiles = 3;
constexpr int kMaxLines = 24;

enum Kind { kCam, kAngleTime, kDeadTime, kDirection, kLogic, kKinds };
// kExtraField and kMixedCase leave the row sound: cells past a row are ignored and named,
// words mean the same in any letter case.
enum Damage {
  kSound,
  kCut,
  kNul,
  kExtraField,
  kWord,
  kBeyond,
  kBadCharacter,
  kDropField,
  kMixedCase,
  kDamages
};

// A data row as written and what the block must show of it.
struct Row {
  Kind kind;
  std::vector<std::string> columns;
  std::vector<std::uint64_t> values;  // by column; the direction's code for a direction row
  std::int32_t output = 0;            // direction rows
  int file = 0;
  std::int64_t line = 0;
  bool damaged = false;
  bool cellsPast = false;  // imported, and named for the cells after its last field
};

const char* const kKeyword[] = {"ANGLEANGLECAM", "ANGLETIMECAM", "ITC", "TurnDirectionInfo",
                                "LOGIC"};
const char* const kHeader[] = {
    "ANGLEANGLECAM,ProgNo,Output,On,Off", "ANGLETIMECAM,ProgNo,Output,On,Duration", "ITC,TYPE,ITC",
    "TurnDirectionInfo,Output,Direction", "LOGIC,ProgNo,DestNo,DestType"};
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

std::string& ConfigText() {
  static std::string text;
  return text;
}

// ---- Configuration changes: one member of a record that a kind of row fills.
enum How { kUnchanged, kRenamed, kBool, kWider, kConfigured, kHows };

struct ConfigChange {
  How how = kUnchanged;
  Kind kind = kCam;
  std::string column;
  // Whether the column's values still reach the slots: a direction table's byte takes the
  // direction column whatever its member is called, and a wider type holds every value.
  bool Lands() const {
    return how == kUnchanged || how == kWider || (how == kRenamed && kind == kDirection);
  }
};

const char* const kSectionOf[] = {"CamsMT", "AngleTimeCams", "DeadTimes", "Direction_Cam_N_Table",
                                  "Logic"};

ConfigChange ChooseChange(Bytes& bytes) {
  static const std::vector<std::vector<const char*>> columns = {
      {"ProgNo", "Output", "On", "Off"},
      {"ProgNo", "Output", "On", "Duration"},
      {"ProgNo", "Output", "IdleT_On", "IdleT_Off"},
      {"TurnDirectionInfo"},
      {"ProgNo", "DestNo", "OpNo1", "OpNo2", "OpNo3", "OpNo4", "OutputDelay", "Modul_No"}};
  ConfigChange change;
  // Half the inputs keep the example as it is.
  const std::uint32_t how = bytes.Take(kHows * 2);
  change.how = how < kHows ? static_cast<How>(how) : kUnchanged;
  change.kind = static_cast<Kind>(bytes.Take(kKinds));
  const auto& names = columns[static_cast<std::size_t>(change.kind)];
  change.column = names[bytes.Take(static_cast<std::uint32_t>(names.size()))];
  return change;
}

// The example configuration with the member's line changed.
std::string Changed(const ConfigChange& change) {
  std::string text = ConfigText();
  if (change.how == kUnchanged)
    return text;
  const std::size_t section = text.find(std::string("\r\n[") + kSectionOf[change.kind] + "]");
  const std::size_t line = text.find("\r\n" + change.column + "=", section);
  const std::size_t value = line + 2 + change.column.size() + 1;
  const std::size_t end = text.find("\r\n", value);
  const std::string type = text.substr(value, end - value);
  std::string replaced;
  switch (change.how) {
    case kRenamed:
      replaced = "X" + change.column + "=" + type;
      break;
    case kBool:
      replaced = change.column + "=BOOL";
      break;
    case kWider:
      replaced = change.column + (type == "BYTE" ? "=WORD" : "=DWORD");
      break;
    case kConfigured:
      replaced = change.column + "=" + type + ":=5";
      break;
    case kUnchanged:
    case kHows:
      break;
  }
  text.replace(line + 2, end - line - 2, replaced);
  return text;
}
// ---- end of configuration changes

const fuzz::TempFolder& Folder() {
  static const fuzz::TempFolder folder;
  return folder;
}

std::size_t ListOf(Kind kind) {
  switch (kind) {
    case kCam:
      return 1;  // both cam tables: a cam row must fit each
    case kAngleTime:
      return 4;
    case kDeadTime:
      return 2;
    case kDirection:
      return 3;
    case kLogic:
      return 5;
    case kKinds:
      break;
  }
  return 0;
}

// The columns and their texts of a sound row; LOGIC's symbolic fields are fixed words.
Row MakeRow(Kind kind, Bytes& bytes, const ImportLimits& limits, std::vector<bool>& outputs,
            std::string& text) {
  Row row;
  row.kind = kind;
  text = kKeyword[kind];
  const auto number = [&](const char* column) {
    // Values of every size the column takes, the edges included.
    const std::uint64_t max =
        std::min<std::uint64_t>(limits.Max(ListOf(kind), column), 4294967295u);
    std::uint64_t value = bytes.Take(4) == 0 ? max : bytes.Take(1u << 20) % (max + 1);
    row.columns.emplace_back(column);
    row.values.push_back(value);
    text += ',';
    text += std::to_string(value);
  };
  switch (kind) {
    case kCam:
    case kAngleTime:
      number("ProgNo");
      number("Output");
      number("On");
      number(kind == kCam ? "Off" : "Duration");
      break;
    case kDeadTime:
      number("ProgNo");
      number("Output");
      number("IdleT_On");
      number("IdleT_Off");
      break;
    case kDirection: {
      // Each output once, so no two rows compete for one slot.
      std::int32_t output = 1 + static_cast<std::int32_t>(bytes.Take(40));
      while (outputs[static_cast<std::size_t>(output)])
        output = output % 40 + 1;
      outputs[static_cast<std::size_t>(output)] = true;
      row.output = output;
      const std::uint32_t code = bytes.Take(3);
      const char* const words[] = {"both", "positive", "negative"};
      row.columns.emplace_back("TurnDirectionInfo");
      row.values.push_back(code);
      text += ',' + std::to_string(output) + ',' + words[code];
      break;
    }
    case kLogic:
      number("ProgNo");
      number("DestNo");
      text += ",M";
      number("OpNo1");
      text += ",E,AND";
      number("OpNo2");
      text += ",M,OR";
      number("OpNo3");
      text += ",S,OR";
      number("OpNo4");
      text += ",P";
      number("OutputDelay");
      text += ",falling";
      number("Modul_No");
      break;
    case kKinds:
      break;
  }
  return row;
}

// Damages the text of a row so that it cannot be read as a sound row of any kind.
void Damage(Damage damage, Row& row, Bytes& bytes, const ImportLimits& limits, std::string& text) {
  row.damaged = damage != kExtraField && damage != kMixedCase;
  const std::size_t lastComma = text.rfind(',');
  switch (damage) {
    case kCut:
      // A LOGIC row takes missing fields, so it loses its number fields in the middle.
      if (row.kind == kLogic)
        text = std::string(kKeyword[kLogic]) + ",,,";
      else if (row.kind == kDeadTime)
        text.resize(text.rfind(',', lastComma - 1));
      else
        text.resize(lastComma + (bytes.Take(2) == 0 ? 1 : 0));
      break;
    case kNul:
      text.insert(1 + bytes.Take(static_cast<std::uint32_t>(text.size() - 1)), 1, '\0');
      break;
    case kExtraField:
      text += ",7,7";
      row.cellsPast = true;
      break;
    case kBadCharacter: {
      // Characters outside the grammar that the scanner skips or splits at, inside the
      // first number.
      static const char kOutside[] = {'\x96', '\xBD', '\x81', '-', '+', '.',
                                      '#',    '\xA0', '\x93', '~', 'O', '\t'};
      const std::size_t at = text.find(',') + 2;
      text.insert(at, 1, kOutside[bytes.Take(sizeof kOutside)]);
      if (text[at] == '\t')
        text.insert(at + 1, 1, '1');
      break;
    }
    case kDropField: {
      // Every field but LOGIC's last (which it may leave out) shifts the rest; ITC keeps its
      // off value optional, so it loses two.
      std::vector<std::size_t> commas;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',')
          commas.push_back(i);
      }
      const std::size_t fields = commas.size();
      const std::size_t droppable = row.kind == kLogic ? fields - 1 : fields;
      const std::size_t drop = bytes.Take(static_cast<std::uint32_t>(droppable));
      const std::size_t end = drop + 1 < fields ? commas[drop + 1] : text.size();
      text.erase(commas[drop], end - commas[drop]);
      if (row.kind == kDeadTime)
        text.resize(text.rfind(','));
      break;
    }
    case kMixedCase:
      for (char& c : text) {
        if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && bytes.Take(2) == 0)
          c = static_cast<char>(c ^ 0x20);
      }
      break;
    case kWord:
      // Not the first field, which as a word makes a header row.
      if (row.kind == kDirection)
        text.replace(lastComma + 1, std::string::npos, "sideways");
      else
        text.replace(lastComma + 1, std::string::npos, "abc");
      break;
    case kBeyond: {
      if (row.kind == kDirection) {
        text = std::string(kKeyword[kDirection]) + ",40000,both";
        break;
      }
      const std::uint64_t max = limits.Max(ListOf(row.kind), row.columns[0]);
      text.replace(text.find(',') + 1, text.find(',', text.find(',') + 1) - text.find(',') - 1,
                   std::to_string(max + 1));
      break;
    }
    case kSound:
    case kDamages:
      break;
  }
}

// The literal of a record member of a table as the block writes it.
std::string Literal(const TableList& tables, const std::string& table, const std::string& member,
                    std::uint64_t value) {
  for (const TableData* t = tables.Head(); t != nullptr; t = t->Next) {
    if (t->Name != table)
      continue;
    for (std::size_t i = 0; i < t->FieldNames.size(); ++i) {
      if (EqualsIgnoreCase(t->FieldNames[i], member)) {
        std::string text(LiteralPrefix(t->FieldTypes[i]));
        AppendHex(text, static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
        return text;
      }
    }
  }
  return "?";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ConfigText() = fuzz::ReadWhole(KORVANE_EXAMPLES "/config.ini");
  if (ConfigText().empty())
    std::abort();
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  fuzz::SilentDialogs dialogs;
  ProgramState state;
  const ConfigChange change = ChooseChange(bytes);
  Check(ConfigurationLoader(dialogs).Load(IniFile::FromText(Changed(change)), state.Language,
                                          state.Tables) == ConfigurationLoader::Result::Loaded,
        "the example configuration loads");
  const ImportLimits limits = ImportLimitsOf(state.Tables);

  std::vector<Row> rows;
  std::vector<bool> outputs(41, false);
  const int files = 1 + static_cast<int>(bytes.Take(kMaxFiles));
  for (int file = 0; file < files; ++file) {
    std::string content;
    const int lines = static_cast<int>(bytes.Take(kMaxLines + 1));
    std::int64_t line = 1;
    bool afterCr = false;
    for (int l = 0; l < lines; ++l) {
      const std::uint32_t what = bytes.Take(10);
      std::string text;
      if (what < 6) {
        const Kind kind = static_cast<Kind>(bytes.Take(kKinds));
        Row row = MakeRow(kind, bytes, limits, outputs, text);
        // About one row in three is damaged.
        const std::uint32_t damage = bytes.Take(kDamages * 3);
        if (damage > kSound && damage < kDamages)
          Damage(static_cast<enum Damage>(damage), row, bytes, limits, text);
        row.file = file;
        row.line = line;
        rows.push_back(std::move(row));
      } else if (what == 6) {
        text = kHeader[bytes.Take(kKinds)];
      } else if (what == 7) {
        text = bytes.Take(2) == 0 ? "<! a comment />" : "<! a comment\r\n  over two lines />";
        if (text.find('\n') != std::string::npos)
          ++line;
      } else if (what == 8) {
        // An empty line after a lone CR would make one CR LF of the two.
        text = bytes.Take(2) == 0 && !afterCr ? "" : " \t ";
      } else {
        text = "  ";
        text += kHeader[bytes.Take(kKinds)];
      }
      content += text;
      ++line;
      // The last line may end without a line end.
      afterCr = false;
      if (l + 1 < lines || bytes.Take(2) == 0) {
        const std::uint32_t end = bytes.Take(3);
        content += kLineEnds[end];
        afterCr = end == 2;
      }
    }
    const std::string path = (Folder().Path() / ("f" + std::to_string(file) + ".csv")).string();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    ImportCamFileArgument(state, path, dialogs);
    // The same file again by another spelling is imported once.
    const std::uint32_t again = bytes.Take(4);
    if (again == 1)
      ImportCamFileArgument(
          state, (Folder().Path() / "." / ("f" + std::to_string(file) + ".csv")).string(), dialogs);
    else if (again == 2)
      ImportCamFileArgument(state, path, dialogs);
  }

  const std::vector<CamFileAccount>& accounts = state.CamImport.Accounts();
  Check(accounts.size() == static_cast<std::size_t>(files), "one account per file");
  for (const CamFileAccount& account : accounts)
    Check(account.Balanced(), "every line of a file is in exactly one class");
  for (const Row& row : rows) {
    const std::vector<std::int64_t>& reported =
        accounts[static_cast<std::size_t>(row.file)].ReportedLines();
    const bool isReported = std::binary_search(reported.begin(), reported.end(), row.line);
    Check(isReported == row.damaged, "a row is reported exactly when it was damaged");
    const std::vector<std::int64_t>& past =
        accounts[static_cast<std::size_t>(row.file)].CellsPastLines();
    Check(std::binary_search(past.begin(), past.end(), row.line) == row.cellsPast,
          "a row is named for cells past its end exactly when it has some");
  }

  // A batch run's generation, which reads the rows back itself; its block is kept here.
  const CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);
  GenerationInputs inputs;
  inputs.BlockNumber = "1";
  inputs.BlockName = "F";
  inputs.BlockVersion = "1.0";
  inputs.CamsInput = counts.Cams;
  inputs.DeadTimesInput = counts.DeadTimes;
  inputs.AngleTimeCamsInput = counts.AngleTimeCams;
  inputs.LogicInput = counts.Logic;
  inputs.DirectionOutputsInput = counts.DirectionOutputs;
  S7Review review(S7Review::Mode::kWarn, state.CamImport);
  GenerationOptions options = review.Options();
  options.Write = false;
  std::string block;
  const auto check = options.Review;
  options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
    for (const std::string& l : lines) {
      block += l;
      block += "\r\n";
    }
    return check(lines, tables);
  };
  try {
    GenerateDataBlock(state.Tables, state.OutputLines, inputs, "unused.awl", options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    Check(false, "the generation of sound rows succeeds and reads them back");
  }
  // The counts are the import's own, so every sound row has its slot.
  Check(review.LeftOut().empty(), "no row is left out at the import's own counts");

  // The record arrays hold the sound rows and no other.
  const char* const tableOf[] = {"CamsMT", "AngleTimeCams", "DeadTimes", "Direction_Cam_N_Table",
                                 "Logic"};
  const char* const arrayOf[] = {"Cam", "ATCam", "DeadTime", "Direction_Cam_N", "Record"};
  std::int64_t slot[kKinds] = {};
  std::int32_t highestOutput = 0;
  for (const Row& row : rows) {
    if (row.damaged)
      continue;
    const std::string head = std::string("   ") + tableOf[row.kind] + "." + arrayOf[row.kind] + "[";
    const bool changed = !change.Lands() && change.kind == row.kind;
    if (row.kind == kDirection) {
      highestOutput = std::max(highestOutput, row.output);
      if (changed)
        continue;
      const std::string expected =
          head + std::to_string(row.output) + "] := " +
          Literal(state.Tables, tableOf[row.kind],
                  change.how == kRenamed && change.kind == kDirection ? "X" + row.columns[0]
                                                                      : row.columns[0],
                  row.values[0]) +
          ";\r\n";
      Check(block.find(expected) != std::string::npos, "a direction row is in its slot");
      continue;
    }
    const std::int64_t j = ++slot[row.kind];
    for (std::size_t c = 0; c < row.columns.size(); ++c) {
      if (changed && row.columns[c] == change.column)
        continue;  // named, as checked below
      const std::string expected =
          head + std::to_string(j) + "]." + row.columns[c] +
          " := " + Literal(state.Tables, tableOf[row.kind], row.columns[c], row.values[c]) +
          ";\r\n";
      Check(block.find(expected) != std::string::npos, "a sound row's value is in its slot");
    }
  }
  // ---- A changed member's column is named, once per file, with every sound row's line.
  for (const LeftOutColumns& named : review.LeftOutValues()) {
    Check(
        !change.Lands() && named.Table == kSectionOf[change.kind] && named.Column == change.column,
        "only the changed member's column is named");
  }
  if (!change.Lands()) {
    for (const Row& row : rows) {
      if (row.damaged || row.kind != change.kind)
        continue;
      bool named = false;
      for (const LeftOutColumns& group : review.LeftOutValues()) {
        named =
            named || (group.FileName == accounts[static_cast<std::size_t>(row.file)].FileName() &&
                      std::binary_search(group.Lines.begin(), group.Lines.end(), row.line));
      }
      Check(named, "a column that reaches no slot is named with the row's line");
    }
  }
  // ---- end of the changed member's checks
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::int64_t records = kind == kDirection ? (highestOutput + 5) / 6 * 6 : slot[kind];
    const std::string declared =
        std::string("   ") + arrayOf[kind] + " : ARRAY [ 1 .. " + std::to_string(records) + " ]";
    Check(records == 0 || block.find(declared) != std::string::npos,
          "a record array has one slot per sound row");
    Check(block.find(std::string(tableOf[kind]) + "." + arrayOf[kind] + "[" +
                     std::to_string(records + 1) + "]") == std::string::npos,
          "no record beyond the sound rows");
  }
  return 0;
}
