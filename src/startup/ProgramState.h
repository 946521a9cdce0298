#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/SourceDialect.h"
#include "import/CSVImport.h"
#include "language/LangRessource.h"
#include "language/LanguageRule.h"
#include "model/CountTexts.h"
#include "model/TableList.h"
#include "platform/FileIdentity.h"

namespace korvane {

// The program-wide objects, one each, owned here and passed by reference.
struct ProgramState {
  std::string ConfigFileName;
  std::string ProgramVersion;
  // The batch run writes these as given; the window shows them in its masked forms.
  std::string DBVersion = "1.00";
  std::string DBName = "OhneName";
  std::string DBNumber = "01";
  std::string OutputFileName;
  std::vector<std::string> CamFileNames;  // named on the command line, read or not
  // The file each of CamFileNames names, where it can be asked; by index.
  std::vector<std::optional<FileIdentity>> CamFileIdentities;
  bool BatchMode = false;
  bool CheckOnly = false;  // /CHECK: check the block, write nothing
  bool Strict = false;     // /STRICT: write no block that has findings
  // /COMPARE=: the block the new one is compared with; /RECOVER=: the block cam files are
  // recovered from.
  std::optional<std::string> CompareFileName;
  std::optional<std::string> RecoverFileName;
  // The source form: /FORMAT=, else the /O= file's ending (.db TIA Portal, .awl STL).
  SourceForm Form = SourceForm::kStl;
  bool FormChosen = false;  // by the command line; else the window keeps its own choice
  std::vector<std::string> OutputLines;
  CSVImport CamImport;
  // Which language is in force and why; Language follows its Code(). Start-up sets the
  // system's language and the user's remembered choice, the loader the configuration's.
  LanguageRule Languages{'D'};
  LangRessource Language{"DEUTSCH"};
  TableList Tables;

  // Texts of the count keys of the command line; each replaces its import counter.
  std::optional<std::string> CamsKey;
  std::optional<std::string> DeadTimesKey;
  std::optional<std::string> AngleTimeCamsKey;
  std::optional<std::string> LogicKey;
  std::optional<std::string> DirectionOutputsKey;

  // The import counters as decimal texts, or the count keys' texts where given.
  CountTexts Counts() const;

  // The configuration, cam file or block to recover from that the path names (the same
  // file, also through links), if any: a file written there would destroy the user's input.
  std::optional<std::string> InputAt(const std::string& path) const;
};

}  // namespace korvane
