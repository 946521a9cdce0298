/*
 * Checks the source text of a generated data block, line by line, against the S7 rules and against
 * the generator's table model, and collects findings. Findings numbers the lines and passes each
 * one to Line. Line moves through five parts in order: the three header lines, the search for
 * STRUCT, the declaration (read by S7Declaration), the search for BEGIN, and the value assignments
 * up to END_DATA_BLOCK. When the declaration ends, AfterDeclaration checks the initial values, the
 * block size and the offset table against the model. Each assignment path is resolved to a
 * declared member through a cache, and its value is range-checked and, when a visitor is set,
 * handed to it. Findings that share a merge key collapse into one, counting the extra lines.
 */
#include "check/S7Check.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "check/S7Literal.h"
#include "check/TiaSourceLine.h"
#include "model/FieldKind.h"
#include "model/TypeCodes.h"
#include "platform/Text.h"

namespace korvane {

namespace {
using Rule = S7Finding::Rule;
using Fix = S7Finding::Fix;
using Member = S7Declaration::Member;

// An empty text is no number, so SmallNumber gives -1 for it; leading zeros are accepted ("007"
// reads as 7).
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number of at most five digits' worth, for the header; -1 when it is none.
std::int64_t SmallNumber(std::string_view text) {
  // Signs, blanks or an empty value all give -1, which every caller's range check rejects.
  if (!IsDigits(text))
    return -1;
  std::int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
    // Clamping keeps long digit runs from overflowing; 1000000 still lies above every range
    // checked here (block numbers stop at 65535).
    if (value > 1000000)
      return 1000000;
  }
  return value;
}

// The command-line key of the input that gives a table type code its record count.
std::string CountKey(std::int32_t typeCode) {
  // kNone gives an empty key, which the declaration section then carries as it is.
  switch (FindTypeCode(typeCode).Input) {
    case CountInput::kCams:
      return "/CAMS=";
    case CountInput::kDeadTimes:
      return "/DEADTIMES=";
    case CountInput::kAngleTimeCams:
      return "/ATCAMS=";
    case CountInput::kLogic:
      return "/LOGIC=";
    case CountInput::kDirectionOutputs:
      return "/DIROUTPUTS=";
    case CountInput::kNone:
      break;
  }
  return {};
}

// Reads the index that opens at path[open] ('['), as Korvane writes one: an optional minus
// and decimal digits, then ']'. The position of the ']', or npos when it is none.
std::size_t ReadIndex(std::string_view path, std::size_t open, std::int64_t& index) {
  // Example: path "A[-3]" with open 1 reads the minus, then digit 3, and finds ']' at 4, giving
  // index -3 and returning 4; "A[]" and "A[-]" have no digits and give npos.
  std::size_t j = open + 1;
  const bool negative = j < path.size() && path[j] == '-';
  if (negative)
    ++j;
  const std::size_t digits = j;
  std::int64_t value = 0;
  for (; j < path.size() && path[j] >= '0' && path[j] <= '9'; ++j) {
    // Digits past 2^40 are still consumed up to ']' but no longer accumulated, so the value cannot
    // overflow.
    if (value < (std::int64_t{1} << 40))
      value = value * 10 + (path[j] - '0');
  }
  if (j == digits || j >= path.size() || path[j] != ']')
    return std::string_view::npos;
  index = negative ? -value : value;
  return j;
}

// Whether the path is the shape (a path with its indices removed, its '[' at the positions
// given) with an index in each "[]"; reads the indices, at most capacity of them.
bool SameShape(std::string_view path, std::string_view shape, const std::vector<std::size_t>& opens,
               std::int64_t* indices, std::size_t capacity, std::size_t& count) {
  count = 0;
  std::size_t p = 0;
  std::size_t s = 0;
  for (const std::size_t open : opens) {
    // length covers the shape from s up to and including the next '['. Example: shape "A[].B[]"
    // (opens 1 and 5) and path "A[12].B[3]" read 12, then compare "].B[" and read 3; both tails
    // are "]", so the result is true with count 2.
    const std::size_t length = open + 1 - s;
    // p is never past the end, because it is a ']' position or 0, so the subtraction cannot wrap.
    if (path.size() - p < length || std::memcmp(path.data() + p, shape.data() + s, length) != 0)
      return false;
    std::int64_t index = 0;
    const std::size_t close = ReadIndex(path, p + length - 1, index);
    // The shape must have "[]" at this '['; otherwise a '[' that KeyAndShape kept unread would be
    // treated as an index.
    if (close == std::string_view::npos || open + 1 >= shape.size() || shape[open + 1] != ']')
      return false;
    // Indices beyond capacity are counted but not stored; callers see count above capacity and can
    // reject the path.
    if (count < capacity)
      indices[count] = index;
    ++count;
    // p and s both point at the ']', so the next comparison and the final tail both include it.
    p = close;
    s = open + 1;
  }
  // The comparison is byte for byte and case-sensitive, unlike the key; a path that differs only
  // in case falls back to KeyAndShape.
  return path.substr(p) == shape.substr(s);
}

// The path without its indices, upper case (key) and as written (shape); reads the
// indices, at most capacity of them.
void KeyAndShape(std::string_view path, std::string& key, std::string* shape, std::int64_t* indices,
                 std::size_t capacity, std::size_t& count) {
  // Example: "a[12].b" gives key "A[].B" and shape "a[].b", with index 12 read.
  key.clear();
  if (shape != nullptr)
    shape->clear();
  count = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    key += UpperChar(c);
    if (shape != nullptr)
      *shape += c;
    if (c != '[')
      continue;
    std::int64_t index = 0;
    const std::size_t close = ReadIndex(path, i, index);
    if (close == std::string_view::npos)
      continue;  // not an index as Korvane writes one: kept in the key, unread
    if (count < capacity)
      indices[count] = index;
    ++count;
    // The loop's ++i lands on the ']', which gets appended, while the digits are skipped.
    i = close - 1;
  }
}

