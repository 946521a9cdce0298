#include "import/CSVImport.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>

#include "import/CellCensus.h"
#include "language/CatalogueError.h"
#include "language/LangRessource.h"
#include "platform/Cp1252.h"
#include "platform/MessageText.h"
#include "platform/Text.h"
#include "platform/UserDialogs.h"
#include "scanning/VeskScanner.h"

namespace korvane {

namespace {
constexpr std::int32_t kCamFileTooLarge = 9502;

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
  // The end of the text inside a row cuts the row short; it never reads as empty fields.
  if ((typ == kIdentifier && AtRowKeyword(scanner)) || scanner.Token().Typ == kEndOfText)
    throw InvalidTokenTyp();
  scanner.RemoveToken(typ);
}

bool Take(TProfilFile& scanner, std::uint8_t typ) {
  if (!Fits(scanner, typ))
    return false;
  scanner.RemoveToken(typ);
  return true;
}

// A comma that ends a row stands on the row's last line; one on a later line is text of
// its own.
void TakeTrailingComma(TProfilFile& scanner) {
  if (scanner.Token().Typ == kComma && scanner.Token().Line == scanner.LastLine())
    scanner.RemoveToken(kComma);
}

void ExpectSequence(TProfilFile& scanner, std::initializer_list<std::uint8_t> types) {
  for (const std::uint8_t typ : types)
    Expect(scanner, typ);
}

void Store(RecordList& list, Column column, const TProfilFile& scanner) {
  if (!AtRowKeyword(scanner))
    list.Store(column, scanner.Token().Text);
}

// Letter case is ignored, as for the row keywords and the header words.
std::string_view DirectionCode(std::string_view direction) {
  if (EqualsIgnoreCase(direction, "both"))
    return "0";
  if (EqualsIgnoreCase(direction, "positive"))
    return "1";
  if (EqualsIgnoreCase(direction, "negative"))
    return "2";
  return {};
}

// Flags of a line while the rows are read.
enum LineFlag : std::uint8_t {
  kImportedRow = 1,
  kHeaderRow = 2,
  kReportedRow = 4,
  kStrayToken = 8,
  kInComment = 16,
  kBadCharacter = 32,
};

// Bytes of a line end, as the scanner counts lines: CR LF, CR or LF.
std::size_t LineEnd(std::string_view text, std::size_t pos) {
  if (text[pos] == '\n')
    return 1;
  if (text[pos] != '\r')
    return 0;
  return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// The length of the line that starts at pos, its line end not included.
std::size_t LineLength(std::string_view text, std::size_t pos) {
  return FindLineBreak(text, pos) - pos;
}

bool BlankByte(unsigned char c) {
  return c <= ' ' || c == 0x7F;
}

// A text the scanner can read line for line: UTF-16 with a byte order mark converted to
// Windows-1252, a UTF-8 byte order mark blanked, and every NUL byte or character that
// Windows-1252 lacks a blank whose line is listed as bad. Empty when the text needs none
// of this.
std::string Prepared(std::string_view raw, std::vector<std::int64_t>& badLines) {
  const bool utf16le = raw.size() >= 2 && raw[0] == '\xFF' && raw[1] == '\xFE';
  const bool utf16be = raw.size() >= 2 && raw[0] == '\xFE' && raw[1] == '\xFF';
  const bool utf8 = raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF";
  if (!utf16le && !utf16be && !utf8 &&
      (raw.empty() || std::memchr(raw.data(), '\0', raw.size()) == nullptr))
    return {};
  std::string text;
  std::int64_t line = 1;
  auto add = [&](char c, bool bad) {
    if (bad && (badLines.empty() || badLines.back() != line))
      badLines.push_back(line);
    // A CR LF pair is one line end.
    if (c == '\n' && !(text.empty() == false && text.back() == '\r'))
      ++line;
    else if (c == '\r')
      ++line;
    text.push_back(bad ? ' ' : c);
  };
  if (utf16le || utf16be) {
    text.reserve(raw.size() / 2);
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(raw[utf16le ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(raw[utf16le ? i + 1 : i]);
      const char32_t unit = static_cast<char32_t>(hi << 8 | lo);
      const std::optional<char> byte =
          (unit >= 0xD800 && unit <= 0xDFFF) ? std::nullopt : Cp1252Byte(unit);
      add(byte.value_or('\0'), !byte || *byte == '\0');
    }
    if (raw.size() % 2 != 0)
      add('\0', true);
    return text;
  }
  text.reserve(raw.size());
  for (std::size_t i = utf8 ? 3 : 0; i < raw.size(); ++i)
    add(raw[i], raw[i] == '\0');
  return text;
}

// Names and values are a few bytes, and names mostly the same text of the column table.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  if (a.data() == b.data())
    return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i])
      return false;
  }
  return true;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown)
    shown += "...";
  return shown;
}
}  // namespace

