// Configurations at the INI reader's limits: thousands of fields in one table and record
// arrays nested thousands deep generate on a small stack, and nesting keeps its layout.
#include <pthread.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "support/Files.h"

namespace korvane {
namespace {

using test::ReadFile;

// Far less than a program's stack; a walk whose depth followed the nesting overflowed it.
constexpr std::size_t kSmallStack = 512 * 1024;

// Runs work on a thread with a small stack and passes on its exception.
void OnSmallStack(const std::function<void()>& work) {
  struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
  } job{&work, nullptr};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallStack), 0);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    Job& given = *static_cast<Job*>(argument);
    try {
      (*given.work)();
    } catch (...) {
      given.failure = std::current_exception();
    }
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  if (job.failure)
    std::rethrow_exception(job.failure);
}

// A configuration with one body table whose body fields are given.
std::string Configuration(const std::vector<std::string>& body) {
  std::string text =
      "[Options]\r\nLANGUAGE=ENGLISH\r\nVersion=1.4\r\n[Tables]\r\nOffsets=1\r\nBig=6\r\n"
      "[Offsets]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n"
      "[Big]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n";
  for (const std::string& line : body)
    text += line + "\r\n";
  return text;
}

// Field names of five characters: as many as the 16384-byte key list of a section holds.
std::vector<std::string> Names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    std::string name = "F" + std::to_string(10000 + i).substr(1);
    names.push_back(name);
  }
  return names;
}
constexpr std::size_t kMostFields = (IniFile::kNameListBytes - 1 - 18) / 6;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class DeepStructureTest : public ::testing::Test {
 protected:
  std::string Generate(const std::string& configuration) {
    TableList tables;
    test::LoadTables(configuration, tables);
    test::IncludeAll(tables);
    GenerationInputs inputs;
    inputs.BlockNumber = "01";
    inputs.BlockName = "Deep";
    inputs.BlockVersion = "1.00";
    std::vector<std::string> lines;
    const std::string output = (dir_ / "deep.awl").string();
    OnSmallStack([&] { GenerateDataBlock(tables, lines, inputs, output); });
    return ReadFile(output);
  }

  test::TempDir dir_;
};

TEST_F(DeepStructureTest, RecordArraysNestedAsDeepAsTheKeyListAllows) {
  std::vector<std::string> body;
  for (const std::string& name : Names(kMostFields - 1))
    body.push_back(name + "=ARRAY");
  body.push_back("Z=BYTE:=7");
  const std::string block = Generate(Configuration(body));

  const std::size_t depth = kMostFields - 1;
  EXPECT_EQ(Count(block, " : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"), depth);
  // The innermost member, then every STRUCT closed in turn down to the table's own.
  const std::string innermost(3 + depth, ' ');
  EXPECT_NE(block.find("\r\n" + innermost + "Z : BYTE := B#16#7;\r\n" + innermost.substr(1) +
                       "END_STRUCT ;\r\n"),
            std::string::npos);
  EXPECT_NE(block.find("\r\n    END_STRUCT ;\r\n   END_STRUCT ;\r\n  END_STRUCT ;\r\n END_STRUCT ;"
                       "\r\nBEGIN\r\n"),
            std::string::npos);
  EXPECT_EQ(Count(block, "END_STRUCT ;\r\n"), depth + 4 + 1);
  EXPECT_EQ(block.substr(block.size() - 16), "END_DATA_BLOCK\r\n");
}

TEST_F(DeepStructureTest, ThousandsOfFieldsInOneTable) {
  std::vector<std::string> body;
  for (const std::string& name : Names(kMostFields))
    body.push_back(name + "=BYTE:=1");
  const std::string block = Generate(Configuration(body));
  EXPECT_EQ(Count(block, " : BYTE := B#16#1;\r\n"), kMostFields);
  EXPECT_EQ(Count(block, "   Big.F"), kMostFields);
  // Every field is one byte; the size is written in hexadecimal.
  EXPECT_NE(block.find("    Length : WORD :=W#16#" + HexText(kMostFields) + ";\r\n"),
            std::string::npos);
}

TEST_F(DeepStructureTest, NestedRecordArraysKeepTheirLayout) {
  const std::string configuration =
      "[Options]\r\nLANGUAGE=ENGLISH\r\nVersion=1.4\r\n[Tables]\r\nOffsets=1\r\nNest=6\r\n"
      "Bytes=5\r\n[Offsets]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n[Nest]\r\n"
      "Kind=WORD\r\nLength=WORD\r\nStart=WORD\r\nTop=WORD:=5\r\nOuter=ARRAY\r\nA=BYTE:=1\r\n"
      "Middle=ARRAY\r\nB=BOOL:=TRUE\r\nInner=ARRAY\r\nC=DWORD\r\nTail=ARRAY[0..2] OF BYTE\r\n"
      "After=WORD\r\n[Bytes]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\nOuter=ARRAY\r\n"
      "X=BYTE\r\nDirection_Cam_N=ARRAY\r\nY=BYTE\r\n";
  TableList tables;
  test::LoadTables(configuration, tables);
  test::IncludeAll(tables);
  GenerationInputs inputs;
  inputs.BlockNumber = "01";
  inputs.BlockName = "OhneName";
  inputs.BlockVersion = "1.00";
  std::vector<std::string> lines;
  const std::string output = (dir_ / "nest.awl").string();
  GenerateDataBlock(tables, lines, inputs, output);
  EXPECT_TRUE(test::MatchesGolden(ReadFile(output), "generator/nested-record-arrays.awl"));
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next)
    EXPECT_FALSE(table->InStruct) << table->Name;
}

}  // namespace
}  // namespace korvane