// A 32-bit value this large is a negative number as the generator writes it.
constexpr std::int64_t kNegative32 = std::int64_t{1} << 31;

// Where " :="; a search for the colon first, as blanks lead every line.
std::size_t FindAssignment(std::string_view line) {
  // The search starts at 1 so colon-1 is valid. The position returned is the blank, so the
  // caller's +3 skips " :=". Example: "  X := 5;" returns 3, and the value starts at 6.
  for (std::size_t colon = line.find(':', 1); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    if (line[colon - 1] == ' ' && colon + 1 < line.size() && line[colon + 1] == '=')
      return colon - 1;
  }
  return std::string_view::npos;
}

}  // namespace

// included_ uses the same filter and order as Sections, so a section number indexes both the
// declaration's sections and these tables.
S7Check::S7Check(const std::vector<std::string>& lines, const TableList& tables)
    : lines_(lines), declaration_(Sections(tables)) {
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included)
      included_.push_back(table);
  }
}

// Each included table becomes one section, named after it, with the command-line key of its record
// count.
std::vector<S7Declaration::Section> S7Check::Sections(const TableList& tables) {
  std::vector<S7Declaration::Section> sections;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included)
      sections.push_back({table->Name, CountKey(table->TableType)});
  }
  return sections;
}

// Within the included tables the section is the table's name. Otherwise the code climbs from the
// member to its top-level ancestor and returns that name, or an empty string when member is
// negative.
const std::string& S7Check::Section(std::int32_t section, std::int32_t member) const {
  if (section >= 0 && static_cast<std::size_t>(section) < included_.size())
    return included_[static_cast<std::size_t>(section)]->Name;
  const auto& members = declaration_.Members();
  std::int32_t top = member;
  while (top >= 0 && members[static_cast<std::size_t>(top)].Parent >= 0)
    top = members[static_cast<std::size_t>(top)].Parent;
  static const std::string kNone;
  return top >= 0 ? members[static_cast<std::size_t>(top)].Name : kNone;
}

// An empty key never merges. The first finding with a key records the index it is about to take;
// later ones only raise that finding's MoreLines. This works because findings_ is only appended to
// until Findings sorts.
void S7Check::Add(S7Finding finding, const std::string& mergeKey) {
  if (!mergeKey.empty()) {
    const auto [at, added] = merged_.emplace(mergeKey, findings_.size());
    if (!added) {
      ++findings_[at->second].MoreLines;
      return;
    }
  }
  findings_.push_back(std::move(finding));
}

std::vector<S7Finding> S7Check::Findings() {
  // number runs across all entries, so it is the line number in the whole file.
  std::int64_t number = 0;
  for (const std::string& entry : lines_) {
    // An entry may hold several lines of the file; each entry ends one.
    std::string_view rest(entry);
    for (;;) {
      const std::size_t end = rest.find(kLineEnd);
      ++number;
      Line(rest.substr(0, end), number);
      if (end == std::string_view::npos)
        break;
      rest.remove_prefix(end + kLineEnd.size());
    }
  }
  // If the text ends inside the declaration, the values, size and layout are still checked.
  if (part_ == Part::kDeclaration)
    AfterDeclaration();
  for (S7Finding& finding : declaration_.Findings)
    findings_.push_back(std::move(finding));
  // The sort is stable, so findings on one line keep the order they were added in; declaration
  // findings are appended first so they sort in too.
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const S7Finding& a, const S7Finding& b) { return a.Line < b.Line; });
  return std::move(findings_);
}