CSVImport::CSVImport() = default;
CSVImport::~CSVImport() = default;

void CSVImport::Clear() {
  for (RecordList** list : {&cams_, &deadTimes_, &turnDirections_, &angleTimeCams_, &logicRecords_})
    *list = nullptr;
  lists_.clear();
  accounts_.clear();
  for (std::vector<RowOrigin>& origins : origins_)
    origins.clear();
  directions_.clear();
  pendingOutput_ = 0;
  pendingCode_ = {};
  RestoreCounters({0, 0, 0, 0, 0});
}

std::string_view CSVImport::OperandTypeCode(std::string_view text) {
  for (const auto& [word, code] : {std::pair<std::string_view, std::string_view>{"E", "1"},
                                   {"M", "2"},
                                   {"S", "3"},
                                   {"P", "4"},
                                   {"N", "0"}}) {
    if (EqualsIgnoreCase(text, word))
      return code;
  }
  return {};
}

std::string_view CSVImport::LogicFunctionCode(std::string_view link) {
  for (const auto& [word, code] : {std::pair<std::string_view, std::string_view>{"OR", "1"},
                                   {"AND", "2"},
                                   {"OR/", "3"},
                                   {"AND/", "4"}}) {
    if (EqualsIgnoreCase(link, word))
      return code;
  }
  return {};
}

std::string_view CSVImport::TriggerCode(std::string_view text) {
  if (EqualsIgnoreCase(text, "falling"))
    return "1";
  if (EqualsIgnoreCase(text, "raising"))
    return "0";
  return {};
}

bool CSVImport::ReadCamFile(const std::string& fileName, UserDialogs& dialogs, char language) {
  TProfilFile scanner;
  // Throws before anything has changed when the file exists but cannot be read.
  LangRessource catalogue;
  catalogue.LangCode = language;
  bool found = false;
  try {
    found = scanner.LoadFromFile(fileName, dialogs, catalogue, kMaxCamFileBytes);
  } catch (const std::length_error& size) {
    throw CatalogueError(kCamFileTooLarge, {SystemTextInMessage(fileName), size.what(),
                                            std::to_string(kMaxCamFileBytes)});
  }
  Read(scanner, SystemTextInMessage(fileName), dialogs, language);
  return found;
}

void CSVImport::ReadCamText(std::string_view text, const std::string& displayName,
                            UserDialogs& dialogs, char language) {
  TProfilFile scanner;
  scanner.LoadFromText(text);
  Read(scanner, displayName, dialogs, language);
}

const CSVImport::RowOrigin* CSVImport::Origin(const TableValue* head, std::size_t k) const {
  const std::array<RecordList*, kLists> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i] == nullptr || lists[i]->Head() != head)
      continue;
    if (lists[i] == turnDirections_)
      return k < directions_.size() && !directions_[k].Code.empty() ? &directions_[k].Origin
                                                                    : nullptr;
    return k < origins_[i].size() ? &origins_[i][k] : nullptr;
  }
  return nullptr;
}

std::size_t CSVImport::RecordCount(const TableValue* head) const {
  const std::array<RecordList*, kLists> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i] != nullptr && lists[i]->Head() == head)
      return lists[i] == turnDirections_ ? directions_.size() : origins_[i].size();
  }
  return 0;
}

bool CSVImport::Clean() const {
  return std::all_of(accounts_.begin(), accounts_.end(),
                     [](const CamFileAccount& account) { return account.Clean(); });
}

