#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/RecordList.h"
#include "import/TableValue.h"

namespace korvane {

class BadRowReport;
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
  // memory than there is throws,
  // leaving counters and lists as they were. Rows that could not be read are skipped and
  // named, with their lines, in one message after the file; language 'D' words it in
  // German, any other letter in English.
  bool ReadCamFile(const std::string& fileName, UserDialogs& dialogs, char language = 'E');
  // The same for a text in memory; displayName stands for the file in messages.
  void ReadCamText(std::string_view text, const std::string& displayName, UserDialogs& dialogs,
                   char language = 'E');

  // Heads of the lists; nullptr before the first file.
  const TableValue* Cams() const { return Head(cams_); }
  const TableValue* CamsMT() const { return Head(camsMT_); }
  const TableValue* DeadTimes() const { return Head(deadTimes_); }
  const TableValue* TurnDirections() const { return Head(turnDirections_); }
  const TableValue* AngleTimeCams() const { return Head(angleTimeCams_); }
  const TableValue* LogicRecords() const { return Head(logicRecords_); }

  // Value maps of the symbolic fields; texts are compared exactly.
  static std::string_view OperandTypeCode(std::string_view text);
  static std::string_view LogicFunctionCode(std::string_view link);
  static std::string_view TriggerCode(std::string_view text);

  std::int32_t CamCount = 0;
  std::int32_t DeadTimeCount = 0;
  std::int32_t LastDirectionOutput = 0;
  std::int32_t AngleTimeCamCount = 0;
  std::int32_t LogicCount = 0;

 private:
  // What a row conversion made of a row it returned from.
  enum class RowResult { kRecord, kHeader, kNothing };

  // Counters and append positions before a row, to discard the row if it is abandoned.
  struct RowStart {
    std::int32_t counters[5];
    std::int32_t pairs[6];
  };

  static const TableValue* Head(const RecordList* list) {
    return list == nullptr ? nullptr : list->Head();
  }

  void Read(TProfilFile& scanner, const std::string& displayName, UserDialogs& dialogs,
            char language);
  // Makes the lists at the first file.
  void StartLists();
  // Counters and list ends before a file, to drop the whole file if reading it fails.
  struct FileStart {
    std::int32_t counters[5];
    RecordList::Mark lists[6];
  };
  FileStart MarkFile() const;
  void RewindFile(const FileStart& start);
  // The counters as RowStart and FileStart keep them, and the lists in their order.
  void RestoreCounters(const std::int32_t (&counters)[5]);
  std::array<RecordList*, 6> Lists() const;
  void ReadRows(TProfilFile& scanner, BadRowReport& report);
  RowStart Mark() const;
  void Rewind(const RowStart& start);

  RowResult ReadCamRow(TProfilFile& scanner);
  RowResult ReadAngleTimeRow(TProfilFile& scanner);
  RowResult ReadDeadTimeRow(TProfilFile& scanner);
  RowResult ReadDirectionRow(TProfilFile& scanner);
  RowResult ReadLogicRow(TProfilFile& scanner);
  // Angle-angle and angle-time rows: four fields, the last one named lastColumn.
  RowResult ReadFourFieldRow(TProfilFile& scanner, std::int32_t& counter, RecordList& list,
                             RecordList* copy, std::string_view lastColumn);

  // The six lists; the pointers below observe them.
  std::vector<std::unique_ptr<RecordList>> lists_;
  RecordList* cams_ = nullptr;
  RecordList* camsMT_ = nullptr;
  RecordList* deadTimes_ = nullptr;
  RecordList* turnDirections_ = nullptr;
  RecordList* angleTimeCams_ = nullptr;
  RecordList* logicRecords_ = nullptr;
};

}  // namespace korvane
