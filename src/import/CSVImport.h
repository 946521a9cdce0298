#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/CamFileAccount.h"
#include "import/CellCensus.h"
#include "import/ImportLimits.h"
#include "import/RecordList.h"
#include "import/TableValue.h"

namespace korvane {

class TProfilFile;
class UserDialogs;

// Reads cam files into one record list per kind and counts their rows. Counters and
// lists add up over all files, in the order read; a list's head never changes once made.
class CSVImport {
 public:
  CSVImport();
  ~CSVImport();
  CSVImport(const CSVImport&) = delete;
  CSVImport& operator=(const CSVImport&) = delete;

  // No cam table needs more; a larger file would only cost its size in memory and time.
  static constexpr std::size_t kMaxCamFileBytes = std::size_t{256} << 20;

  // A missing file shows "Datei %s existiert nicht", reads as empty and gives false. A file
  // that cannot be read, is no regular file, is larger than kMaxCamFileBytes or needs more
  // memory than there is throws, leaving counters and lists as they were. Every line of the
  // file is accounted for (Accounts()); rows that could not be read are skipped and named,
  // with their lines and reasons, in one message after the file; language 'D' words it in
  // German, any other letter in English.
  bool ReadCamFile(const std::string& fileName, UserDialogs& dialogs, char language = 'E');
  // The same for a text in memory; displayName stands for the file in messages.
  void ReadCamText(std::string_view text, const std::string& displayName, UserDialogs& dialogs,
                   char language = 'E');

  // Forgets every file read: counters, lists and accounts are as before the first file.
  // Tables must be pointed at the lists again (their old heads are gone).
  void Clear();

  // Heads of the lists; nullptr before the first file.
  const TableValue* Cams() const { return Head(cams_); }
  // A cam row fills the singleturn and the multiturn cam tables alike, from one list.
  const TableValue* CamsMT() const { return Head(cams_); }
  const TableValue* DeadTimes() const { return Head(deadTimes_); }
  const TableValue* TurnDirections() const { return Head(turnDirections_); }
  const TableValue* AngleTimeCams() const { return Head(angleTimeCams_); }
  const TableValue* LogicRecords() const { return Head(logicRecords_); }

  // Bounds of the values that the following files may carry.
  void SetLimits(const ImportLimits& limits);

  // Where one imported record came from: the file (an index into Accounts()) and its line.
  struct RowOrigin {
    std::uint32_t File = 0;
    std::int64_t Line = 0;
  };
  // One account per file read, in the order read.
  const std::vector<CamFileAccount>& Accounts() const { return accounts_; }
  // The origin of record k (from 0) of the list whose head is given; nullptr for a record
  // that no row filled.
  const RowOrigin* Origin(const TableValue* head, std::size_t k) const;
  // The number of records of the list whose head is given, those that no row filled
  // included; 0 for a head of no list.
  std::size_t RecordCount(const TableValue* head) const;
  // No file had a skipped row or an unclosed comment.
  bool Clean() const;

  // Direction outputs are numbered 1 to this.
  static constexpr std::int32_t kMaxDirectionOutput = 32767;

  // Value maps of the symbolic fields; letter case is ignored. Empty for a text that is
  // none of the words.
  static std::string_view OperandTypeCode(std::string_view text);
  static std::string_view LogicFunctionCode(std::string_view link);
  static std::string_view TriggerCode(std::string_view text);

  std::int32_t CamCount = 0;
  std::int32_t DeadTimeCount = 0;
  // The highest output of any direction row of any file.
  std::int32_t LastDirectionOutput = 0;
  std::int32_t AngleTimeCamCount = 0;
  std::int32_t LogicCount = 0;

 private:
  // What a row conversion made of a row it returned from.
  enum class RowResult { kRecord, kHeader, kNothing };

  // The lists, in the order of Lists().
  static constexpr std::size_t kLists = 5;
  // Each list's index among the bounds (ImportLimits); the cam list is bounded as both
  // cam lists.
  static constexpr std::size_t kLimitList[kLists] = {0, 2, 3, 4, 5};
  // The kind of row that fills each list.
  static constexpr CellCensus::Kind kKindOfList[kLists] = {
      CellCensus::Kind::kCam, CellCensus::Kind::kDeadTime, CellCensus::Kind::kDirection,
      CellCensus::Kind::kAngleTime, CellCensus::Kind::kLogic};