void CSVImport::Read(TProfilFile& scanner, const std::string& displayName, UserDialogs& dialogs,
                     char language) {
  StartLists();
  std::vector<std::int64_t> badLines;
  const std::string prepared = Prepared(scanner.LoadedText(), badLines);
  std::vector<std::pair<std::int64_t, std::int64_t>> comments;
  scanner.RecordComments(&comments);
  // The first token is scanned again, with its comments recorded.
  if (!prepared.empty())
    scanner.LoadFromText(prepared);
  else
    scanner.Restart();
  const std::string_view text = scanner.LoadedText();

  const FileStart start = MarkFile();
  accounts_.emplace_back(displayName);
  // Grown as lines are met; the census tells the number of lines once it has read them.
  std::vector<std::uint8_t> flags(badLines.empty() ? 2
                                                   : static_cast<std::size_t>(badLines.back()) + 2);
  for (const std::int64_t line : badLines)
    flags[static_cast<std::size_t>(line)] |= kBadCharacter;
  std::vector<std::pair<std::int64_t, RowFault>> faults;
  std::vector<std::int64_t> cellsPast;
  CellCensus census(text);
  try {
    ReadRows(scanner, census, flags, faults, cellsPast);
    // ReadRows has taken every row of the census, so the census has read every line.
    assert(static_cast<std::size_t>(census.Lines()) + 2 >= flags.size());
    flags.resize(static_cast<std::size_t>(census.Lines()) + 2);
    PlaceDirections();
  } catch (...) {
    // The file is not used, so its skipped rows are not named either.
    RewindFile(start);
    accounts_.pop_back();
    throw;
  }
  for (const auto& [first, last] : comments) {
    for (std::int64_t line = first; line <= last && line < static_cast<std::int64_t>(flags.size());
         ++line)
      flags[static_cast<std::size_t>(line)] |= kInComment;
  }
  CamFileAccount& account = accounts_.back();
  account.SetLines(static_cast<std::int64_t>(flags.size()) - 2);
  if (scanner.UnclosedCommentLine() != 0)
    account.UnclosedComment(scanner.UnclosedCommentLine());
  for (const std::int64_t past : cellsPast)
    account.CellsPast(past);
  for (const auto& [row, comment] : census.RowsInComments())
    account.RowInComment(row, comment);
  std::size_t nextFault = 0;
  std::int64_t line = 0;
  std::size_t pos = 0;
  bool anyText = false;
  while (pos < text.size()) {
    ++line;
    const std::size_t end = pos + LineLength(text, pos);
    const std::string_view content = text.substr(pos, end - pos);
    pos = end < text.size() ? end + LineEnd(text, end) : end;
    const std::uint8_t flag = flags[static_cast<std::size_t>(line)];
    // A line that holds a row, a header or a token is not blank; only the others are read.
    const bool tokens = (flag & ~(kInComment | kBadCharacter)) != 0;
    const bool blank = !tokens && std::all_of(content.begin(), content.end(), [](char c) {
      return BlankByte(static_cast<unsigned char>(c));
    });
    anyText = anyText || tokens || !blank;
    CamFileAccount::LineClass lineClass = CamFileAccount::LineClass::kReported;
    if ((flag & (kReportedRow | kBadCharacter)) != 0)
      lineClass = CamFileAccount::LineClass::kReported;
    else if ((flag & kImportedRow) != 0)
      lineClass = CamFileAccount::LineClass::kImported;
    else if ((flag & kHeaderRow) != 0)
      lineClass = CamFileAccount::LineClass::kHeader;
    else if ((flag & kStrayToken) != 0)
      lineClass = CamFileAccount::LineClass::kReported;
    else if ((flag & kInComment) != 0)
      lineClass = CamFileAccount::LineClass::kComment;
    else if (blank)
      lineClass = CamFileAccount::LineClass::kBlank;
    account.Count(lineClass, line);
    if (lineClass != CamFileAccount::LineClass::kReported)
      continue;
    while (nextFault < faults.size() && faults[nextFault].first < line)
      ++nextFault;
    if (nextFault < faults.size() && faults[nextFault].first == line) {
      account.Report(line, faults[nextFault].second.Why, faults[nextFault].second.Arguments);
    } else if ((flag & kBadCharacter) != 0) {
      account.Report(line, CamFileAccount::Reason::kBadCharacter);
    } else if ((flag & (kReportedRow | kStrayToken)) == 0) {
      account.Report(line, CamFileAccount::Reason::kNoRow, {Quoted(Trim(content))});
    }
  }
  assert(account.Balanced());
  const LangRessource catalogue(language == 'D' ? "DEUTSCH" : "ENGLISH");
  std::string message = account.Message(catalogue);
  if (anyText && account.Imported() == 0 && account.Headers() == 0) {
    if (!message.empty())
      message += kLineEnd;
    message += catalogue.Format(9404, {displayName});
  }
  if (message.empty())
    return;
  // A console shows one message a line: the summary, then each reason on a line of its own.
  if (dialogs.CanAsk()) {
    dialogs.Message(message);
    return;
  }
  for (std::size_t begin = 0; begin < message.size();) {
    const std::size_t end = std::min(message.find(kLineEnd, begin), message.size());
    dialogs.Message(message.substr(begin, end - begin));
    begin = end + kLineEnd.size();
  }
}

