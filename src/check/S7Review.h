#pragma once

#include <string>
#include <vector>

#include "check/LeftOutColumns.h"
#include "check/LeftOutRows.h"
#include "check/S7Finding.h"
#include "generator/DataBlockAssembly.h"
#include "import/CSVImport.h"
#include "language/LangRessource.h"

namespace korvane {

// The S7 check as a generation's review: it checks the finished block, keeps the
// findings and, when asked to, keeps a block with findings from being written. The
// findings are warnings in the language of the interface.
class S7Review {
 public:
  enum class Mode {
    kWarn,       // write the block, warn about each finding
    kCheckOnly,  // write nothing (/CHECK)
    kStrict,     // write the block only when it has no finding (/STRICT)
  };

  explicit S7Review(Mode mode = Mode::kWarn);
  // The review also reads the imported rows back from the block (ReadBack); a row whose
  // values are not there fails the generation, rows the block has no slot for and columns
  // that reach no slot are named before the findings and, like them, keep a strict run
  // from writing. The objects must outlive the review.
  S7Review(Mode mode, const CSVImport& camImport);

  // Options for GenerateDataBlock that run this review; valid while this object lives.
  GenerationOptions Options();

  const std::vector<S7Finding>& Findings() const { return findings_; }
  const std::vector<LeftOutRows>& LeftOut() const { return leftOut_; }
  const std::vector<LeftOutColumns>& LeftOutValues() const { return leftOutValues_; }
  // No finding, no row and no value left out.
  bool Clean() const { return findings_.empty() && leftOut_.empty() && leftOutValues_.empty(); }

  // One text per file and kind of rows left out, one per file, table and column of values
  // left out, then one per finding.
  std::vector<std::string> Warnings(const LangRessource& language) const;
  // The window's one message after a generation: the rows left out under their heading,
  // the values left out under theirs, then the findings under theirs, at most
  // kShownInMessage of them.
  std::string Message(const LangRessource& language) const;
  // The status bar after a generation with findings: the file was written without N cam
  // rows, else without some cam values, else with N warnings.
  std::string StatusText(const LangRessource& language) const;
  // A strict run that kept its block from being written says so.
  std::string NotWrittenText(const LangRessource& language) const;

  static constexpr std::size_t kShownInMessage = 20;

 private:
  Mode mode_;
  const CSVImport* camImport_ = nullptr;
  std::vector<S7Finding> findings_;
  std::vector<LeftOutRows> leftOut_;
  std::vector<LeftOutColumns> leftOutValues_;
};

}  // namespace korvane
