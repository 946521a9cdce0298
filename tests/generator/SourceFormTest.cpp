/*
 * Generates the data block of examples/config.ini in both the STL and the TIA source form. Each
 * result is read back through the S7 check's declaration reader and S7Check::Run, so the two forms
 * can be compared member by member, offset by offset and value by value. Reading happens in the
 * Review callback, while the tables still hold that generation's counts. Further tests check the
 * TIA frame and NON_RETAIN, the refusal of names in the TIA form, and the spelling SourceDialect
 * gives each piece.
 */
#include "generator/SourceDialect.h"

#include <deque>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "check/S7Check.h"
#include "check/S7Declaration.h"
#include "check/TiaSourceLine.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GenerationError.h"
#include "generator/GeneratorTestSupport.h"
#include "import/RecordList.h"
#include "platform/Text.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::FindTable;

// One member of a written block as S7 reads it: where it lies and what it holds.
struct ReadMember {
  // Upper-cased member path, so letter case differences between the two forms do not count.
  std::string Path;
  S7Declaration::Kind Kind;
  S7Literal::Type Elementary;
  std::int64_t Low;
  // Array bounds as read; Start and Bytes are the byte offset and size the reader assigns.
  std::int64_t High;
  std::int64_t Start;
  std::int64_t Bytes;
  std::string Value;
  bool operator==(const ReadMember&) const = default;
};

void PrintTo(const ReadMember& m, std::ostream* os) {
  *os << m.Path << " @" << m.Start << " +" << m.Bytes << " = " << m.Value;
}

// One BEGIN line as S7 reads it.
struct ReadValue {
  std::int32_t Section;
  std::string Parent;
  std::string Member;
  std::vector<std::int64_t> Indices;
  std::string Value;
  bool operator==(const ReadValue&) const = default;
};

void PrintTo(const ReadValue& v, std::ostream* os) {
  *os << v.Section << ' ' << v.Parent << '.' << v.Member << " = " << v.Value;
}

struct ReadBlock {
  std::vector<ReadMember> Members;
  std::vector<ReadValue> Values;
  // Size of the whole block as the reader computes it.
  std::int64_t Bytes = 0;
  // Rules of the check's findings, in the order reported.
  std::vector<S7Finding::Rule> Findings;
};

// The file's lines, each without its line end.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::string_view rest(file);
  while (!rest.empty()) {
    // Splits on kLineEnd. A last piece without a line end is kept, while a file ending in a line
    // end gives no empty last line because the loop stops once nothing is left.
    const std::size_t end = rest.find(kLineEnd);
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos)
      break;
    rest.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

// Reads a written block back with the S7 check's reader, in either form.
ReadBlock Read(const std::string& file, const TableList& tables) {
  const std::vector<std::string> lines = Lines(file);
  // rfind at position 0 only tests whether the file starts with DATA_BLOCK and a quote, which
  // marks the TIA form.
  const bool tia = file.rfind("DATA_BLOCK \"", 0) == 0;
  ReadBlock block;
  S7Declaration declaration({});
  std::size_t i = 0;
  // Declarations begin after the first line that reads STRUCT once spaces are trimmed. If there is
  // none, i passes the end and nothing is declared.
  while (i < lines.size() && TrimSpaces(lines[i]) != "STRUCT")
    ++i;
  for (++i; i < lines.size(); ++i) {
    // TIA lines are first turned into the declaration syntax the reader takes, so one reader
    // serves both forms; line numbers given to it count from 1.
    const std::string line = tia ? TiaSourceLine::Declaration(lines[i]) : lines[i];
    if (!declaration.AddLine(line, static_cast<std::int64_t>(i + 1)))
      break;
  }
  for (std::size_t m = 0; m < declaration.Members().size(); ++m) {
    const S7Declaration::Member& member = declaration.Members()[m];
    block.Members.push_back({UpperCase(declaration.Path(static_cast<std::int32_t>(m))),
                             member.MemberKind, member.Elementary, member.Low, member.High,
                             member.Start, member.Bytes, member.Value});
  }
  block.Bytes = declaration.BlockBytes();
  // Each assignment the check reads from the BEGIN part is collected, with names upper-cased like
  // the member paths.
  const std::vector<S7Finding> findings =
      S7Check::Run(lines, tables, [&block](const S7Check::Assigned& a) {
        block.Values.push_back({a.Section, UpperCase(a.Parent), UpperCase(a.Member),
                                std::vector<std::int64_t>(a.Indices, a.Indices + a.IndexCount),
                                std::string(a.Value)});
      });
  for (const S7Finding& finding : findings)
    block.Findings.push_back(finding.Kind);
  return block;
}

class SourceFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadTables(test::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "examples/config.ini"), tables_);
    test::IncludeAll(tables_);
    // A deque keeps each RecordList at a fixed address when more are added, which matters because
    // the tables below keep pointers to its head.
    RecordList& cams = lists_.emplace_back();
    // Two records; the imported "050" stays text as given.
    for (const auto& [on, off] : {std::pair{"100", "200"}, {"050", "1200"}}) {
      cams.Store("ProgNo", "1");
      cams.Store("Output", "3");
      cams.Store("On", on);
      cams.Store("Off", off);
      cams.CloseRow();
    }
    // Cams and CamsMT share the same two records.
    FindTable(tables_, "Cams").Values = cams.Head();
    FindTable(tables_, "CamsMT").Values = cams.Head();
  }

  // The file of a generation in the form given, read while the tables hold its counts.
  std::pair<std::string, ReadBlock> Write(SourceForm form) {
    GenerationInputs inputs{"17", "Kurven", "2.1", "2", "1", "2", "1", "7"};
    inputs.Form = form;
    ReadBlock read;
    GenerationOptions options;
    // The lines are joined with kLineEnd into file text and read at once. This runs inside the
    // generation, so Read sees the tables with this generation's counts.
    options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
      std::string file;
      for (const std::string& line : lines)
        file.append(line).append(kLineEnd);
      read = Read(file, tables);
      return true;
    };
    // Each form gets its own file name, so the two calls in one test do not overwrite each other.
    const fs::path target = dir_ / (form == SourceForm::kTia ? "block.db" : "block.awl");
    GenerateDataBlock(tables_, lines_, inputs, target.string(), options);
    return {test::ReadFile(target), read};
  }

  TableList tables_;
  std::vector<std::string> lines_;
  std::deque<RecordList> lists_;
  test::TempDir dir_;
};

TEST_F(SourceFormTest, BothFormsAgreeMemberByMemberAndOffsetByOffset) {
  const auto [stl, stlRead] = Write(SourceForm::kStl);
  const auto [tia, tiaRead] = Write(SourceForm::kTia);
  // The texts must differ, or agreement of what was read would prove nothing.
  ASSERT_NE(stl, tia);
  // The example's fixed-bound arrays lack their ';' in both forms alike.
  EXPECT_EQ(stlRead.Findings.size(), 2u);
  EXPECT_EQ(tiaRead.Findings, stlRead.Findings);
  // The lower limits show the reader walked the whole declaration and BEGIN part, not just a
  // prefix.
  ASSERT_GT(stlRead.Members.size(), 100u);
  EXPECT_EQ(tiaRead.Members, stlRead.Members);
  ASSERT_GT(stlRead.Values.size(), 100u);
  EXPECT_EQ(tiaRead.Values, stlRead.Values);
  EXPECT_EQ(tiaRead.Bytes, stlRead.Bytes);
}

TEST_F(SourceFormTest, TiaFormHasTheFrameTiaPortalReads) {
  const std::string tia = Write(SourceForm::kTia).first;
  // The TIA file opens with the quoted name, the access attribute and VERSION, then STRUCT; its
  // record arrays use the mixed-case Array[..] of Struct spelling.
  EXPECT_EQ(tia.rfind("DATA_BLOCK \"Kurven\"\r\n{ S7_Optimized_Access := 'FALSE' }\r\n"
                      "VERSION : 2.1\r\n   STRUCT \r\n",
                      0),
            0u);
  EXPECT_NE(tia.find("\r\n         Cam : Array[1..2] of Struct\r\n"), std::string::npos);
  EXPECT_NE(tia.find("\r\n   END_STRUCT;\r\n\r\n\r\nBEGIN\r\n"), std::string::npos);
  // The last 21 characters are the final semicolon, an empty line and END_DATA_BLOCK, each line
  // ended by CR LF.
  EXPECT_EQ(tia.substr(tia.size() - 21), ";\r\n\r\nEND_DATA_BLOCK\r\n");
  // Retentive unless the configuration asks otherwise.
  EXPECT_EQ(tia.find("NON_RETAIN"), std::string::npos);
}

TEST_F(SourceFormTest, NonRetainOnlyWhenTheConfigurationAsks) {
  GenerationInputs inputs{"17", "Kurven", "2.1", "2", "1", "2", "1", "7"};
  inputs.Form = SourceForm::kTia;
  // NonRetain adds a NON_RETAIN line between VERSION and STRUCT.
  inputs.NonRetain = true;
  const fs::path target = dir_ / "block.db";
  GenerateDataBlock(tables_, lines_, inputs, target.string());
  EXPECT_NE(test::ReadFile(target).find("VERSION : 2.1\r\nNON_RETAIN\r\n   STRUCT \r\n"),
            std::string::npos);
  // The STL form has no such attribute.
  inputs.Form = SourceForm::kStl;
  // The same path is rewritten, now in the STL form.
  GenerateDataBlock(tables_, lines_, inputs, target.string());
  EXPECT_EQ(test::ReadFile(target).find("NON_RETAIN"), std::string::npos);

  // NonRetain=1 under Options sets the flag on the loaded list; the example configuration leaves
  // it false.
  TableList loaded;
  test::LoadTables(
      "[Options]\nVersion=1.4\nNonRetain=1\n[Tables]\nOffsets=1\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n",
      loaded);
  EXPECT_TRUE(loaded.NonRetain);
  EXPECT_FALSE(tables_.NonRetain);
}

struct NameCase {
  const char* Name;
  std::string Ini;
  std::string BlockName;
  // Catalogue number of the message whose opening words the refusal must carry.
  std::int32_t Text;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.Name;
}

