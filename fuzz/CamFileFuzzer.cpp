// The cam file reader on arbitrary contents, from memory and from a file: both give the
// same counters and lists, every list ends with its empty record, and the only failure
// is the documented conversion of a turn-direction output number.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "TempFolder.h"
#include "import/CSVImport.h"
#include "platform/ConversionError.h"

using namespace korvane;
using korvane::fuzz::Check;

namespace {
std::size_t ListLength(const TableValue* head) {
  std::size_t length = 0;
  for (const TableValue* record = head; record != nullptr; record = record->Next)
    ++length;
  return length;
}

// Reads once; false when the documented conversion failure ended the read.
template <typename Read>
bool ReadGuarded(Read read) {
  try {
    read();
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

void CheckLists(const CSVImport& import, std::size_t size) {
  const TableValue* heads[] = {import.Cams(),          import.CamsMT(),
                               import.DeadTimes(),     import.TurnDirections(),
                               import.AngleTimeCams(), import.LogicRecords()};
  for (const TableValue* head : heads) {
    Check(head != nullptr, "every list exists after a read");
    // Direction rows fill the slot of their output, so their list is as long as the highest.
    const std::size_t most = head == import.TurnDirections()
                                 ? static_cast<std::size_t>(CSVImport::kMaxDirectionOutput)
                                 : size;
    Check(ListLength(head) <= most + 1, "at most one record per byte and the empty one");
  }
  Check(ListLength(import.Cams()) == ListLength(import.CamsMT()), "cam lists are twins");
  Check(import.CamCount >= 0 && import.DeadTimeCount >= 0 && import.AngleTimeCamCount >= 0 &&
            import.LogicCount >= 0,
        "counters do not go below zero");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder;
  const std::string_view text = fuzz::AsText(data, size);

  fuzz::SilentDialogs dialogs;
  CSVImport fromText;
  const bool textRead = ReadGuarded([&] { fromText.ReadCamText(text, "fuzz.csv", dialogs, 'D'); });
  if (textRead)
    CheckLists(fromText, size);

  const std::string path = (folder.Path() / "cams.csv").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  CSVImport fromFile;
  const bool fileRead = ReadGuarded([&] { fromFile.ReadCamFile(path, dialogs, 'E'); });
  Check(textRead == fileRead, "a file reads as its text");
  Check(fromText.CamCount == fromFile.CamCount &&
            fromText.DeadTimeCount == fromFile.DeadTimeCount &&
            fromText.LastDirectionOutput == fromFile.LastDirectionOutput &&
            fromText.AngleTimeCamCount == fromFile.AngleTimeCamCount &&
            fromText.LogicCount == fromFile.LogicCount,
        "same counters from a file and from its text");

  // A second file adds to the counters and starts fresh lists.
  if (fileRead) {
    const std::int32_t cams = fromFile.CamCount;
    if (ReadGuarded([&] { fromFile.ReadCamText(text, "again.csv", dialogs, 'E'); })) {
      CheckLists(fromFile, size);
      Check(fromFile.CamCount >= cams, "counters add up");
    }
  }
  return 0;
}