void S7Check::Line(std::string_view line, std::int64_t number) {
  switch (part_) {
    case Part::kHeader:
      if (number == 1 && line.substr(0, 12) == "DATA_BLOCK \"") {
        tia_ = true;
        declaration_.ReadTiaForm();
      }
      Header(line, number);
      // The header is always exactly three lines, whatever they hold.
      if (number == 3)
        part_ = Part::kSeekStruct;
      return;
    case Part::kSeekStruct:
      if (TrimSpaces(line) == "STRUCT")
        part_ = Part::kDeclaration;
      return;
    case Part::kDeclaration:
      if (tia_) {
        // The rewritten line is kept in tiaLine_ because line is a view into it and must stay
        // valid through AddLine.
        tiaLine_ = TiaSourceLine::Declaration(line);
        line = tiaLine_;
      }
      // AddLine answering false ends the declaration; the block checks run at once, before any
      // value line is read.
      if (!declaration_.AddLine(line, number)) {
        AfterDeclaration();
        part_ = Part::kSeekBegin;
      }
      return;
    case Part::kSeekBegin:
      if (TrimSpaces(line) == "BEGIN")
        part_ = Part::kValues;
      return;
    case Part::kValues:
      // END_DATA_BLOCK is looked for only on lines without " :=".
      if (const std::size_t assign = FindAssignment(line); assign != std::string_view::npos)
        Assignment(line, assign, number);
      else if (TrimSpaces(line) == "END_DATA_BLOCK")
        part_ = Part::kDone;
      return;
    case Part::kDone:
      return;
  }
}

// Blanks around a header's value separate it from the keyword; S7 reads past them.
void S7Check::Header(std::string_view line, std::int64_t number) {
  S7Finding finding;
  finding.Line = number;
  if (tia_ && number == 1) {
    // The symbol in quotes; the number is given in TIA Portal, not in the source.
    constexpr std::string_view kHead = "DATA_BLOCK \"";
    std::string_view value = TrimSpaces(line.substr(kHead.size()));
    const bool closed = !value.empty() && value.back() == '"';
    if (closed)
      value.remove_suffix(1);
    // The symbol must be closed, non-empty, at most 125 characters and free of inner quotes;
    // anything else is reported with the text as read.
    if (closed && !value.empty() && value.size() <= 125 &&
        value.find('"') == std::string_view::npos)
      return;
    finding.Kind = Rule::kTiaBlockName;
    finding.Where = "DATA_BLOCK";
    finding.Arguments = {std::string(value)};
  } else if (tia_ && number == 2) {
    return;  // the block's attributes
  } else if (number == 1) {
    constexpr std::string_view kHead = "DATA_BLOCK DB ";
    // Clamping to the line's size keeps substr from throwing on a short line. The keyword itself
    // is not compared: only the text after kHead's length is read.
    const std::string_view value = TrimSpaces(line.substr(std::min(line.size(), kHead.size())));
    const std::int64_t block = SmallNumber(value);
    // SmallNumber's -1 and its clamp both fall outside 1..65535, so bad or oversized numbers are
    // reported.
    if (block >= 1 && block <= 65535)
      return;
    finding.Kind = Rule::kBlockNumber;
    finding.Where = "DATA_BLOCK";
    finding.Arguments = {std::string(value)};
  } else if (number == 2) {
    constexpr std::string_view kHead = "NAME : ";
    const std::string_view value = TrimSpaces(line.substr(std::min(line.size(), kHead.size())));
    // A name fits when it has 1 to 8 ASCII letters, digits or underscores.
    const bool fits =
        !value.empty() && value.size() <= 8 && std::all_of(value.begin(), value.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '_';
        });
    if (fits)
      return;
    finding.Kind = Rule::kBlockName;
    finding.Where = "NAME";
    finding.Arguments = {std::string(value)};
  } else {
    constexpr std::string_view kHead = "VERSION : ";
    const std::string_view value = TrimSpaces(line.substr(std::min(line.size(), kHead.size())));
    // "1.0" passes; "1." fails because an empty minor is -1, and a value without '.' fails
    // outright.
    const std::size_t point = value.find('.');
    if (point != std::string_view::npos) {
      const std::int64_t major = SmallNumber(value.substr(0, point));
      const std::int64_t minor = SmallNumber(value.substr(point + 1));
      if (major >= 0 && major <= kVersionPartMax && minor >= 0 && minor <= kVersionPartMax)
        return;
    }
    finding.Kind = Rule::kBlockVersion;
    finding.Where = "VERSION";
    finding.Arguments = {std::string(value)};
  }
  findings_.push_back(std::move(finding));
}