void CSVImport::StartLists() {
  if (!lists_.empty())
    return;
  RecordList** current[] = {&cams_, &deadTimes_, &turnDirections_, &angleTimeCams_, &logicRecords_};
  for (RecordList** list : current) {
    lists_.push_back(std::make_unique<RecordList>());
    *list = lists_.back().get();
  }
}

CSVImport::FileStart CSVImport::MarkFile() const {
  return FileStart{{CamCount, DeadTimeCount, LastDirectionOutput, AngleTimeCamCount, LogicCount},
                   {cams_->End(), deadTimes_->End(), turnDirections_->End(), angleTimeCams_->End(),
                    logicRecords_->End()},
                   directions_,
                   turnDirections_};
}

void CSVImport::RestoreCounters(const std::int32_t (&counters)[5]) {
  CamCount = counters[0];
  DeadTimeCount = counters[1];
  LastDirectionOutput = counters[2];
  AngleTimeCamCount = counters[3];
  LogicCount = counters[4];
}

std::array<RecordList*, CSVImport::kLists> CSVImport::Lists() const {
  return {cams_, deadTimes_, turnDirections_, angleTimeCams_, logicRecords_};
}

void CSVImport::RewindFile(const FileStart& start) {
  RestoreCounters(start.counters);
  directions_ = start.directions;
  turnDirections_ = start.directionList;
  const std::array<RecordList*, kLists> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i]->RewindTo(start.lists[i]);
    if (origins_[i].size() > lists[i]->Size() - 1)
      origins_[i].resize(lists[i]->Size() - 1);
  }
}

void CSVImport::PlaceDirections() {
  // A new list, as tables may still refer to the old one until the lists are attached.
  lists_.push_back(std::make_unique<RecordList>());
  turnDirections_ = lists_.back().get();
  for (const DirectionEntry& entry : directions_) {
    if (!entry.Code.empty())
      turnDirections_->Store(Column::kTurnDirectionInfo, entry.Code);
    turnDirections_->CloseRow();
  }
}

CSVImport::RowStart CSVImport::Mark() const {
  return RowStart{
      {CamCount, DeadTimeCount, LastDirectionOutput, AngleTimeCamCount, LogicCount},
      {cams_->AppendPosition().Fields.PairCount(), deadTimes_->AppendPosition().Fields.PairCount(),
       turnDirections_->AppendPosition().Fields.PairCount(),
       angleTimeCams_->AppendPosition().Fields.PairCount(),
       logicRecords_->AppendPosition().Fields.PairCount()},
      {cams_->End(), deadTimes_->End(), turnDirections_->End(), angleTimeCams_->End(),
       logicRecords_->End()}};
}

void CSVImport::Rewind(const RowStart& start) {
  RestoreCounters(start.counters);
  const std::array<RecordList*, kLists> lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i]->Size() != start.lists[i].size) {
      // The row was closed: drop it, and with it the pairs it stored.
      lists[i]->RewindTo(start.lists[i]);
      if (origins_[i].size() > lists[i]->Size() - 1)
        origins_[i].resize(lists[i]->Size() - 1);
    }
    lists[i]->AppendPosition().Fields.Truncate(start.pairs[i]);
  }
}

void CSVImport::SetLimits(const ImportLimits& limits) {
  for (std::size_t i = 0; i < kLists; ++i) {
    for (std::size_t c = 0; c < kColumnCount; ++c)
      bounds_[i][c] = limits.Max(kLimitList[i], NameOf(static_cast<Column>(c)));
  }
}

