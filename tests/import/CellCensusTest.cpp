/*
 * Checks how CellCensus splits import text into rows. Each row has a kind and is one of three
 * things: a header, a broken row with a reason, or a list of named column values, and it can also
 * carry a flag for cells past its end. The Census helper drains the census through Peek and Pop
 * and renders each row as a string. A parameterized suite then compares those strings with the
 * expected ones for number grammar, missing and empty fields, ITC defaults, direction and LOGIC
 * words, keywords that split rows, and comments. A last test shows that rows inside a comment are
 * not returned but are listed by RowsInComments.
 */
#include "import/CellCensus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// One line as the census reads it: each row as "kind:what" where what is "header",
// "broken <reason>" or the pairs "Column=Value ..." (and "+past" for cells past the row).
std::vector<std::string> Census(const std::string& text) {
  std::vector<std::string> rows;
  CellCensus census(text);
  // Peek shows the current row without consuming it and Pop moves on; the loop stops once Peek
  // gives nullptr.
  for (const CellCensus::Row* row = census.Peek(); row != nullptr; row = census.Peek()) {
    // The kind prints as its integer, so expected strings use the numbering listed above kCases.
    std::string shown = std::to_string(static_cast<int>(row->RowKind)) + ":";
    if (row->Header) {
      shown += "header";
    } else if (row->Broken) {
      shown += "broken " + std::to_string(static_cast<int>(row->Broken->Why));
    } else {
      // Only the first PairCount entries of Pairs are filled, each naming its column through
      // NameOf.
      for (std::size_t i = 0; i < row->PairCount; ++i) {
        shown += i == 0 ? "" : " ";
        shown += std::string(NameOf(row->Pairs[i].Id)) + "=" + std::string(row->Pairs[i].Value);
      }
    }
    // The past-cells flag is added after any of the three forms.
    if (row->CellsPast)
      shown += " +past";
    rows.push_back(shown);
    census.Pop();
  }
  return rows;
}

// One parameterized case: a test name, the input text, and the rendered rows expected from it.
struct CensusCase {
  const char* name;
  std::string text;
  std::vector<std::string> rows;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CensusCase& c, std::ostream* out) {
  *out << c.name;
}

class CellCensusTest : public ::testing::TestWithParam<CensusCase> {};

TEST_P(CellCensusTest, HoldsEveryCellToItsGrammar) {
  EXPECT_EQ(Census(GetParam().text), GetParam().rows);
}