// Declared initial values are checked here, once the whole declaration is known, not while it is
// read.
void S7Check::AfterDeclaration() {
  const auto& members = declaration_.Members();
  for (std::size_t m = 0; m < members.size(); ++m) {
    const Member& member = members[m];
    if (member.HasValue && member.Elementary != S7Literal::Type::kUnknown) {
      const auto index = static_cast<std::int32_t>(m);
      CheckValue(index, member.Elementary, member.Value, member.Line, declaration_.Path(index));
    }
  }
  // The size is reported only when the declaration is complete and its size known. The finding
  // goes on the line before the first member, where STRUCT stands.
  if (declaration_.Complete() && declaration_.BlockSizeKnown() &&
      declaration_.BlockBytes() > 65536) {
    S7Finding finding;
    finding.Kind = tia_ ? Rule::kTiaBlockTooLarge : Rule::kBlockTooLarge;
    finding.Line = members.empty() ? 0 : members.front().Line - 1;
    finding.Where = "STRUCT";
    finding.Arguments = {std::to_string(declaration_.BlockBytes())};
    findings_.push_back(std::move(finding));
  }
  CompareLayout();
  // The callback sees the declaration only after its own findings have been added.
  if (declared_ != nullptr)
    (*declared_)(declaration_);
}

// tables[0] is the offset table. Each of its direct children is one entry, matched by position to
// table t, and each entry's own children are its fields; the field at 1 is the length and the
// field at 2 is the start.
void S7Check::CompareLayout() {
  const auto& members = declaration_.Members();
  const auto& tables = declaration_.Tables();
  if (tables.empty())
    return;
  // The offset table's entries in order, each with its members (type, size, offset).
  std::vector<std::vector<std::int32_t>> entries;
  std::unordered_map<std::int32_t, std::size_t> entryAt;
  for (std::size_t m = 0; m < members.size(); ++m) {
    const auto index = static_cast<std::int32_t>(m);
    if (members[m].Parent == tables[0]) {
      entryAt.emplace(index, entries.size());
      entries.emplace_back();
    } else if (const auto found = entryAt.find(members[m].Parent); found != entryAt.end()) {
      entries[found->second].push_back(index);
    }
  }

  bool startsKnown = true;
  bool startReported = false;
  for (std::size_t t = 0; t < tables.size() && t < entries.size(); ++t) {
    const Member& table = members[static_cast<std::size_t>(tables[t])];
    // An entry with fewer than three fields has no length or start to compare.
    if (entries[t].size() < 3)
      continue;
    const Member& length = members[static_cast<std::size_t>(entries[t][1])];
    const Member& start = members[static_cast<std::size_t>(entries[t][2])];
    // A value its field cannot hold is a finding of its own; it is compared with nothing.
    const auto written = [](const Member& field) {
      return S7Literal::Check(field.Elementary, field.Value) == S7Literal::Fit::kFits
                 ? S7Literal::HexValue(field.Value)
                 : std::int64_t{-1};
    };
    const std::int64_t writtenLength = written(length);
    const std::int64_t writtenStart = written(start);

    // Only the first differing start is reported, since one wrong start shifts all the later ones.
    // Once a table's size is unknown, later computed starts are not compared, though this table's
    // own start still is.
    if (startsKnown && !startReported && writtenStart >= 0 && writtenStart != table.Start) {
      S7Finding finding;
      finding.Kind = Rule::kStartDiffers;
      finding.Line = start.Line;
      finding.Where = declaration_.Path(entries[t][2]);
      // The last argument is the distance: written 40 against computed 36 gives "4".
      finding.Arguments = {table.Name, std::to_string(writtenStart), std::to_string(table.Start),
                           std::to_string(table.Start > writtenStart ? table.Start - writtenStart
                                                                     : writtenStart - table.Start)};
      findings_.push_back(std::move(finding));
      startReported = true;
    }
    if (!table.SizeKnown) {
      startsKnown = false;
      continue;
    }
    // A length is compared only for tables whose size is known; the remedy comes from
    // LayoutRemedy, and the table's further pads are added as other remedies.
    if (writtenLength >= 0 && writtenLength != table.Bytes) {
      S7Finding finding;
      finding.Kind = Rule::kLengthDiffers;
      finding.Line = length.Line;
      finding.Where = declaration_.Path(entries[t][1]);
      finding.Arguments = {table.Name, std::to_string(writtenLength), std::to_string(table.Bytes)};
      finding.Remedy = LayoutRemedy(t, finding.RemedyArguments);
      for (const S7Declaration::Pad& further : declaration_.FurtherPads()[t]) {
        finding.FurtherRemedies.emplace_back(further.Remedy,
                                             PadArguments(further, declaration_.Tables()[t]));
      }
      findings_.push_back(std::move(finding));
    }
  }
}