std::optional<CSVImport::RowFault> CSVImport::CheckValues(const CellCensus::Row& cells) const {
  // The records of an agreeing row hold the census's pairs, whose numbers it has read; a
  // direction row fills its slot only once the file is read, and its output was bounded
  // as it was read.
  const auto list = static_cast<std::size_t>(
      std::find(std::begin(kKindOfList), std::end(kKindOfList), cells.RowKind) -
      std::begin(kKindOfList));
  if (cells.RowKind == CellCensus::Kind::kDirection || list >= kLists)
    return std::nullopt;
  for (std::size_t k = 0; k < cells.PairCount; ++k) {
    const CellCensus::Pair& pair = cells.Pairs[k];
    const std::uint64_t max = bounds_[list][static_cast<std::size_t>(pair.Id)];
    if (pair.Number > max) {
      std::string maxText;
      AppendDecimal(maxText, static_cast<std::int64_t>(max));
      return RowFault{CamFileAccount::Reason::kOutOfRange,
                      {std::string(NameOf(pair.Id)), Quoted(pair.Value), "0", maxText}};
    }
  }
  return std::nullopt;
}

void CSVImport::ReadRows(TProfilFile& scanner, CellCensus& census, std::vector<std::uint8_t>& flags,
                         std::vector<std::pair<std::int64_t, RowFault>>& faults,
                         std::vector<std::int64_t>& cellsPast) {
  const auto reach = [&](std::int64_t line) {
    if (static_cast<std::size_t>(line) + 2 > flags.size())
      flags.resize(static_cast<std::size_t>(line) + 2);
  };
  const auto mark = [&](std::int64_t first, std::int64_t last, std::uint8_t flag) {
    reach(last);
    for (std::int64_t line = first; line <= last; ++line)
      flags[static_cast<std::size_t>(line)] |= flag;
  };
  // Only the first rows keep their reasons.
  const auto wanted = [&](std::int64_t line) {
    return faults.size() < CamFileAccount::kDetailedRows &&
           (faults.empty() || faults.back().first != line);
  };
  const auto fault = [&](std::int64_t line, RowFault rowFault) {
    if (wanted(line))
      faults.emplace_back(line, std::move(rowFault));
  };
  const auto file = static_cast<std::uint32_t>(accounts_.size() - 1);
  // Rows of the census that no row of the scanner's reading met are not imported.
  const auto unmatched = [&](std::int64_t before) {
    for (const CellCensus::Row* row = census.Peek(); row != nullptr && row->Line < before;
         row = census.Peek()) {
      mark(row->Line, row->Line, kReportedRow);
      fault(row->Line, row->Broken ? RowFault{row->Broken->Why, row->Broken->Arguments}
                                   : RowFault{CamFileAccount::Reason::kNoRowHere, {}});
      census.Pop();
    }
  };
  while (scanner.Token().Typ != kEndOfText) {
    const TToken& token = scanner.Token();
    // The kind comes from the most recent word, which need not be the current token.
    const RowKind kind = KindOf(token.UpperText);
    const bool atKeyword = token.Typ == kIdentifier && kind != RowKind::kNone;
    // Only a keyword opens a row: a stray token after a row never opens a phantom one,
    // and its line is reported.
    if (!atKeyword) {
      mark(token.Line, token.Line, kStrayToken);
      if (wanted(token.Line))
        fault(token.Line, {CamFileAccount::Reason::kNoRow, {Quoted(token.Text)}});
      scanner.RemoveToken(token.Typ);
      continue;
    }
    const std::int64_t line = token.Line;
    const RowStart start = Mark();
    RowResult result = RowResult::kNothing;
    std::optional<RowFault> rowFault;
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
          result = ReadDirectionRow(scanner, rowFault);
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
      const TToken& at = scanner.Token();
      rowFault = at.Typ == kEndOfText
                     ? RowFault{CamFileAccount::Reason::kCutShort, {}}
                     : RowFault{CamFileAccount::Reason::kUnreadable, {Quoted(at.Text)}};
      // A keyword that cut the row short starts the next row, anything else is skipped.
      if (!AtRowKeyword(scanner))
        scanner.RemoveToken(scanner.Token().Typ);
    }
    std::int64_t last = std::max(line, scanner.LastLine());
    if (!rowFault && result == RowResult::kHeader) {
      // The rest of a header's line is its words.
      while (scanner.Token().Typ != kEndOfText && scanner.Token().Line == line &&
             !AtRowKeyword(scanner))
        scanner.RemoveToken(scanner.Token().Typ);
      last = std::max(line, scanner.LastLine());
    }
    if (!rowFault && result == RowResult::kRecord) {
      // Cells past the row's last field, on its line, are ignored; the census names them.
      while (scanner.Token().Typ != kEndOfText && scanner.Token().Line == last &&
             !AtRowKeyword(scanner))
        scanner.RemoveToken(scanner.Token().Typ);
    }
    // The census's row of this place: it must agree with the scanner's reading.
    unmatched(line);
    const CellCensus::Row* cells = census.Peek();
    if (cells != nullptr && cells->Line != line)
      cells = nullptr;
    // The census names a broken row more exactly, but a file that ends inside the row is
    // said as such (another program may still be writing it).
    if (cells != nullptr && cells->Broken &&
        !(rowFault && rowFault->Why == CamFileAccount::Reason::kCutShort) &&
        !(result == RowResult::kNothing && scanner.Token().Typ == kEndOfText))
      rowFault = RowFault{cells->Broken->Why, cells->Broken->Arguments};
    if (!rowFault && (result == RowResult::kRecord || result == RowResult::kHeader))
      rowFault = Disagreement(start, result, cells, line, last);
    const bool past = cells != nullptr && cells->CellsPast;
    if (cells != nullptr)
      census.Pop();
    if (!rowFault && result == RowResult::kRecord)
      rowFault = CheckValues(*cells);
    if (!rowFault && result == RowResult::kNothing)
      rowFault = scanner.Token().Typ == kEndOfText ? RowFault{CamFileAccount::Reason::kCutShort, {}}
                                                   : RowFault{CamFileAccount::Reason::kUnreadable,
                                                              {Quoted(scanner.Token().Text)}};
    if (!rowFault) {
      reach(last);
      for (std::int64_t l = line; l <= last; ++l) {
        if ((flags[static_cast<std::size_t>(l)] & kBadCharacter) != 0)
          rowFault = RowFault{CamFileAccount::Reason::kBadCharacter, {}};
      }
    }
    if (rowFault) {
      Rewind(start);
      mark(line, last, kReportedRow);
      fault(line, std::move(*rowFault));
      continue;
    }
    if (result == RowResult::kHeader) {
      mark(line, last, kHeaderRow);
      continue;
    }
    mark(line, last, kImportedRow);
    if (past && (cellsPast.empty() || cellsPast.back() != line))
      cellsPast.push_back(line);
    const std::array<RecordList*, kLists> lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (lists[i]->Size() != start.lists[i].size)
        origins_[i].push_back({file, line});
    }
    if (kind == RowKind::kDirection) {
      if (directions_.size() < static_cast<std::size_t>(pendingOutput_))
        directions_.resize(static_cast<std::size_t>(pendingOutput_));
      DirectionEntry& entry = directions_[static_cast<std::size_t>(pendingOutput_) - 1];
      if (entry.Code.empty())
        entry = {pendingCode_, {file, line}};
      LastDirectionOutput = std::max(LastDirectionOutput, pendingOutput_);
    }
  }
  unmatched(std::numeric_limits<std::int64_t>::max());
}