// Kinds: 0 cam, 1 angle-time, 2 ITC, 3 direction, 4 LOGIC. Reasons: 9410 unreadable,
// 9412 not a number, 9416 direction, 9700 unknown word, 9701 field missing, 9702 empty.
const CensusCase kCases[] = {
    {"SoundRow", " ANGLEANGLECAM , 1 ,\t2,100,200 ", {"0:ProgNo=1 Output=2 On=100 Off=200"}},
    {"EnDashInANumber",
     "ANGLEANGLECAM,1,2,\x96"
     "100,200",
     {"0:broken 9412"}},
    {"HalfInANumber", "ANGLETIMECAM,1,2,90\xBD,200", {"1:broken 9412"}},
    {"SignInANumber", "ITC,0,5,+12", {"2:broken 9412"}},
    {"BlankInsideANumber", "ITC,0,5,1 2", {"2:broken 9412"}},
    {"FieldLeftOut", "ANGLEANGLECAM,1,2,100", {"0:broken 9701"}},
    {"EmptyField", "ANGLEANGLECAM,1,,100,200", {"0:broken 9702"}},
    {"CellsPast", "ANGLEANGLECAM,1,2,3,4,note", {"0:ProgNo=1 Output=2 On=3 Off=4 +past"}},
    {"PaddingIsNoCellPast", "ANGLEANGLECAM,1,2,3,4,,,", {"0:ProgNo=1 Output=2 On=3 Off=4"}},
    {"ItcOffDefaultsToOn", "itc 0,5,12", {"2:ProgNo=0 Output=5 IdleT_On=12 IdleT_Off=12"}},
    {"ItcLetterO", "ITC,O,5,12,15", {"2:broken 9412"}},
    {"ItcHeaders", "ITC,TYPE,ITC\nITC,PROGRAM,OUTPUT,IDLE ON,IDLE OFF", {"2:header", "2:header"}},
    {"ItcOtherWordIsNoHeader", "ITC,Anything", {"2:broken 9412"}},
    {"DirectionLetterL", "TurnDirectionInfo,l,positive", {"3:broken 9412"}},
    {"DirectionHeader", "TurnDirectionInfo,Output,Direction", {"3:header"}},
    {"DirectionWordAnyCase", "turndirectioninfo,7,NEGATIVE", {"3:Output=7 TurnDirectionInfo=2"}},
    {"DirectionUnknown", "TurnDirectionInfo,7,sideways", {"3:broken 9416"}},
    {"LogicWorkedExample",
     "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1",
     {"4:ProgNo=0 DestNo=1 DestType=1 OpNo1=3 OpType1=1 LogicFct1_2=2 OpNo2=4 OpType2=2 "
      "LogicFct2_3=3 OpNo3=5 OpType3=3 OpNo4=6 OpType4=0 OutputDelay=0 OutputTrigger=1 "
      "Modul_No=1"}},
    {"LogicWordsAnyCase",
     "logic,0,1,/m,3,e,and /,4,p,Or",
     {"4:ProgNo=0 DestNo=1 DestType=3 OpNo1=3 OpType1=1 LogicFct1_2=4 OpNo2=4 OpType2=4 "
      "LogicFct2_3=1"}},
    {"LogicFieldsNotGiven", "LOGIC,1,,M,,,,,,,,,,,,,,", {"4:ProgNo=1 DestType=1"}},
    {"LogicFieldLeftOut", "LOGIC,0,1,3,E,AND", {"4:broken 9700"}},
    {"LogicUnknownWord", "LOGIC,0,1,M,3,Q", {"4:broken 9700"}},
    {"LogicLetterO", "LOGIC,O,1,M", {"4:broken 9412"}},
    {"LogicHeader", "LOGIC,ProgNo,DestNo", {"4:header"}},
    {"KeywordCutsTheRowBefore",
     "LOGIC,185,141,ITC,0,5,12",
     {"4:broken 9410", "2:ProgNo=0 Output=5 IdleT_On=12 IdleT_Off=12"}},
    {"RowsOnOneLine",
     "ITC,TYPE,ITC ITC,1,2,3 ANGLEANGLECAM,1,2,3,4",
     {"2:header", "2:ProgNo=1 Output=2 IdleT_On=3 IdleT_Off=3", "0:ProgNo=1 Output=2 On=3 Off=4"}},
    {"NoCommaAfterAFourFieldKeyword", "ANGLEANGLECAM 1,2,3,4", {"0:broken 9410"}},
    {"CommentsAreBlanks",
     "<! a, b />ANGLEANGLECAM,1,2<! c />,3,4\r\n<! ITC,1,2,3 />",
     {"0:ProgNo=1 Output=2 On=3 Off=4"}},
    // A row is one line, also where a comment joins two.
    {"RowIsOneLine", "ANGLEANGLECAM,1,2<! c\r\n d />,3,4", {"0:broken 9701"}},
};
// Each case name becomes the test's suffix, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, CellCensusTest, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CellCensusCommentTest, NamesRowsInsideAComment) {
  // Peek gives no row here, so nothing after the opening comment is read as data.
  CellCensus census("<! Programm 0 //>\r\nANGLEANGLECAM,0,1,100,200\r\n  itc,1,2,3\r\nnote\r\n");
  EXPECT_EQ(census.Peek(), nullptr);
  EXPECT_EQ(census.RowsInComments(),
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 1}, {3, 1}}));
}

}  // namespace
}  // namespace korvane