std::vector<std::string> S7Check::PadArguments(const S7Declaration::Pad& pad,
                                               std::int32_t top) const {
  // The section name always comes first. The field follows for remedies that name one, then the
  // type for kZeroSizeType, then the count of BOOLs when there are any.
  std::vector<std::string> arguments = {Section(pad.Section, top)};
  if (pad.Remedy != Fix::kPadEnd && pad.Remedy != Fix::kBoolsAtEnd &&
      pad.Remedy != Fix::kBoolsAndPadAtEnd && pad.Remedy != Fix::kHeaderFields &&
      pad.Remedy != Fix::kLayoutOther) {
    arguments.push_back(pad.Field);
  }
  if (pad.Remedy == Fix::kZeroSizeType)
    arguments.push_back(pad.Type);
  if (pad.Bools > 0)
    arguments.push_back(std::to_string(pad.Bools));
  return arguments;
}

// A pad found by the declaration walk takes precedence. Otherwise the remedy is inferred from the
// model's field kinds from the fourth field on, looking only at the first array field found.
Fix S7Check::LayoutRemedy(std::size_t table, std::vector<std::string>& arguments) const {
  const S7Declaration::Pad& pad = declaration_.Pads()[table];
  const std::int32_t top = declaration_.Tables()[table];
  if (pad.Remedy != Fix::kNone) {
    arguments = PadArguments(pad, top);
    return pad.Remedy;
  }
  // What the walk does not show comes from how Korvane counts the configuration.
  arguments = {Section(static_cast<std::int32_t>(table), top)};
  if (table >= included_.size())
    return Fix::kLayoutOther;
  const TableData& model = *included_[table];
  const std::size_t fields = std::min(model.FieldNames.size(), model.FieldTypes.size());
  // The offset table (table 0) with more than three fields has a body the check does not expect.
  if (table == 0 && fields > 3)
    return Fix::kOffsetTableBody;
  for (std::size_t f = 3; f < fields; ++f) {
    const FieldKind kind = KindOfField(model.FieldTypes[f]);
    if (kind == FieldKind::kFixedArray) {
      for (std::size_t after = f + 1; after < fields; ++after) {
        // A fixed array followed by any field with type bits gets kUndeclaredFields, naming the
        // array.
        if (TableData::TypeBits(model.FieldTypes[after], 0) != 0) {
          arguments.push_back(model.FieldNames[f]);
          return Fix::kUndeclaredFields;
        }
      }
      break;
    }
    if (kind == FieldKind::kRecordArray) {
      // A record array that is not the fourth field, in a table whose Count is not 1, has fields
      // beside its records.
      if (f > 3 && model.Count != 1) {
        arguments.push_back(model.FieldNames[f]);
        return Fix::kFieldsBesideRecords;
      }
      for (std::size_t member = f + 1; member < fields; ++member) {
        if (KindOfField(model.FieldTypes[member]) != FieldKind::kPlain) {
          arguments.push_back(model.FieldNames[member]);
          return Fix::kInsideNestedArray;
        }
      }
      break;
    }
  }
  return Fix::kLayoutOther;
}