CSVImport::RowResult CSVImport::ReadFourFieldRow(TProfilFile& scanner, std::int32_t& counter,
                                                 RecordList& list, Column lastColumn) {
  Expect(scanner, kComma);
  if (Fits(scanner, kIdentifier)) {
    ExpectSequence(scanner,
                   {kIdentifier, kComma, kIdentifier, kComma, kIdentifier, kComma, kIdentifier});
    TakeTrailingComma(scanner);
    return RowResult::kHeader;
  }
  if (scanner.Token().Typ != kNumber)
    return RowResult::kNothing;
  ++counter;
  const Column columns[] = {Column::kProgNo, Column::kOutput, Column::kOn, lastColumn};
  for (std::size_t i = 0; i < 4; ++i) {
    Store(list, columns[i], scanner);
    Expect(scanner, kNumber);
    if (i < 3)
      Expect(scanner, kComma);
  }
  TakeTrailingComma(scanner);
  list.CloseRow();
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadCamRow(TProfilFile& scanner) {
  return ReadFourFieldRow(scanner, CamCount, *cams_, Column::kOff);
}

CSVImport::RowResult CSVImport::ReadAngleTimeRow(TProfilFile& scanner) {
  return ReadFourFieldRow(scanner, AngleTimeCamCount, *angleTimeCams_, Column::kDuration);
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
      TakeTrailingComma(scanner);
    } else if (word == "PROGRAM") {
      ExpectSequence(scanner, {kIdentifier, kComma, kIdentifier, kComma, kIdentifier, kIdentifier,
                               kComma, kIdentifier, kIdentifier});
      TakeTrailingComma(scanner);
    }
    return RowResult::kHeader;
  }
  if (scanner.Token().Typ != kNumber)
    return RowResult::kNothing;
  ++DeadTimeCount;
  Store(list, Column::kProgNo, scanner);
  ExpectSequence(scanner, {kNumber, kComma});
  Store(list, Column::kOutput, scanner);
  ExpectSequence(scanner, {kNumber, kComma});
  const std::string onValue(scanner.Token().Text);
  Store(list, Column::kIdleTOn, scanner);
  Expect(scanner, kNumber);
  if (scanner.Token().Typ == kComma) {
    scanner.RemoveToken(kComma);
    Store(list, Column::kIdleTOff, scanner);
    Expect(scanner, kNumber);
  } else {
    list.Store(Column::kIdleTOff, onValue);
  }
  TakeTrailingComma(scanner);
  list.CloseRow();
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadDirectionRow(TProfilFile& scanner,
                                                 std::optional<RowFault>& fault) {
  Take(scanner, kComma);
  // A word where the output number belongs makes a header row, which carries nothing.
  if (Fits(scanner, kIdentifier))
    return RowResult::kHeader;
  const std::string output(scanner.Token().Text);
  ExpectSequence(scanner, {kNumber, kComma});
  const std::string direction(scanner.Token().Text);
  Expect(scanner, kIdentifier);
  TakeTrailingComma(scanner);
  // The row fills the slot of its output, so the order of rows and files does not matter.
  const std::optional<std::int32_t> number = TryStrToInt(output);
  std::string maxText;
  AppendDecimal(maxText, kMaxDirectionOutput);
  if (!number || *number < 1 || *number > kMaxDirectionOutput) {
    fault = RowFault{CamFileAccount::Reason::kOutputRange, {Quoted(output), maxText}};
    return RowResult::kRecord;
  }
  const std::string_view code = DirectionCode(direction);
  if (code.empty()) {
    fault = RowFault{CamFileAccount::Reason::kDirection, {Quoted(direction)}};
    return RowResult::kRecord;
  }
  const auto slot = static_cast<std::size_t>(*number) - 1;
  // The same direction again (a file named twice) changes nothing and is no conflict.
  if (slot < directions_.size() && !directions_[slot].Code.empty() &&
      directions_[slot].Code != code) {
    const RowOrigin& first = directions_[slot].Origin;
    std::string where;
    if (first.File + 1 != accounts_.size()) {
      where = accounts_[first.File].FileName();
      where += ' ';
    }
    AppendDecimal(where, first.Line);
    fault = RowFault{CamFileAccount::Reason::kDuplicateOutput, {output, where}};
    return RowResult::kRecord;
  }
  pendingOutput_ = *number;
  pendingCode_ = code;
  return RowResult::kRecord;
}

