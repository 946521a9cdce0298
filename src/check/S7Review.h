#pragma once

#include <string>
#include <vector>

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
  // values are not there fails the generation. The objects must outlive the review.
  S7Review(Mode mode, const CSVImport& camImport);

  // Options for GenerateDataBlock that run this review; valid while this object lives.
  GenerationOptions Options();

  const std::vector<S7Finding>& Findings() const { return findings_; }

  // One text per finding.
  std::vector<std::string> Warnings(const LangRessource& language) const;
  // The window's one message after a generation: a heading and the warnings, at most
  // kShownInMessage of them.
  std::string Message(const LangRessource& language) const;
  // The status bar after a generation with findings: the file was written with N warnings.
  std::string StatusText(const LangRessource& language) const;
  // A strict run that kept its block from being written says so.
  std::string NotWrittenText(const LangRessource& language) const;

  static constexpr std::size_t kShownInMessage = 20;

 private:
  Mode mode_;
  const CSVImport* camImport_ = nullptr;
  std::vector<S7Finding> findings_;
};

}  // namespace korvane