  // Counters, list ends and append positions before a row, to discard the row if it is
  // abandoned or found faulty after it was closed.
  struct RowStart {
    std::int32_t counters[5];
    std::int32_t pairs[kLists];
    RecordList::Mark lists[kLists];
  };
  // Why the row in hand is not imported.
  struct RowFault {
    CamFileAccount::Reason Why;
    std::vector<std::string> Arguments;
  };
  // A direction row, placed in the slot of its output.
  struct DirectionEntry {
    std::string_view Code;  // empty: no row for this output
    RowOrigin Origin;
  };

  static const TableValue* Head(const RecordList* list) {
    return list == nullptr ? nullptr : list->Head();
  }

  void Read(TProfilFile& scanner, const std::string& displayName, UserDialogs& dialogs,
            char language);
  // The first value of a row that agrees with the census that is beyond its bound.
  std::optional<RowFault> CheckValues(const CellCensus::Row& cells) const;
  // Rebuilds the direction list with one record per output up to the highest.
  void PlaceDirections();
  // Makes the lists at the first file.
  void StartLists();
  // Counters and list ends before a file, to drop the whole file if reading it fails.
  struct FileStart {
    std::int32_t counters[5];
    RecordList::Mark lists[kLists];
    std::vector<DirectionEntry> directions;
    RecordList* directionList;
  };
  FileStart MarkFile() const;
  void RewindFile(const FileStart& start);
  // The counters as RowStart and FileStart keep them, and the lists in their order.
  void RestoreCounters(const std::int32_t (&counters)[5]);
  std::array<RecordList*, kLists> Lists() const;
  // Flags per line, as ReadRows marks them.
  void ReadRows(TProfilFile& scanner, CellCensus& census, std::vector<std::uint8_t>& flags,
                std::vector<std::pair<std::int64_t, RowFault>>& faults,
                std::vector<std::int64_t>& cellsPast);
  // Where the scanner's reading of a row (its records since start) and the census's
  // reading of the same row differ; cells is nullptr where the census has no row.
  std::optional<RowFault> Disagreement(const RowStart& start, RowResult result,
                                       const CellCensus::Row* cells, std::int64_t line,
                                       std::int64_t last) const;
  RowStart Mark() const;
  void Rewind(const RowStart& start);

  RowResult ReadCamRow(TProfilFile& scanner);
  RowResult ReadAngleTimeRow(TProfilFile& scanner);
  RowResult ReadDeadTimeRow(TProfilFile& scanner);
  RowResult ReadDirectionRow(TProfilFile& scanner, std::optional<RowFault>& fault);
  RowResult ReadLogicRow(TProfilFile& scanner);
  // Angle-angle and angle-time rows: four fields, the last one named lastColumn.
  RowResult ReadFourFieldRow(TProfilFile& scanner, std::int32_t& counter, RecordList& list,
                             Column lastColumn);

  // The lists; the pointers below observe them.
  std::vector<std::unique_ptr<RecordList>> lists_;
  RecordList* cams_ = nullptr;
  RecordList* deadTimes_ = nullptr;
  RecordList* turnDirections_ = nullptr;
  RecordList* angleTimeCams_ = nullptr;
  RecordList* logicRecords_ = nullptr;

  // Per list and census column, the largest value it may carry.
  std::array<std::array<std::uint64_t, kColumnCount>, kLists> bounds_ = [] {
    std::array<std::array<std::uint64_t, kColumnCount>, kLists> widest;
    for (auto& list : widest)
      list.fill(ImportLimits::kWidest);
    return widest;
  }();
  std::vector<CamFileAccount> accounts_;
  // Per list, the origin of each filled record, in list order.
  std::array<std::vector<RowOrigin>, kLists> origins_;
  // Index: output - 1.
  std::vector<DirectionEntry> directions_;
  // The direction row in hand, placed once it is found sound.
  std::int32_t pendingOutput_ = 0;
  std::string_view pendingCode_;
};

}  // namespace korvane