void S7Check::CheckValue(std::int32_t member, S7Literal::Type type, std::string_view value,
                         std::int64_t number, std::string_view where) {
  // Only values that do not fit reach a finding.
  const S7Literal::Fit fit = S7Literal::Check(type, value);
  if (fit == S7Literal::Fit::kFits)
    return;
  const Member& declared = declaration_.Members()[static_cast<std::size_t>(member)];
  const std::string& section = Section(declared.Section, member);
  const std::string typeName(S7Literal::Name(type));
  const std::string range(S7Literal::Range(type));
  S7Finding finding;
  finding.Line = number;
  finding.Where = std::string(where);
  const std::string text(value);
  // A member whose Top is 0 gets the header variant of out-of-range.
  const bool header = declared.Top == 0;
  switch (fit) {
    case S7Literal::Fit::kNumberForBool:
      finding.Kind = Rule::kNumberForBool;
      finding.Arguments = {text, section, declared.Name};
      break;
    case S7Literal::Fit::kOtherType:
      finding.Kind = Rule::kOtherType;
      finding.Arguments = {text, typeName, range, section, declared.Name};
      break;
    case S7Literal::Fit::kOutOfRange:
      finding.Kind = header ? Rule::kHeaderOutOfRange : Rule::kOutOfRange;
      finding.Arguments = {text, typeName, range, section, declared.Name};
      // A header value at or above 2^31 is read as negative. If an included table up to this
      // section has a negative count, the finding names that table, its count and its key.
      if (header && S7Literal::HexValue(value) >= kNegative32) {
        // A wider type would only hide it: the number is a negative size or offset.
        if (const TableData* negative = NegativeCountUpTo(declared.Section)) {
          finding.Kind = Rule::kNegativeCount;
          finding.Arguments = {text, negative->Name, std::to_string(negative->Count),
                               CountKey(negative->TableType)};
        }
      }
      break;
    case S7Literal::Fit::kErrorWord:
      finding.Kind = Rule::kErrorWord;
      finding.Arguments = {text, typeName, section, declared.Name};
      break;
    default:
      finding.Kind = Rule::kNotALiteral;
      finding.Arguments = {text, typeName, section, declared.Name};
      break;
  }
  // Keying by kind and member merges the same fault of one member over every slot into a single
  // finding.
  std::string mergeKey = std::to_string(static_cast<int>(finding.Kind));
  mergeKey += '#';
  mergeKey += std::to_string(member);
  Add(std::move(finding), mergeKey);
}

const TableData* S7Check::NegativeCountUpTo(std::int32_t section) const {
  // A negative section gives no table, since even t = 0 exceeds it.
  for (std::size_t t = 0; t < included_.size() && static_cast<std::int64_t>(t) <= section; ++t) {
    if (included_[t]->Count < 0)
      return included_[t];
  }
  return nullptr;
}

S7Check::Resolution S7Check::ResolveSlowly(std::string_view path) const {
  const auto& members = declaration_.Members();
  Resolution resolution;
  std::int32_t parent = -1;
  std::size_t i = 0;
  // The remedy's section is that of the member where the walk stopped, or -1 when it stopped
  // before any member.
  auto fail = [&](Fix remedy, std::int32_t at, std::string field) {
    resolution.Target = -1;
    resolution.Assignable = false;
    resolution.Remedy = remedy;
    resolution.RemedySection = at >= 0 ? members[static_cast<std::size_t>(at)].Section : -1;
    resolution.RemedyField = std::move(field);
    return resolution;
  };
  // The path is walked segment by segment: a name up to '.' or '[', looked up under the current
  // parent, and at most one index per segment (the first ']' closes it).
  while (i <= path.size()) {
    std::size_t j = i;
    while (j < path.size() && path[j] != '.' && path[j] != '[')
      ++j;
    const std::string_view name = path.substr(i, j - i);
    const std::int32_t child = declaration_.Child(parent, name);
    if (child < 0) {
      // An unknown name directly under the top-level member whose Top is 0 points at the offset
      // table's body.
      if (parent >= 0 && members[static_cast<std::size_t>(parent)].Parent < 0 &&
          members[static_cast<std::size_t>(parent)].Top == 0) {
        return fail(Fix::kOffsetTableBody, parent, {});
      }
      if (parent >= 0) {
        // A record array inside this one holds the member in the declaration.
        for (std::size_t m = 0; m < members.size(); ++m) {
          if (members[m].Parent == parent && members[m].MemberKind == S7Declaration::Kind::kRecords)
            return fail(Fix::kInsideNestedArray, parent, members[m].Name);
        }
      }
      return fail(Fix::kNone, parent, {});
    }
    const Member& member = members[static_cast<std::size_t>(child)];
    bool indexed = false;
    if (j < path.size() && path[j] == '[') {
      const std::size_t close = path.find(']', j);
      const bool isArray = member.MemberKind == S7Declaration::Kind::kArray ||
                           member.MemberKind == S7Declaration::Kind::kRecords;
      // At most kMaxIndices arrays are recorded, which keeps ArrayCount within the indices
      // Assignment can hold.
      if (close == std::string_view::npos || !isArray || resolution.ArrayCount == kMaxIndices)
        return fail(Fix::kNone, child, {});
      resolution.Arrays[resolution.ArrayCount++] = child;
      j = close + 1;
      indexed = true;
    }
    const bool last = j >= path.size();
    if (!last && path[j] != '.')
      return fail(Fix::kNone, child, {});
    // Only an elementary member, or an indexed array, as the last segment is assignable. A struct
    // or record array as the last segment resolves but cannot be assigned; a record array must be
    // indexed to go deeper.
    switch (member.MemberKind) {
      case S7Declaration::Kind::kElementary:
        if (!last)
          return fail(Fix::kNone, child, {});
        resolution.Target = child;
        resolution.Assignable = true;
        return resolution;
      case S7Declaration::Kind::kArray:
        if (!last)
          return fail(indexed ? Fix::kAfterByteArray : Fix::kNone, child, member.Name);
        resolution.Target = child;
        resolution.Assignable = indexed;
        return resolution;
      case S7Declaration::Kind::kRecords:
        if (last) {
          resolution.Target = child;
          return resolution;
        }
        if (!indexed)
          return fail(Fix::kNone, child, {});
        break;
      case S7Declaration::Kind::kStruct:
        if (last) {
          resolution.Target = child;
          return resolution;
        }
        break;
    }
    parent = child;
    i = j + 1;
  }
  return fail(Fix::kNone, parent, {});
}