CSVImport::RowResult CSVImport::ReadLogicRow(TProfilFile& scanner) {
  enum class Place { kDigits, kDestination, kOperand, kLink, kTrigger };
  using enum Place;
  using enum Column;
  static constexpr std::pair<Column, Place> kColumns[] = {
      {kProgNo, kDigits},         {kDestNo, kDigits},   {kDestType, kDestination},
      {kOpNo1, kDigits},          {kOpType1, kOperand}, {kLogicFct12, kLink},
      {kOpNo2, kDigits},          {kOpType2, kOperand}, {kLogicFct23, kLink},
      {kOpNo3, kDigits},          {kOpType3, kOperand}, {kLogicFct34, kLink},
      {kOpNo4, kDigits},          {kOpType4, kOperand}, {kOutputDelay, kDigits},
      {kOutputTrigger, kTrigger}, {kModulNo, kDigits}};
  RecordList& list = *logicRecords_;

  scanner.RemoveToken(scanner.Token().Typ);
  if (scanner.Token().Typ != kComma)
    return RowResult::kNothing;
  scanner.RemoveToken(kComma);
  // A word as the first field makes a header row, as for every kind.
  if (Fits(scanner, kIdentifier))
    return RowResult::kHeader;
  ++LogicCount;
  Store(list, Column::kProgNo, scanner);
  Expect(scanner, kNumber);
  // A word that is none of its field's words is no field: the row is not imported.
  const auto code = [&](std::string_view value) {
    if (value.empty())
      throw InvalidTokenTyp();
    return value;
  };
  for (std::size_t i = 1; i < std::size(kColumns); ++i) {
    // The row may end after any field; the fields it leaves out are not given.
    if (!Take(scanner, kComma))
      break;
    const TToken& token = scanner.Token();
    // An empty field is not given: its member keeps its declared value.
    if (token.Typ == kComma || token.Typ == kEndOfText || AtRowKeyword(scanner))
      continue;
    const auto [column, place] = kColumns[i];
    switch (place) {
      case kDigits:
        Store(list, column, scanner);
        Expect(scanner, kNumber);
        break;
      case kDestination: {
        const bool slash = Take(scanner, kSlash);
        if (!Fits(scanner, kIdentifier))
          throw InvalidTokenTyp();
        const std::string_view word = scanner.Token().Text;
        if (EqualsIgnoreCase(word, "I"))
          list.Store(column, slash ? "2" : "0");
        else if (EqualsIgnoreCase(word, "M"))
          list.Store(column, slash ? "3" : "1");
        else
          throw InvalidTokenTyp();
        scanner.RemoveToken(kIdentifier);
        break;
      }
      case kOperand:
      case kTrigger:
        if (!Fits(scanner, kIdentifier))
          throw InvalidTokenTyp();
        list.Store(column,
                   code(place == kOperand ? OperandTypeCode(token.Text) : TriggerCode(token.Text)));
        scanner.RemoveToken(kIdentifier);
        break;
      case kLink: {
        if (!Fits(scanner, kIdentifier))
          throw InvalidTokenTyp();
        std::string link(token.Text);
        scanner.RemoveToken(kIdentifier);
        if (Take(scanner, kSlash))
          link.push_back('/');
        list.Store(column, code(LogicFunctionCode(link)));
        break;
      }
    }
  }
  list.CloseRow();
  return RowResult::kRecord;
}

