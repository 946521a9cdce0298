#include "import/CellCensus.h"

#include <algorithm>
#include <array>

#include "platform/Text.h"

namespace korvane {

namespace {
using Reason = CamFileAccount::Reason;

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && Blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && Blank(text.back()))
    text.remove_suffix(1);
  return text;
}

// What the splitting of a line asks of each byte.
constexpr std::uint8_t kCommaByte = 1;
constexpr std::uint8_t kNonDigitByte = 2;
constexpr std::uint8_t kBlankByte = 4;
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t c = 0; c < classes.size(); ++c) {
    if (c == ',')
      classes[c] = kCommaByte;
    else if (c < '0' || c > '9')
      classes[c] =
          static_cast<std::uint8_t>(kNonDigitByte | (c == ' ' || c == '\t' ? kBlankByte : 0));
  }
  return classes;
}();

// The letters of an identifier as the cam files have always used them.
bool Letter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u == 196 || u == 214 ||
         u == 220 || u == 223 || u == 228 || u == 246 || u == 252;
}

// Words separated by blanks, as a header's cell ("IDLE ON").
bool Words(std::string_view cell) {
  if (cell.empty())
    return false;
  return std::all_of(cell.begin(), cell.end(), [](char c) { return Letter(c) || Blank(c); });
}

// The first word of a cell and where it ends.
std::string_view FirstWord(std::string_view cell) {
  std::size_t end = 0;
  while (end < cell.size() && !Blank(cell[end]))
    ++end;
  return cell.substr(0, end);
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown)
    shown += "...";
  return shown;
}

struct Code {
  std::string_view Word;
  std::string_view Value;
};

std::string_view CodeOf(std::string_view word, std::initializer_list<Code> codes) {
  for (const Code& code : codes) {
    if (EqualsIgnoreCase(word, code.Word))
      return code.Value;
  }
  return {};
}

std::string_view DirectionCode(std::string_view word) {
  return CodeOf(word, {{"both", "0"}, {"positive", "1"}, {"negative", "2"}});
}

// LOGIC's places: what each cell holds.
enum class Place : std::uint8_t { kNumber, kDestination, kOperand, kLink, kTrigger };

struct LogicColumn {
  Column Id;
  Place What;
};

using enum Column;
constexpr LogicColumn kLogicColumns[] = {
    {kProgNo, Place::kNumber},        {kDestNo, Place::kNumber},
    {kDestType, Place::kDestination}, {kOpNo1, Place::kNumber},
    {kOpType1, Place::kOperand},      {kLogicFct12, Place::kLink},
    {kOpNo2, Place::kNumber},         {kOpType2, Place::kOperand},
    {kLogicFct23, Place::kLink},      {kOpNo3, Place::kNumber},
    {kOpType3, Place::kOperand},      {kLogicFct34, Place::kLink},
    {kOpNo4, Place::kNumber},         {kOpType4, Place::kOperand},
    {kOutputDelay, Place::kNumber},   {kOutputTrigger, Place::kTrigger},
    {kModulNo, Place::kNumber},
};

// A word, then optionally a slash (blanks between allowed): "AND /".
std::string_view LinkCode(std::string_view cell) {
  std::size_t end = 0;
  while (end < cell.size() && Letter(cell[end]))
    ++end;
  const std::string_view word = cell.substr(0, end);
  const std::string_view rest = TrimBlanks(cell.substr(end));
  if (rest.empty())
    return CodeOf(word, {{"OR", "1"}, {"AND", "2"}});
  if (rest == "/")
    return CodeOf(word, {{"OR", "3"}, {"AND", "4"}});
  return {};
}

// I or M, optionally after a slash: "/M".
std::string_view DestinationCode(std::string_view cell) {
  const bool slash = !cell.empty() && cell.front() == '/';
  const std::string_view word = slash ? TrimBlanks(cell.substr(1)) : cell;
  if (EqualsIgnoreCase(word, "I"))
    return slash ? "2" : "0";
  if (EqualsIgnoreCase(word, "M"))
    return slash ? "3" : "1";
  return {};
}
}  // namespace