const S7Check::Resolution& S7Check::Resolve(std::string_view path, std::int64_t* indices,
                                            std::size_t& count) {
  // Record slots repeat their members in the same order, so a line most often resolves as
  // the line after the previous line's member did last time, with a path of the same bytes
  // but for its indices. That spares upper-casing and hashing every path of the block.
  if (previous_ != kNoResolution) {
    const std::size_t next = resolutions_[previous_].Next;
    // SameShape also fills indices and count, so the fast path needs no second read of the path.
    if (next != kNoResolution && SameShape(path, resolutions_[next].Shape, resolutions_[next].Opens,
                                           indices, kMaxIndices, count)) {
      previous_ = next;
      return resolutions_[next];
    }
  }

  // Lines of one record array differ only in their indices: the path without them, upper
  // case, finds an earlier resolution.
  KeyAndShape(path, key_, &shape_, indices, kMaxIndices, count);
  // try_emplace reserves the index the new resolution will take before ResolveSlowly pushes it.
  const auto [found, added] = resolutionAt_.try_emplace(key_, resolutions_.size());
  if (added) {
    resolutions_.push_back(ResolveSlowly(path));
    Resolution& fresh = resolutions_.back();
    // Keys of unordered_map nodes keep their address through rehashing, so Key stays valid for the
    // check's lifetime.
    fresh.Key = &found->first;
    fresh.Shape = shape_;
    for (std::size_t i = 0; i < shape_.size(); ++i) {
      if (shape_[i] == '[')
        fresh.Opens.push_back(i);
    }
  }
  const std::size_t at = found->second;
  // The previous resolution remembers only its latest successor, which repeats slot after slot.
  if (previous_ != kNoResolution)
    resolutions_[previous_].Next = at;
  previous_ = at;
  return resolutions_[at];
}

