#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "language/LangRessource.h"
#include "model/TableList.h"

namespace korvane::test {

// The English warnings of a check-only generation of every table of the configuration.
inline std::vector<std::string> CheckOnlyWarnings(const std::string& ini,
                                                  const GenerationInputs& inputs) {
  TableList tables;
  LoadTables(ini, tables);
  IncludeAll(tables);
  std::vector<std::string> lines;
  S7Review review(S7Review::Mode::kCheckOnly);
  EXPECT_FALSE(GenerateDataBlock(tables, lines, inputs, "", review.Options()));
  return review.Warnings(LangRessource("ENGLISH"));
}

}  // namespace korvane::test