std::optional<CellCensus::Kind> CellCensus::KindOf(std::string_view word) {
  // Most cells are numbers; most keywords are written in capitals.
  if (word.empty() || !Letter(word.front()))
    return std::nullopt;
  const auto is = [word](std::string_view keyword) {
    return word == keyword || EqualsIgnoreCase(word, keyword);
  };
  switch (word.size()) {
    case 3:
      return is("ITC") ? std::optional(Kind::kDeadTime) : std::nullopt;
    case 5:
      return is("LOGIC") ? std::optional(Kind::kLogic) : std::nullopt;
    case 12:
      return is("ANGLETIMECAM") ? std::optional(Kind::kAngleTime) : std::nullopt;
    case 13:
      return is("ANGLEANGLECAM") ? std::optional(Kind::kCam) : std::nullopt;
    case 17:
      return is("TurnDirectionInfo") ? std::optional(Kind::kDirection) : std::nullopt;
    default:
      return std::nullopt;
  }
}

CellCensus::CellCensus(std::string_view text) : text_(text) {}

const CellCensus::Row* CellCensus::Peek() {
  while (next_ >= rowCount_) {
    if (pos_ >= text_.size())
      return nullptr;
    NextLine();
  }
  return &rows_[next_];
}

void CellCensus::NextLine() {
  rowCount_ = 0;
  next_ = 0;
  ++line_;
  const std::size_t begin = pos_;
  const bool startsInComment = inComment_;
  // Most lines hold no "<" and so no comment: split as they stand.
  if (!inComment_) {
    std::size_t end = FindLineBreak(text_, begin, '<');
    if (end == text_.size() || text_[end] != '<') {
      const std::string_view line = text_.substr(begin, end - begin);
      if (end < text_.size())
        end += text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2u : 1u;
      pos_ = end;
      SplitLine(line, line_);
      return;
    }
  }
  // Comments follow the scanner's rule: from "<!" to "/>", where the character after a
  // slash is never itself the slash of a closing pair.
  std::size_t end = begin;
  bool commented = inComment_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') {
    if (!inComment_) {
      if (text_[end] == '<' && end + 1 < text_.size() && text_[end + 1] == '!') {
        inComment_ = true;
        commented = true;
        commentLine_ = line_;
        end += 2;
        continue;
      }
      ++end;
      continue;
    }
    if (text_[end] == '/' && end + 1 < text_.size()) {
      const char after = text_[end + 1];
      if (after == '>')
        inComment_ = false;
      if (after == '\r' || after == '\n') {
        ++end;
        continue;
      }
      end += 2;
      continue;
    }
    ++end;
  }
  std::string_view line = text_.substr(begin, end - begin);
  if (end < text_.size())
    end += text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2u : 1u;
  pos_ = end;

  if (startsInComment) {
    const std::string_view first = TrimBlanks(line.substr(0, line.find(',')));
    if (KindOf(FirstWord(first)))
      rowsInComments_.emplace_back(line_, commentLine_);
  }
  if (commented) {
    // Blank the comments of this line; the state at its start says where they begin.
    buffer_.assign(line);
    bool in = startsInComment;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      if (!in) {
        if (buffer_[i] == '<' && i + 1 < buffer_.size() && buffer_[i + 1] == '!') {
          in = true;
          buffer_[i] = ' ';
          buffer_[++i] = ' ';
        }
        continue;
      }
      if (buffer_[i] == '/' && i + 1 < buffer_.size()) {
        in = buffer_[i + 1] != '>';
        buffer_[i] = ' ';
        buffer_[++i] = ' ';
        continue;
      }
      buffer_[i] = ' ';
    }
    line = buffer_;
  }
  SplitLine(line, line_);
}

