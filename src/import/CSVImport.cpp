#include "import/CSVImport.h"

#include <initializer_list>
#include <optional>

#include "import/BadRowReport.h"
#include "platform/MessageText.h"
#include "platform/Text.h"
#include "platform/UserDialogs.h"
#include "scanning/VeskScanner.h"

namespace korvane {

namespace {
enum class RowKind { kNone, kCam, kDeadTime, kDirection, kAngleTime, kLogic };

RowKind KindOf(const std::string& upperText) {
  switch (upperText.size()) {
    case 3:
      return upperText == "ITC" ? RowKind::kDeadTime : RowKind::kNone;
    case 5:
      return upperText == "LOGIC" ? RowKind::kLogic : RowKind::kNone;
    case 12:
      return upperText == "ANGLETIMECAM" ? RowKind::kAngleTime : RowKind::kNone;
    case 13:
      return upperText == "ANGLEANGLECAM" ? RowKind::kCam : RowKind::kNone;
    case 17:
      return upperText == "TURNDIRECTIONINFO" ? RowKind::kDirection : RowKind::kNone;
    default:
      return RowKind::kNone;
  }
}

// A row keyword always starts its own row, so inside a row it fits no field.
bool AtRowKeyword(const TProfilFile& scanner) {
  const TToken& token = scanner.Token();
  return token.Typ == kIdentifier && KindOf(token.UpperText) != RowKind::kNone;
}

bool Fits(const TProfilFile& scanner, std::uint8_t typ) {
  return scanner.Token().Typ == typ && !(typ == kIdentifier && AtRowKeyword(scanner));
}

void Expect(TProfilFile& scanner, std::uint8_t typ) {
  if (typ == kIdentifier && AtRowKeyword(scanner))
    throw InvalidTokenTyp();
  scanner.RemoveToken(typ);
}

bool Take(TProfilFile& scanner, std::uint8_t typ) {
  if (!Fits(scanner, typ))
    return false;
  scanner.RemoveToken(typ);
  return true;
}

void ExpectSequence(TProfilFile& scanner, std::initializer_list<std::uint8_t> types) {
  for (const std::uint8_t typ : types)
    Expect(scanner, typ);
}

void Store(RecordList& list, std::string_view column, const TProfilFile& scanner) {
  if (!AtRowKeyword(scanner))
    list.Store(column, scanner.Token().Text);
}

std::string_view DirectionCode(std::string_view direction) {
  if (direction == "both")
    return "0";
  if (direction == "positive")
    return "1";
  if (direction == "negative")
    return "2";
  return {};
}
}  // namespace

CSVImport::CSVImport() = default;
CSVImport::~CSVImport() = default;

std::string_view CSVImport::OperandTypeCode(std::string_view text) {
  if (text == "E")
    return "1";
  if (text == "M")
    return "2";
  if (text == "S")
    return "3";
  if (text == "P")
    return "4";
  return "0";
}

std::string_view CSVImport::LogicFunctionCode(std::string_view link) {
  if (link == "OR")
    return "1";
  if (link == "AND")
    return "2";
  if (link == "OR/")
    return "3";
  if (link == "AND/")
    return "4";
  return "0";
}

std::string_view CSVImport::TriggerCode(std::string_view text) {
  return text == "falling" ? "1" : "0";
}

bool CSVImport::ReadCamFile(const std::string& fileName, UserDialogs& dialogs, char language) {
  TProfilFile scanner;
  // Throws before anything has changed when the file exists but cannot be read.
  LangRessource catalogue;
  catalogue.LangCode = language;
  const bool found = scanner.LoadFromFile(fileName, dialogs, catalogue);
  Read(scanner, SystemTextInMessage(fileName), dialogs, language);
  return found;
}

void CSVImport::ReadCamText(std::string_view text, const std::string& displayName,
                            UserDialogs& dialogs, char language) {
  TProfilFile scanner;
  scanner.LoadFromText(text);
  Read(scanner, displayName, dialogs, language);
}

void CSVImport::Read(TProfilFile& scanner, const std::string& displayName, UserDialogs& dialogs,
                     char language) {
  StartLists();
  BadRowReport report;
  const FileStart start = MarkFile();
  try {
    ReadRows(scanner, report);
  } catch (...) {
    // The file is not used, so its skipped rows are not named either.
    RewindFile(start);
    throw;
  }
  if (scanner.UnclosedCommentLine() != 0)
    report.UnclosedComment(scanner.UnclosedCommentLine());
  if (!report.Empty())
    dialogs.Message(report.Text(displayName, language));
}

void CSVImport::StartLists() {
  if (!lists_.empty())
    return;
  RecordList** current[] = {&cams_,           &camsMT_,        &deadTimes_,
                            &turnDirections_, &angleTimeCams_, &logicRecords_};
  for (RecordList** list : current) {
    lists_.push_back(std::make_unique<RecordList>());
    *list = lists_.back().get();
  }
}

CSVImport::FileStart CSVImport::MarkFile() const {
  return FileStart{{CamCount, DeadTimeCount, LastDirectionOutput, AngleTimeCamCount, LogicCount},
                   {cams_->End(), camsMT_->End(), deadTimes_->End(), turnDirections_->End(),
                    angleTimeCams_->End(), logicRecords_->End()}};
}

void CSVImport::RestoreCounters(const std::int32_t (&counters)[5]) {
  CamCount = counters[0];
  DeadTimeCount = counters[1];
  LastDirectionOutput = counters[2];
  AngleTimeCamCount = counters[3];
  LogicCount = counters[4];
}

std::array<RecordList*, 6> CSVImport::Lists() const {
  return {cams_, camsMT_, deadTimes_, turnDirections_, angleTimeCams_, logicRecords_};
}

void CSVImport::RewindFile(const FileStart& start) {
  RestoreCounters(start.counters);
  const std::array<RecordList*, 6> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    lists[i]->RewindTo(start.lists[i]);
}

CSVImport::RowStart CSVImport::Mark() const {
  return RowStart{
      {CamCount, DeadTimeCount, LastDirectionOutput, AngleTimeCamCount, LogicCount},
      {cams_->AppendPosition().Fields.PairCount(), camsMT_->AppendPosition().Fields.PairCount(),
       deadTimes_->AppendPosition().Fields.PairCount(),
       turnDirections_->AppendPosition().Fields.PairCount(),
       angleTimeCams_->AppendPosition().Fields.PairCount(),
       logicRecords_->AppendPosition().Fields.PairCount()}};
}

void CSVImport::Rewind(const RowStart& start) {
  RestoreCounters(start.counters);
  const std::array<RecordList*, 6> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    lists[i]->AppendPosition().Fields.Truncate(start.pairs[i]);
}

void CSVImport::ReadRows(TProfilFile& scanner, BadRowReport& report) {
  while (scanner.Token().Typ != kEndOfText) {
    const TToken& token = scanner.Token();
    // The kind comes from the most recent word, which need not be the current token.
    const RowKind kind = KindOf(token.UpperText);
    const bool atKeyword = token.Typ == kIdentifier && kind != RowKind::kNone;
    // Only a keyword opens a row: a stray token after a row never opens a phantom one.
    if (!atKeyword) {
      scanner.RemoveToken(token.Typ);
      continue;
    }
    const std::int64_t line = token.Line;
    const RowStart start = Mark();
    RowResult result = RowResult::kNothing;
    try {
      switch (kind) {
        case RowKind::kCam:
          scanner.RemoveToken(kIdentifier);
          result = ReadCamRow(scanner);
          break;
        case RowKind::kDeadTime:
          scanner.RemoveToken(kIdentifier);
          result = ReadDeadTimeRow(scanner);
          break;
        case RowKind::kDirection:
          scanner.RemoveToken(kIdentifier);
          result = ReadDirectionRow(scanner);
          break;
        case RowKind::kAngleTime:
          scanner.RemoveToken(kIdentifier);
          result = ReadAngleTimeRow(scanner);
          break;
        case RowKind::kLogic:
          result = ReadLogicRow(scanner);
          break;
        case RowKind::kNone:
          break;
      }
    } catch (const InvalidTokenTyp&) {
      // The abandoned row leaves nothing behind; a keyword that cut it short starts the
      // next row, anything else is skipped.
      Rewind(start);
      result = RowResult::kNothing;
      if (!AtRowKeyword(scanner))
        scanner.RemoveToken(scanner.Token().Typ);
    }
    if (atKeyword && result == RowResult::kNothing)
      report.Add(line);
  }
}

CSVImport::RowResult CSVImport::ReadFourFieldRow(TProfilFile& scanner, std::int32_t& counter,
                                                 RecordList& list, RecordList* copy,
                                                 std::string_view lastColumn) {
  Expect(scanner, kComma);
  if (Fits(scanner, kIdentifier)) {
    ExpectSequence(scanner,
                   {kIdentifier, kComma, kIdentifier, kComma, kIdentifier, kComma, kIdentifier});
    Take(scanner, kComma);
    return RowResult::kHeader;
  }
  if (scanner.Token().Typ != kNumber)
    return RowResult::kNothing;
  ++counter;
  const std::string_view columns[] = {"ProgNo", "Output", "On", lastColumn};
  for (std::size_t i = 0; i < 4; ++i) {
    Store(list, columns[i], scanner);
    if (copy != nullptr)
      Store(*copy, columns[i], scanner);
    Expect(scanner, kNumber);
    if (i < 3)
      Expect(scanner, kComma);
  }
  Take(scanner, kComma);
  list.CloseRow();
  if (copy != nullptr)
    copy->CloseRow();
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadCamRow(TProfilFile& scanner) {
  return ReadFourFieldRow(scanner, CamCount, *cams_, camsMT_, "Off");
}

CSVImport::RowResult CSVImport::ReadAngleTimeRow(TProfilFile& scanner) {
  return ReadFourFieldRow(scanner, AngleTimeCamCount, *angleTimeCams_, nullptr, "Duration");
}

CSVImport::RowResult CSVImport::ReadDeadTimeRow(TProfilFile& scanner) {
  RecordList& list = *deadTimes_;
  Take(scanner, kComma);
  if (Fits(scanner, kIdentifier)) {
    const std::string& word = scanner.Token().UpperText;
    if (word == "TYPE") {
      const std::int64_t line = scanner.Token().Line;
      ExpectSequence(scanner, {kIdentifier, kComma});
      // The type header names its own kind (ITC,TYPE,ITC). On the header's line that
      // keyword is its last word; on the next line it starts a row.
      const TToken& last = scanner.Token();
      if (last.Typ == kIdentifier && last.UpperText == "ITC" && last.Line == line)
        scanner.RemoveToken(kIdentifier);
      else
        Expect(scanner, kIdentifier);
      Take(scanner, kComma);
    } else if (word == "PROGRAM") {
      ExpectSequence(scanner, {kIdentifier, kComma, kIdentifier, kComma, kIdentifier, kIdentifier,
                               kComma, kIdentifier, kIdentifier});
      Take(scanner, kComma);
    }
    return RowResult::kHeader;
  }
  if (scanner.Token().Typ != kNumber)
    return RowResult::kNothing;
  ++DeadTimeCount;
  Store(list, "ProgNo", scanner);
  ExpectSequence(scanner, {kNumber, kComma});
  Store(list, "Output", scanner);
  ExpectSequence(scanner, {kNumber, kComma});
  const std::string onValue(scanner.Token().Text);
  Store(list, "IdleT_On", scanner);
  Expect(scanner, kNumber);
  if (scanner.Token().Typ == kComma) {
    scanner.RemoveToken(kComma);
    Store(list, "IdleT_Off", scanner);
    Expect(scanner, kNumber);
  } else {
    list.Store("IdleT_Off", onValue);
  }
  Take(scanner, kComma);
  list.CloseRow();
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadDirectionRow(TProfilFile& scanner) {
  Take(scanner, kComma);
  // A word where the output number belongs makes a header row, which carries nothing.
  if (Fits(scanner, kIdentifier))
    return RowResult::kHeader;
  const std::string output(scanner.Token().Text);
  ExpectSequence(scanner, {kNumber, kComma});
  const std::string direction(scanner.Token().Text);
  Expect(scanner, kIdentifier);
  if (direction != "both") {
    // An output number that is empty or does not fit 32 bits makes the row unreadable.
    const std::optional<std::int32_t> number = TryStrToInt(output);
    if (!number)
      throw InvalidTokenTyp();
    LastDirectionOutput = *number;
  }
  const std::string_view code = DirectionCode(direction);
  if (!code.empty())
    turnDirections_->Store("TurnDirectionInfo", code);
  turnDirections_->CloseRow();
  Take(scanner, kComma);
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadLogicRow(TProfilFile& scanner) {
  static constexpr std::string_view kOpNo[] = {"OpNo1", "OpNo2", "OpNo3", "OpNo4"};
  static constexpr std::string_view kOpType[] = {"OpType1", "OpType2", "OpType3", "OpType4"};
  static constexpr std::string_view kLink[] = {"LogicFct1_2", "LogicFct2_3", "LogicFct3_4"};
  RecordList& list = *logicRecords_;

  scanner.RemoveToken(scanner.Token().Typ);
  if (scanner.Token().Typ != kComma)
    return RowResult::kNothing;
  scanner.RemoveToken(kComma);
  Store(list, "ProgNo", scanner);
  ++LogicCount;
  std::string link;
  Take(scanner, kNumber);
  if (Take(scanner, kComma))
    Store(list, "DestNo", scanner);
  Take(scanner, kNumber);
  // Appended, not assigned: GCC 12 warns falsely (-Wrestrict) on assigning a literal here.
  if (Take(scanner, kComma) && Take(scanner, kSlash))
    link.push_back('/');
  if (scanner.Token().Text == "I") {
    Take(scanner, kIdentifier);
    Take(scanner, kSlash);
    Take(scanner, kIdentifier);
    list.Store("DestType", link == "/" ? "2" : "0");
  }
  if (scanner.Token().Text == "M")
    list.Store("DestType", link == "/" ? "3" : "1");
  Take(scanner, kIdentifier);

  for (int n = 0; n < 4; ++n) {
    if (Take(scanner, kComma))
      Store(list, kOpNo[n], scanner);
    Take(scanner, kNumber);
    if (Take(scanner, kComma) && !AtRowKeyword(scanner))
      list.Store(kOpType[n], OperandTypeCode(scanner.Token().Text));
    Take(scanner, kIdentifier);
    if (n == 3)
      break;
    // Without a comma the link text of the field before is used again.
    if (Take(scanner, kComma))
      link = scanner.Token().Text;
    if (Take(scanner, kIdentifier)) {
      if (scanner.Token().Text == "/") {
        scanner.RemoveToken(kSlash);
        link += '/';
      }
      list.Store(kLink[n], LogicFunctionCode(link));
    }
  }

  if (Take(scanner, kComma))
    Store(list, "OutputDelay", scanner);
  Take(scanner, kNumber);
  if (Take(scanner, kComma) && !AtRowKeyword(scanner))
    list.Store("OutputTrigger", TriggerCode(scanner.Token().Text));
  Take(scanner, kIdentifier);
  if (Take(scanner, kComma))
    Store(list, "Modul_No", scanner);
  Take(scanner, kIdentifier);
  list.CloseRow();
  return RowResult::kRecord;
}

}  // namespace korvane