std::optional<CSVImport::RowFault> CSVImport::Disagreement(const RowStart& start, RowResult result,
                                                           const CellCensus::Row* cells,
                                                           std::int64_t line,
                                                           std::int64_t last) const {
  using Reason = CamFileAccount::Reason;
  const RowFault elsewhere{Reason::kNoRowHere, {}};
  if (cells == nullptr || cells->Header != (result == RowResult::kHeader))
    return elsewhere;
  if (result == RowResult::kHeader)
    return std::nullopt;
  // A census row is one line.
  if (last != line)
    return elsewhere;
  const auto differs = [](std::string_view column) {
    return RowFault{Reason::kReadingsDiffer, {std::string(column)}};
  };
  if (cells->RowKind == CellCensus::Kind::kDirection) {
    if (cells->PairCount != 2)
      return elsewhere;
    if (cells->Pairs[0].Number != static_cast<std::uint64_t>(pendingOutput_))
      return differs("Output");
    if (cells->Pairs[1].Value != pendingCode_)
      return differs("TurnDirectionInfo");
    return std::nullopt;
  }
  const std::array<RecordList*, kLists> lists = Lists();
  bool filled = false;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i]->Size() == start.lists[i].size)
      continue;
    if (kKindOfList[i] != cells->RowKind)
      return elsewhere;
    filled = true;
    // The census gives its pairs in the order the importer stores them, so one walk
    // compares them; another order is a disagreement too.
    const HashString& fields = start.lists[i].record->Fields;
    if (fields.HoldsExactly(cells->Pairs.data(), cells->PairCount))
      continue;
    // They differ: the first column that does is named.
    std::optional<RowFault> fault;
    std::size_t k = 0;
    fields.ForEach([&](std::string_view name, std::string_view value) {
      if (fault)
        return;
      if (k >= cells->PairCount || !SameText(NameOf(cells->Pairs[k].Id), name))
        fault = differs(name);
      else if (!SameText(cells->Pairs[k].Value, value))
        fault = differs(NameOf(cells->Pairs[k].Id));
      ++k;
    });
    if (!fault && k != cells->PairCount)
      fault = differs(NameOf(cells->Pairs[k].Id));
    if (fault)
      return fault;
  }
  if (!filled)
    return elsewhere;
  return std::nullopt;
}

}  // namespace korvane