void CellCensus::SplitLine(std::string_view line, std::int64_t lineNumber) {
  cells_.clear();
  pending_.clear();
  std::optional<Cells> current;
  const auto finish = [&] {
    if (current) {
      current->End = cells_.size();
      pending_.push_back(*current);
      current.reset();
    }
  };
  std::size_t begin = 0;
  while (begin <= line.size()) {
    std::size_t comma = begin;
    std::uint8_t seen = 0;
    for (; comma < line.size(); ++comma) {
      const std::uint8_t what = kByteClass[static_cast<unsigned char>(line[comma])];
      if ((what & kCommaByte) != 0)
        break;
      seen |= what;
    }
    // Most cells are a number, one word or a keyword alone: nothing to trim or split.
    const std::string_view whole = line.substr(begin, comma - begin);
    if (!whole.empty() && (seen & kBlankByte) == 0) {
      const std::optional<Kind> kind = (seen & kNonDigitByte) == 0 ? std::nullopt : KindOf(whole);
      const bool typeSlot = current && current->RowKind == Kind::kDeadTime &&
                            cells_.size() == current->First + 1 &&
                            EqualsIgnoreCase(cells_[current->First], "TYPE");
      if (!kind || typeSlot) {
        if (current)
          cells_.push_back(whole);
      } else {
        // A keyword after a comma stands where a field belongs: the row before it is cut
        // there (LOGIC,185,141,ITC,...), though the keyword's own row is read as usual.
        if (current && begin > 0)
          current->CutBy = whole;
        finish();
        current = Cells{*kind, false, {}, cells_.size(), cells_.size()};
      }
      if (comma >= line.size())
        break;
      begin = comma + 1;
      continue;
    }
    std::string_view piece = TrimBlanks(line.substr(begin, comma - begin));
    // A row keyword starts a row wherever it stands as a word of its own, except as the
    // last word of the type header ITC,TYPE,ITC.
    bool typeSlot = current && current->RowKind == Kind::kDeadTime &&
                    cells_.size() == current->First + 1 &&
                    EqualsIgnoreCase(cells_[current->First], "TYPE");
    bool wordSplit = false;
    for (;;) {
      std::size_t word = 0;
      std::size_t found = std::string_view::npos;
      std::optional<Kind> kind;
      while (word < piece.size()) {
        while (word < piece.size() && Blank(piece[word]))
          ++word;
        std::size_t wordEnd = word;
        while (wordEnd < piece.size() && !Blank(piece[wordEnd]))
          ++wordEnd;
        if (wordEnd > word && !(typeSlot && word == 0)) {
          kind = KindOf(piece.substr(word, wordEnd - word));
          if (kind) {
            found = word;
            break;
          }
        }
        word = wordEnd;
      }
      if (found == std::string_view::npos) {
        if (current)
          cells_.push_back(piece);
        break;
      }
      const std::string_view before = TrimBlanks(piece.substr(0, found));
      if (current && !before.empty())
        cells_.push_back(before);
      std::size_t keywordEnd = found;
      while (keywordEnd < piece.size() && !Blank(piece[keywordEnd]))
        ++keywordEnd;
      // A keyword after a comma stands where a field belongs: the row before it is cut there
      // (LOGIC,185,141,ITC,...), though the keyword's own row is read as usual.
      if (current && begin > 0 && found == 0 && before.empty() && !wordSplit)
        current->CutBy = piece.substr(0, keywordEnd);
      finish();
      current = Cells{*kind, false, {}, cells_.size(), cells_.size()};
      piece = TrimBlanks(piece.substr(keywordEnd));
      typeSlot = false;
      wordSplit = true;
      if (piece.empty())
        break;
      current->NoComma = true;
    }
    if (comma >= line.size())
      break;
    begin = comma + 1;
  }
  finish();
  // Rows are reused from line to line; Judge sets what is read of them.
  if (rows_.size() < pending_.size())
    rows_.resize(pending_.size());
  rowCount_ = pending_.size();
  for (std::size_t i = 0; i < pending_.size(); ++i)
    Judge(pending_[i], lineNumber, rows_[i]);
}

void CellCensus::NumberMissing(Row& row, Column column, bool absent) {
  row.Broken =
      Fault{absent ? Reason::kFieldMissing : Reason::kFieldEmpty, {std::string(NameOf(column))}};
}

void CellCensus::NotANumber(Row& row, Column column, std::string_view cell) {
  row.Broken = Fault{Reason::kNotANumber, {std::string(NameOf(column)), Shown(cell)}};
}