void S7Check::Assignment(std::string_view line, std::size_t assign, std::int64_t number) {
  const std::string_view path = TrimSpaces(line.substr(0, assign));
  // One leading blank and one trailing ';' are dropped; anything else stays in the value.
  std::string_view value = line.substr(assign + 3);
  if (!value.empty() && value.front() == ' ')
    value.remove_prefix(1);
  if (!value.empty() && value.back() == ';')
    value.remove_suffix(1);

  std::int64_t indices[kMaxIndices];
  std::size_t count = 0;
  const Resolution& resolution = Resolve(path, indices, count);
  const auto& members = declaration_.Members();
  // Indices must match the arrays crossed both in number and in range. For example, index 5
  // against a declared 1..4 makes the line undeclared.
  bool inBounds = count == resolution.ArrayCount;
  for (std::size_t k = 0; inBounds && k < count; ++k) {
    const Member& array = members[static_cast<std::size_t>(resolution.Arrays[k])];
    inBounds = indices[k] >= array.Low && indices[k] <= array.High;
  }
  // A TIA line's literal reads as the STL form writes the same value, for the visit too.
  if (tia_ && resolution.Target >= 0 && inBounds)
    value = TiaSourceLine::Value(members[static_cast<std::size_t>(resolution.Target)].Elementary,
                                 value, tiaValue_);
  if (visit_ != nullptr) {
    Assigned assigned;
    // previous_ was just set by Resolve to this resolution's index, which gives visitors a shape
    // number.
    assigned.Shape = previous_;
    assigned.Key = *resolution.Key;
    // indices points at this call's local array; visitors must copy what they keep.
    assigned.Indices = indices;
    assigned.IndexCount = count;
    assigned.Value = value;
    assigned.Line = number;
    if (resolution.Target >= 0 && inBounds && resolution.Assignable) {
      const Member& target = members[static_cast<std::size_t>(resolution.Target)];
      assigned.Target = resolution.Target;
      assigned.Section = target.Section;
      assigned.Member = target.Name;
      if (target.Parent >= 0)
        assigned.Parent = members[static_cast<std::size_t>(target.Parent)].Name;
    }
    (*visit_)(assigned);
  }
  if (resolution.Target >= 0 && inBounds) {
    const Member& target = members[static_cast<std::size_t>(resolution.Target)];
    if (resolution.Assignable) {
      if (target.Elementary != S7Literal::Type::kUnknown)
        CheckValue(resolution.Target, target.Elementary, value, number, path);
      return;
    }
    // A non-assignable target holding the generator's array marker is a nested record array,
    // merged per target.
    if (value.substr(0, 12) == "FEHLER:ARRAY") {
      S7Finding finding;
      finding.Kind = Rule::kNestedRecordArray;
      finding.Line = number;
      finding.Where = std::string(path);
      finding.Arguments = {std::string(value), Section(target.Section, resolution.Target),
                           target.Name};
      Add(std::move(finding), "nested#" + std::to_string(resolution.Target));
      return;
    }
  }
  // Anything else that did not resolve to an assignable, in-range member is undeclared.
  S7Finding finding;
  finding.Kind = Rule::kUndeclared;
  finding.Line = number;
  finding.Where = std::string(path);
  finding.Arguments = {std::string(path)};
  finding.Remedy = resolution.Remedy;
  if (resolution.Remedy != Fix::kNone) {
    finding.RemedyArguments = {Section(resolution.RemedySection, -1)};
    if (!resolution.RemedyField.empty())
      finding.RemedyArguments.push_back(resolution.RemedyField);
  }
  // Lines that one change of the configuration fixes are one finding.
  std::string mergeKey = "undeclared#";
  // Lines one remedy fixes share the remedy and its arguments as their key. Without a remedy,
  // lines share the index-free key, so every slot of the same undeclared member merges.
  if (resolution.Remedy != Fix::kNone) {
    mergeKey = "fix#" + std::to_string(static_cast<int>(resolution.Remedy));
    for (const std::string& argument : finding.RemedyArguments) {
      mergeKey += '\n';
      mergeKey += argument;
    }
  } else {
    mergeKey += *resolution.Key;
  }
  Add(std::move(finding), mergeKey);
}
// Builds the same upper-case, index-free key that Assigned.Key carries, so the key computed for a
// path matches the one each visited assignment reports.
std::string S7Check::PathKey(std::string_view path, std::int64_t* indices, std::size_t capacity,
                             std::size_t& count) {
  std::string key;
  KeyAndShape(TrimSpaces(path), key, nullptr, indices, capacity, count);
  return key;
}

std::vector<S7Finding> S7Check::Run(const std::vector<std::string>& lines,
                                    const TableList& tables) {
  return S7Check(lines, tables).Findings();
}

// The visitor is held by pointer; it outlives the check because Findings returns before Run does.
std::vector<S7Finding> S7Check::Run(const std::vector<std::string>& lines, const TableList& tables,
                                    const std::function<void(const Assigned&)>& visit) {
  S7Check check(lines, tables);
  check.visit_ = &visit;
  return check.Findings();
}

std::vector<S7Finding> S7Check::Run(const std::vector<std::string>& lines, const TableList& tables,
                                    const std::function<void(const Assigned&)>& visit,
                                    const std::function<void(const S7Declaration&)>& declared) {
  S7Check check(lines, tables);
  check.visit_ = &visit;
  // The declaration callback runs once, from AfterDeclaration, before any value line reaches the
  // visitor.
  check.declared_ = &declared;
  return check.Findings();
}

}  // namespace korvane