class TiaNameTest : public ::testing::TestWithParam<NameCase> {};

// A name TIA Portal would read as other characters is refused before anything is written;
// the STL form keeps writing it as STEP 7 reads CP1252.
TEST_P(TiaNameTest, RefusedInTheTiaFormOnly) {
  const NameCase& c = GetParam();
  test::TempDir dir;
  TableList tables;
  test::LoadTables(c.Ini, tables);
  test::IncludeAll(tables);
  std::vector<std::string> lines;
  GenerationInputs inputs{"1", c.BlockName, "1.0", "1", "1", "1", "1", "1"};
  inputs.Form = SourceForm::kTia;
  const fs::path target = dir / "x.db";
  try {
    GenerateDataBlock(tables, lines, inputs, target.string());
    FAIL() << "written";
  } catch (const GenerationError& e) {
    // The catalogue text's words up to its first argument.
    const std::string text = LangRessource("ENGLISH").Text(c.Text);
    EXPECT_EQ(std::string(e.what()).substr(0, 8), text.substr(0, 8)) << e.what();
  }
  EXPECT_FALSE(fs::exists(target));
  inputs.Form = SourceForm::kStl;
  // The same tables and inputs are accepted in the STL form, and GenerateDataBlock reports
  // success.
  EXPECT_TRUE(GenerateDataBlock(tables, lines, inputs, (dir / "x.awl").string()));
}

const std::string kTwoTables =
    "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT=5\n"
    "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n[T]\nKind=WORD\nLength=WORD\nStart=WORD\n";

// Code 9920 covers a refused field or table name. Code 9921 covers a refused block name: one with
// an umlaut or a quote, an empty one, or one of 126 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, TiaNameTest,
    ::testing::Values(NameCase{"UmlautInAField",
                               kTwoTables + "Gr\xF6\xDF"
                                            "e=WORD\n",
                               "B", 9920},
                      NameCase{"UmlautInATable",
                               "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT\xE4=5\n"
                               "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
                               "[T\xE4]\nKind=WORD\nLength=WORD\nStart=WORD\nA=WORD\n",
                               "B", 9920},
                      NameCase{"UmlautInTheBlockName", kTwoTables + "A=WORD\n",
                               "K\xFC"
                               "hl",
                               9921},
                      NameCase{"QuoteInTheBlockName", kTwoTables + "A=WORD\n", "a\"b", 9921},
                      NameCase{"EmptyBlockName", kTwoTables + "A=WORD\n", "", 9921},
                      NameCase{"BlockNameOf126", kTwoTables + "A=WORD\n", std::string(126, 'N'),
                               9921}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(SourceDialectTest, SpellsEachPieceInItsForm) {
  // For hands out the dialect of each form by reference.
  const SourceDialect& stl = SourceDialect::For(SourceForm::kStl);
  const SourceDialect& tia = SourceDialect::For(SourceForm::kTia);
  const std::tuple<const char*, const char*, const char*> types[] = {
      {"BOOL", "BOOL", "Bool"}, {"byte", "BYTE", "Byte"},    {"CHAR", "CHAR", "Char"},
      {"WORD", "WORD", "Word"}, {"DWORD", "DWORD", "DWord"}, {"INT", "INT", "Int"},
      {"DINT", "DINT", "DInt"}, {"REAL", "REAL", "Real"},    {"TIME", "TIME", "TIME"}};
  // TypeName accepts any letter case, as "byte" shows. STL writes upper case, TIA mixed case, and
  // TIME is the same in both.
  for (const auto& [type, inStl, inTia] : types) {
    EXPECT_EQ(stl.TypeName(type), inStl);
    EXPECT_EQ(tia.TypeName(type), inTia);
  }
  EXPECT_EQ(stl.Prefix("DWORD"), "DW#16#");
  // TIA uses the bare 16# prefix for BYTE, WORD and DWORD alike.
  EXPECT_EQ(tia.Prefix("DWORD"), "16#");
  EXPECT_EQ(tia.Prefix("BYTE"), "16#");
  EXPECT_EQ(tia.Prefix("WORD"), "16#");
  EXPECT_EQ(tia.Prefix("BOOL"), "");
  EXPECT_EQ(tia.Prefix("INT"), "FEHLER");  // the same error word in both forms
  EXPECT_EQ(tia.Value("TRUE"), "true");
  EXPECT_EQ(tia.Value("FALSE"), "false");
  EXPECT_EQ(stl.Value("TRUE"), "TRUE");
  std::string out;
  // The append calls add to out with no separator, so the two pieces run together in the expected
  // text.
  tia.AppendRecordArray(out, 3, false);
  tia.AppendFixedArray(out, 0, 15, "BYTE");
  EXPECT_EQ(out, "Array[1..3] of StructArray[0..15] of Byte");
  out.clear();
  // With true the record array is written as a byte array ending in a semicolon, the same text the
  // Direction_Cam_N field gets.
  stl.AppendRecordArray(out, 3, true);
  EXPECT_EQ(out, "ARRAY [ 1 .. 3 ] OF BYTE;");
}

}  // namespace
}  // namespace korvane