void CellCensus::Judge(const Cells& cells, std::int64_t lineNumber, Row& row) const {
  // Pairs past PairCount are never read, so they are not cleared.
  row.Header = false;
  row.CellsPast = false;
  row.Broken.reset();
  row.PairCount = 0;
  row.Line = lineNumber;
  row.RowKind = cells.RowKind;
  std::size_t end = cells.End;
  // Empty cells at the end of a row are the padding a spreadsheet adds.
  while (end > cells.First && cells_[end - 1].empty())
    --end;
  const std::string_view* cell = cells_.data() + cells.First;
  const std::size_t count = end - cells.First;
  const auto broken = [&](Reason why, std::vector<std::string> arguments) {
    row.Broken = Fault{why, std::move(arguments)};
  };
  const auto add = [&](Column column, std::string_view value, std::uint64_t number) {
    row.Pairs[row.PairCount++] = {column, value, number};
  };

  if (!cells.CutBy.empty()) {
    broken(Reason::kUnreadable, {Shown(cells.CutBy)});
    return;
  }
  if (cells.NoComma && cells.RowKind != Kind::kDeadTime && cells.RowKind != Kind::kDirection) {
    broken(Reason::kUnreadable, {Shown(cell[0])});
    return;
  }
  // A header row: every cell after the keyword is a word. ITC's headers begin with TYPE or
  // PROGRAM; a direction word makes a direction row a data row.
  if (count > 0 && std::all_of(cell, cell + count, Words)) {
    bool header = true;
    if (cells.RowKind == Kind::kDeadTime)
      header = EqualsIgnoreCase(cell[0], "TYPE") || EqualsIgnoreCase(cell[0], "PROGRAM");
    if (cells.RowKind == Kind::kDirection &&
        std::any_of(cell, cell + count,
                    [](std::string_view word) { return !DirectionCode(word).empty(); }))
      header = false;
    if (header) {
      row.Header = true;
      return;
    }
  }

  // The faults are out of line, so that the common path stays small enough to inline.
  const auto number = [&](std::size_t i, Column column) {
    if (i >= count || cell[i].empty()) {
      NumberMissing(row, column, i >= count);
      return false;
    }
    // Digits checked and read in one go; a value beyond every bound stops growing.
    std::uint64_t value = 0;
    for (const char c : cell[i]) {
      const auto digit = static_cast<unsigned char>(c - '0');
      if (digit > 9) {
        NotANumber(row, column, cell[i]);
        return false;
      }
      value = std::min(value * 10 + digit, Pair::kBeyond);
    }
    add(column, cell[i], value);
    return true;
  };

  std::size_t fields = 0;
  switch (cells.RowKind) {
    case Kind::kCam:
    case Kind::kAngleTime: {
      const Column columns[] = {kProgNo, kOutput, kOn,
                                cells.RowKind == Kind::kCam ? kOff : kDuration};
      for (std::size_t i = 0; i < 4; ++i) {
        if (!number(i, columns[i]))
          return;
      }
      fields = 4;
      break;
    }
    case Kind::kDeadTime:
      if (!number(0, kProgNo) || !number(1, kOutput) || !number(2, kIdleTOn))
        return;
      if (count == 3) {
        add(kIdleTOff, cell[2], row.Pairs[2].Number);
      } else if (!number(3, kIdleTOff)) {
        return;
      }
      fields = 4;
      break;
    case Kind::kDirection: {
      if (!number(0, kOutput))
        return;
      if (count < 2) {
        broken(Reason::kFieldMissing, {"TurnDirectionInfo"});
        return;
      }
      const std::string_view code = DirectionCode(cell[1]);
      if (code.empty()) {
        broken(Reason::kDirection, {Shown(cell[1])});
        return;
      }
      add(kTurnDirectionInfo, code, static_cast<std::uint64_t>(code[0] - '0'));
      fields = 2;
      break;
    }
    case Kind::kLogic:
      if (!number(0, kProgNo))
        return;
      for (std::size_t i = 1; i < std::size(kLogicColumns) && i < count; ++i) {
        const LogicColumn& column = kLogicColumns[i];
        // An empty cell is not given: the member keeps its declared value.
        if (cell[i].empty())
          continue;
        std::string_view code;
        std::string_view allowed;
        switch (column.What) {
          case Place::kNumber:
            if (!number(i, column.Id))
              return;
            continue;
          case Place::kDestination:
            code = DestinationCode(cell[i]);
            allowed = "I, /I, M, /M";
            break;
          case Place::kOperand:
            code = CodeOf(cell[i], {{"E", "1"}, {"M", "2"}, {"S", "3"}, {"P", "4"}, {"N", "0"}});
            allowed = "E, M, S, P, N";
            break;
          case Place::kLink:
            code = LinkCode(cell[i]);
            allowed = "OR, AND, OR/, AND/";
            break;
          case Place::kTrigger:
            code = CodeOf(cell[i], {{"falling", "1"}, {"raising", "0"}});
            allowed = "falling, raising";
            break;
        }
        if (code.empty()) {
          broken(Reason::kUnknownWord,
                 {std::string(NameOf(column.Id)), Shown(cell[i]), std::string(allowed)});
          return;
        }
        add(column.Id, code, static_cast<std::uint64_t>(code[0] - '0'));
      }
      fields = std::size(kLogicColumns);
      break;
  }
  row.CellsPast = count > fields;
}

}  // namespace korvane
