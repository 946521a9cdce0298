/*
 * Checks that the S7 source check applies different rules to the STL form and the TIA Portal form
 * of a generated data block. A parameterised suite runs each RuleCase through
 * test::CheckOnlyWarnings twice, with the same configuration and inputs but a different
 * SourceForm, and compares the exact warning texts. Further tests cover literal ranges in the TIA
 * form, the size limit of a block with standard access, TiaSourceLine::Declaration's rewriting of
 * TIA declarations into STL spelling, and S7Check::Run's limits on a quoted TIA block name.
 * WithTable and Inputs build the configuration and inputs that the cases start from.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/CheckWarnings.h"
#include "check/S7Check.h"
#include "check/S7Review.h"
#include "check/TiaSourceLine.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"

namespace korvane {
namespace {

// The offset table and one table T of type code 5 with the body given.
std::string WithTable(const std::string& body) {
  return "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT=5\n"
         "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
         "[T]\nKind=WORD\nLength=WORD\nStart=WORD\n" +
         body;
}

// Both runs of a case start from these inputs and differ only in Form, so any difference in the
// warnings comes from the form alone.
GenerationInputs Inputs(SourceForm form) {
  GenerationInputs inputs{"7", "CHECK", "1.2", "2", "2", "2", "2", "6"};
  inputs.Form = form;
  return inputs;
}

// A rule the two forms hold differently: the same configuration and inputs give Stl's
// warnings in the STL form and Tia's in the TIA Portal form.
struct RuleCase {
  const char* Name;
  std::string Ini;
  // Applied to both inputs before the check runs; nullptr leaves the inputs as Inputs made them.
  void (*Change)(GenerationInputs&);
  std::vector<std::string> Stl;
  std::vector<std::string> Tia;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.Name;
}

class TiaRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TiaRuleTest, EachFormGivesItsOwnWarnings) {
  const RuleCase& c = GetParam();
  GenerationInputs stl = Inputs(SourceForm::kStl);
  GenerationInputs tia = Inputs(SourceForm::kTia);
  if (c.Change != nullptr) {
    c.Change(stl);
    c.Change(tia);
  }
  EXPECT_EQ(test::CheckOnlyWarnings(c.Ini, stl), c.Stl);
  EXPECT_EQ(test::CheckOnlyWarnings(c.Ini, tia), c.Tia);
}

// 30 characters is over STEP 7's 24 but within TIA Portal's 128, so only the STL form warns.
const std::string kName30(30, 'N');
// 129 characters is over both limits, so both forms warn, each naming its own limit.
const std::string kName129(129, 'N');

// The last argument names each instantiated test after RuleCase::Name, so the names must be unique
// and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    Rules, TiaRuleTest,
    ::testing::Values(
        RuleCase{"Clean", WithTable("A=WORD\nB=BYTE:=1\nC=BYTE\n"), nullptr, {}, {}},
        // STEP 7 takes 24 characters, TIA Portal 128.
        RuleCase{"NameOf30Characters",
                 WithTable(kName30 + "=WORD\n"),
                 nullptr,
                 {"S7 check, line 20, T." + kName30 + ": S7 rejects the name " + kName30 +
                  ": it has 30 characters, at most 24 are allowed. Fix: shorten it in config.ini "
                  "(section [T])."},
                 {}},
        RuleCase{"NameOf129Characters",
                 WithTable(kName129 + "=WORD\n"),
                 nullptr,
                 {"S7 check, line 20, T." + kName129 + ": S7 rejects the name " + kName129 +
                  ": it has 129 characters, at most 24 are allowed. Fix: shorten it in config.ini "
                  "(section [T])."},
                 {"S7 check, line 18, T." + kName129 + ": TIA Portal rejects the name " + kName129 +
                  ": it has 129 characters, at most 128 are allowed. Fix: shorten it in "
                  "config.ini (section [T])."}},
        // STEP 7's NAME has 8 characters; TIA Portal's symbol up to 125.
        RuleCase{"BlockNameOf12Characters",
                 WithTable("A=WORD\n"),
                 [](GenerationInputs& inputs) { inputs.BlockName = "Kurvenscheib"; },
                 {"S7 check, line 2, NAME: S7 rejects the block name Kurvenscheib: it has 1 to 8 "
                  "characters, only the letters A to Z and a to z (no accented letters), digits "
                  "and underscores. Fix: give another name (/NAME= or the general page)."},
                 {}},
        RuleCase{"BlockNameWithBlanks",
                 WithTable("A=WORD\n"),
                 [](GenerationInputs& inputs) { inputs.BlockName = "Cam data"; },
                 {"S7 check, line 2, NAME: S7 rejects the block name Cam data: it has 1 to 8 "
                  "characters, only the letters A to Z and a to z (no accented letters), digits "
                  "and underscores. Fix: give another name (/NAME= or the general page)."},
                 {}},
        // The TIA form carries no block number; it is set in TIA Portal.
        RuleCase{"BlockNumberZero",
                 WithTable("A=WORD\n"),
                 [](GenerationInputs& inputs) { inputs.BlockNumber = "0"; },
                 {"S7 check, line 1, DATA_BLOCK: S7 rejects the block number 0: it is a number "
                  "from 1 to 65535. Fix: give another number (/DB-NR= or the general page)."},
                 {}},
        // Both read the version alike.
        RuleCase{"Version16",
                 WithTable("A=WORD\n"),
                 [](GenerationInputs& inputs) { inputs.BlockVersion = "16.0"; },
                 {"S7 check, line 3, VERSION: S7 rejects the version 16.0: it is two "
                  "numbers from 0 to 15 with a point between them, such as 1.2. Fix: give another "
                  "version (/VERSION= or the general page)."},
                 {"S7 check, line 3, VERSION: S7 rejects the version 16.0: it is two "
                  "numbers from 0 to 15 with a point between them, such as 1.2. Fix: give another "
                  "version (/VERSION= or the general page)."}}),
    [](const auto& param) { return std::string(param.param.Name); });

// Literal ranges and types hold in both forms: each is read with its member's prefix.
TEST(TiaCheckTest, LiteralRulesHoldInTheTiaForm) {
  // Two literals break a rule: 1 given to a BOOL, and 100 given to a BYTE. The expected message
  // shows the BYTE value read as B#16#100, which is 256 and over the 255 a BYTE holds.
  const std::vector<std::string> tia = test::CheckOnlyWarnings(
      WithTable("Flag=BOOL:=1\nF2=BOOL\nF3=BOOL\nF4=BOOL\nF5=BOOL\nF6=BOOL\nF7=BOOL\n"
                "F8=BOOL\nSmall=BYTE:=100\n"),
      Inputs(SourceForm::kTia));
  // Exactly one warning per bad literal is expected; ASSERT stops the test before tia[1] is read
  // if there are fewer.
  ASSERT_EQ(tia.size(), 2u) << tia.back();
  EXPECT_NE(tia[0].find("S7 rejects the number 1 as the value of a BOOL"), std::string::npos)
      << tia[0];
  EXPECT_NE(tia[1].find("S7 rejects B#16#100: it lies beyond the range of a BYTE"),
            std::string::npos)
      << tia[1];
}

TEST(TiaCheckTest, BlockTooLargeForStandardAccess) {
  GenerationInputs tia = Inputs(SourceForm::kTia);
  // A Cams count this large pushes the block past the 65536 limit that both messages name.
  tia.CamsInput = "9000";
  const std::string ini =
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nCams=3\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Cams]\nKind=WORD\nLength=WORD\nStart=WORD\nCam=ARRAY\nOn=DWORD\nOff=DWORD\n";
  const std::vector<std::string> warnings = test::CheckOnlyWarnings(ini, tia);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings[0].find("a data block with standard access takes at most 65536 on S7-1200 "
                             "and S7-1500"),
            std::string::npos)
      << warnings[0];
  // The same oversized inputs in the STL form must still warn, with STL's wording of the limit.
  GenerationInputs stl = tia;
  stl.Form = SourceForm::kStl;
  EXPECT_NE(
      test::CheckOnlyWarnings(ini, stl)[0].find("S7 takes at most 65536 (many S7-300 CPUs less)"),
      std::string::npos);
}

// Lines of the TIA form read as the STL form writes the same.
TEST(TiaCheckTest, TiaLinesReadAsTheirStlTwins) {
  // Each pair is a TIA line and its expected STL spelling. Type keywords are upper-cased, hex
  // values get the typed prefix of their type (DW#, W#, B#), true becomes TRUE, and INT's 16#5
  // keeps its plain prefix.
  const std::pair<const char*, const char*> lines[] = {
      {"         Cam : Array[1..3] of Struct", "         Cam : ARRAY[1..3] OF STRUCT"},
      {"            On : DWord := 16#1F;", "            On : DWORD := DW#16#1F;"},
      {"            On : Word := 16#0;", "            On : WORD := W#16#0;"},
      {"            B : Byte := 16#FF;", "            B : BYTE := B#16#FF;"},
      {"         Ready : Bool := true;", "         Ready : BOOL := TRUE;"},
      {"         Ready : Bool := FALSE;", "         Ready : BOOL := FALSE;"},
      {"         N : Int := 16#5;", "         N : INT := 16#5;"},
      {"         D : Array[0..15] of Byte;", "         D : ARRAY[0..15] OF BYTE;"},
      {"         END_STRUCT;", "         END_STRUCT;"},
  };
  for (const auto& [tia, stl] : lines)
    EXPECT_EQ(TiaSourceLine::Declaration(tia), stl);
}

// A TIA source read on its own: the quoted block name's limits.
TEST(TiaCheckTest, QuotedBlockName) {
  // An empty table list, so only the source lines themselves are checked, not any configuration.
  TableList tables;
  const auto findings = [&tables](const std::string& name) {
    // A minimal TIA source with a quoted block name and standard access, whose one member is
    // valid, so any finding comes from the name.
    return S7Check::Run(
        {"DATA_BLOCK \"" + name + "\"", "{ S7_Optimized_Access := 'FALSE' }", "VERSION : 0.1",
         "   STRUCT ", "      A : Word := 16#0;", "   END_STRUCT;", "BEGIN", "END_DATA_BLOCK"},
        tables);
  };
  // Blanks are accepted in a quoted TIA name, unlike the STL NAME rule.
  EXPECT_TRUE(findings("Nocken Daten").empty());
  // 125 characters is the largest name accepted; 126 gives exactly one kTiaBlockName finding.
  EXPECT_TRUE(findings(std::string(125, 'x')).empty());
  const auto tooLong = findings(std::string(126, 'x'));
  ASSERT_EQ(tooLong.size(), 1u);
  EXPECT_EQ(tooLong[0].Kind, S7Finding::Rule::kTiaBlockName);
  // An empty quoted name breaks the same rule as one that is too long.
  const auto empty = findings("");
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].Kind, S7Finding::Rule::kTiaBlockName);
}

}  // namespace
}  // namespace korvane
