/*
 * Reads a data block's declaration one line at a time into a flat list of members and gives each
 * the byte address and size S7 would give it, noting where S7 inserts fill bytes that Korvane does
 * not count and reporting what S7 would reject. Nesting is kept on stack_: the constructor pushes
 * the block's own frame, Open pushes one per STRUCT or record array, and Close pops it and adds
 * the closed member's size to the enclosing frame. Members of the block are the tables, and their
 * positions index pads_ and furtherPads_. ReadTiaForm must be called before the first line,
 * because every name is checked against nameMax_ as it is added.
 */
#include "check/S7Declaration.h"

#include <utility>

#include "check/S7Keywords.h"
#include "model/TableData.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// The range S7 allows for an array bound; CheckBounds reports anything outside it.
constexpr std::int64_t kBoundMin = -32768;
constexpr std::int64_t kBoundMax = 32767;
// TIA Portal's limit for the name of a member (STEP 7's is 24).
constexpr std::size_t kTiaNameMax = 128;

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A letter or '_' first, then letters, digits or '_': "Cam_1" passes, "1Cam" and "Cam-1" fail, and
// the empty name fails.
bool IsS7Name(std::string_view name) {
  if (name.empty() || !IsLetter(name.front()))
    return false;
  for (const char c : name) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9'))
      return false;
  }
  return true;
}

// A signed decimal bound; saturates far outside S7's range.
bool ReadBound(std::string_view& text, std::int64_t& value) {
  // Trims text even when no number follows, so Expect can read on from it either way.
  text = TrimSpaces(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t digits = i;
  value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Digits past 2^40 are still consumed but no longer accumulated, so the value cannot overflow
    // and stays far beyond kBoundMax, which CheckBounds then reports.
    if (value < (std::int64_t{1} << 40))
      value = value * 10 + (text[i] - '0');
  }
  // A lone sign with no digits after it is not a bound.
  if (i == digits)
    return false;
  if (negative)
    value = -value;
  text.remove_prefix(i);
  return true;
}

bool Expect(std::string_view& text, std::string_view word) {
  text = TrimSpaces(text);
  // A prefix match after trimming, so "ARRAY[1..5]OF" and "ARRAY [ 1 .. 5 ] OF" read alike.
  if (text.substr(0, word.size()) != word)
    return false;
  text.remove_prefix(word.size());
  return true;
}

// "ARRAY [ a .. b ] OF element" as Korvane writes it, blanks optional.
bool ReadArrayType(std::string_view type, std::int64_t& low, std::int64_t& high,
                   std::string_view& element) {
  if (!Expect(type, "ARRAY") || !Expect(type, "[") || !ReadBound(type, low) ||
      !Expect(type, "..") || !ReadBound(type, high) || !Expect(type, "]") || !Expect(type, "OF")) {
    return false;
  }
  element = TrimSpaces(type);
  return true;
}

std::int64_t ElementCount(std::int64_t low, std::int64_t high) {
  // Reversed bounds count as no elements: [1 .. 0] gives 0, and [3 .. 5] gives 3.
  return high >= low ? high - low + 1 : 0;
}

std::int64_t RoundUp(std::int64_t value, std::int64_t unit) {
  // Meant for non-negative values: RoundUp(13, 8) is 16, and RoundUp(16, 8) stays 16.
  return (value + unit - 1) / unit * unit;
}
}  // namespace

S7Declaration::S7Declaration(std::vector<Section> sections) : sections_(std::move(sections)) {
  // The bottom frame, whose Member is -1, is the block itself; its members become the tables.
  stack_.push_back(Frame{});
}

void S7Declaration::ReadTiaForm() {
  nameMax_ = kTiaNameMax;
  longName_ = S7Finding::Rule::kTiaLongName;
}

const std::string& S7Declaration::SectionName(std::int32_t section, std::int32_t member) const {
  if (section >= 0 && static_cast<std::size_t>(section) < sections_.size())
    return sections_[static_cast<std::size_t>(section)].Name;
  // Without the configuration's word the table's own name is the section's.
  std::int32_t top = member;
  // Climbs to the member's table and uses that table's name.
  while (top >= 0 && members_[static_cast<std::size_t>(top)].Parent >= 0)
    top = members_[static_cast<std::size_t>(top)].Parent;
  static const std::string kNone;
  return top >= 0 ? members_[static_cast<std::size_t>(top)].Name : kNone;
}

std::string S7Declaration::Path(std::int32_t member) const {
  std::vector<std::int32_t> chain;
  for (std::int32_t m = member; m >= 0; m = members_[static_cast<std::size_t>(m)].Parent)
    chain.push_back(m);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty())
      path += '.';
    path += members_[static_cast<std::size_t>(*it)].Name;
  }
  return path;
}

std::int32_t S7Declaration::Child(std::int32_t parent, std::string_view name) const {
  // Keys are "parent:NAME" with the name in upper case (for example "-1:CAMS"), so lookups ignore
  // letter case.
  std::string key = std::to_string(parent);
  key += ':';
  key += UpperCase(name);
  const auto found = children_.find(key);
  return found == children_.end() ? -1 : found->second;
}

bool S7Declaration::AddLine(std::string_view line, std::int64_t number) {
  if (stack_.empty())
    return false;
  const std::string_view content = TrimSpaces(line);
  // Closing the block's own frame empties the stack, which makes this and every later call return
  // false.
  if (content == "END_STRUCT ;" || content == "END_STRUCT;") {
    Close();
    return !stack_.empty();
  }

  std::string_view name;
  std::string_view rest;
  // " : " is looked for first, so a type text that holds a colon is not cut at the wrong place; a
  // bare ':' is the fallback.
  const std::size_t spaced = content.find(" : ");
  if (spaced != std::string_view::npos) {
    name = TrimSpaces(content.substr(0, spaced));
    rest = content.substr(spaced + 3);
  } else if (const std::size_t colon = content.find(':'); colon != std::string_view::npos) {
    name = TrimSpaces(content.substr(0, colon));
    rest = content.substr(colon + 1);
  } else {
    // Not a declaration S7 can read; its type is the whole line.
    AddElementary(content, content, content, number, false, {});
    return true;
  }

  const std::size_t assign = rest.find(" :=");
  // An assignment either follows the type after a blank (" :=") or starts the rest right away
  // (":=").
  const std::size_t bareAssign = rest.substr(0, 2) == ":=" ? 0 : std::string_view::npos;
  if (assign != std::string_view::npos || bareAssign == 0) {
    const std::size_t at = assign != std::string_view::npos ? assign : 0;
    const std::string_view raw = rest.substr(0, at);
    // For "ON : BOOL := TRUE;", rest is "BOOL := TRUE;", so at is 4, raw is "BOOL " and value
    // becomes "TRUE" once the blank and the ';' are stripped.
    std::string_view value = rest.substr(at + (at == assign ? 3 : 2));
    if (!value.empty() && value.front() == ' ')
      value.remove_prefix(1);
    const bool closed = !value.empty() && value.back() == ';';
    if (closed)
      value.remove_suffix(1);
    AddElementary(name, TrimSpaces(raw), raw, number, true, value);
    if (!closed)
      ReportMissingSemicolon();
    return true;
  }

  std::string_view type = TrimSpaces(rest);
  const bool closed = !type.empty() && type.back() == ';';
  if (closed)
    type = TrimSpaces(type.substr(0, type.size() - 1));
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::string_view element;
  // A STRUCT line, plain or as an array's element, is not checked for a ';'.
  if (type == "STRUCT") {
    Open(name, type, type, Kind::kStruct, 0, 0, number);
  } else if (ReadArrayType(type, low, high, element)) {
    if (element == "STRUCT") {
      Open(name, type, type, Kind::kRecords, low, high, number);
    } else {
      AddArray(name, type, low, high, element, number);
      if (!closed)
        ReportMissingSemicolon();
    }
  } else {
    // raw keeps the untrimmed text after the colon, ';' included, for the TypeBits check.
    AddElementary(name, type, rest, number, false, {});
    if (!closed)
      ReportMissingSemicolon();
  }
  return true;
}

std::int32_t S7Declaration::NewMember(std::string_view name, std::string_view type,
                                      std::string_view raw, Kind kind, std::int64_t line) {
  Frame& frame = stack_.back();
  const auto index = static_cast<std::int32_t>(members_.size());
  Member member;
  member.Name = std::string(name);
  member.Type = std::string(type);
  member.RawType = std::string(raw);
  member.MemberKind = kind;
  member.Line = line;
  member.Parent = frame.Member;
  // A member of the block is a table: it gets the next table position, which is also its section,
  // and empty pad slots for that position.
  if (frame.Member < 0) {
    member.Top = static_cast<std::int32_t>(tables_.size());
    member.Section = member.Top;
    tables_.push_back(index);
    pads_.emplace_back();
    furtherPads_.emplace_back();
  } else {
    const Member& parent = members_[static_cast<std::size_t>(frame.Member)];
    member.Top = parent.Top;
    // The offset table's entries stand for the tables in block order.
    member.Section = parent.Parent < 0 && parent.Top == 0 ? parent.MemberCount : parent.Section;
    ++members_[static_cast<std::size_t>(frame.Member)].MemberCount;
  }
  members_.push_back(std::move(member));

  Member& added = members_.back();
  // True only for the direct members of the offset table, whose names are table names.
  const bool entry = added.Parent >= 0 &&
                     members_[static_cast<std::size_t>(added.Parent)].Parent < 0 && added.Top == 0;
  CheckName(index, entry);
  std::string upper = UpperCase(added.Name);
  // Names are compared per enclosing STRUCT and in upper case, so "On" after "ON" is a duplicate;
  // the duplicate is left out of children_, and Child keeps finding the first.
  if (!frame.Names.insert(upper).second) {
    if (entry) {
      Report(S7Finding::Rule::kDuplicateEntry, index, {added.Name});
    } else {
      Report(S7Finding::Rule::kDuplicateName, index,
             {added.Name, added.Parent >= 0 ? Path(added.Parent) : std::string("STRUCT"),
              SectionName(added.Section, index)});
    }
  } else {
    std::string key = std::to_string(added.Parent);
    key += ':';
    key += upper;
    children_.emplace(std::move(key), index);
  }
  return index;
}

void S7Declaration::CheckName(std::int32_t index, bool entry) {
  const Member& member = members_[static_cast<std::size_t>(index)];
  // An entry of the offset table bears the name of the section of its table.
  const std::string& section = entry ? member.Name : SectionName(member.Section, index);
  // At most one name finding per member, chosen in this order: a bad name, then a long one, then a
  // reserved one.
  if (!IsS7Name(member.Name)) {
    ReportOnce(S7Finding::Rule::kBadName, index, {member.Name, section});
  } else if (member.Name.size() > nameMax_) {
    ReportOnce(longName_, index, {member.Name, std::to_string(member.Name.size()), section});
  } else if (S7Keywords::IsReserved(member.Name)) {
    ReportOnce(S7Finding::Rule::kReservedName, index, {member.Name, section});
  }
}

// A table's name stands in its offset table entry and on its own STRUCT: one finding, one fix.
void S7Declaration::ReportOnce(S7Finding::Rule rule, std::int32_t member,
                               std::vector<std::string> arguments) {
  // Keyed by the rule and all its arguments: a repeat with the same key only adds one to the first
  // finding's MoreLines.
  std::string key = std::to_string(static_cast<int>(rule));
  for (const std::string& argument : arguments) {
    key += '\n';
    key += argument;
  }
  const auto [at, added] = nameFindings_.emplace(std::move(key), Findings.size());
  if (!added) {
    ++Findings[at->second].MoreLines;
    return;
  }
  Report(rule, member, std::move(arguments));
}

void S7Declaration::NotePad(std::int32_t top, S7Finding::Fix remedy, std::int32_t section,
                            std::string_view field, std::string_view type, std::int64_t bools) {
  if (top < 0 || static_cast<std::size_t>(top) >= pads_.size())
    return;
  // In the offset table every entry is a STRUCT of a table's three header fields: one fix.
  if (top == 0) {
    // The offset table gets one header-fields fix, however many of its places pad.
    if (pads_[0].Remedy == S7Finding::Fix::kNone)
      pads_[0] = Pad{S7Finding::Fix::kHeaderFields, section, {}, {}, 0};
    return;
  }
  // Filling what S7 skips at one place leaves S7's addresses after it as they were, so each
  // place has its own fix, and all of them together make both counts agree.
  Pad pad{remedy, section, std::string(field), std::string(type), bools};
  if (pads_[static_cast<std::size_t>(top)].Remedy == S7Finding::Fix::kNone)
    pads_[static_cast<std::size_t>(top)] = std::move(pad);
  else
    furtherPads_[static_cast<std::size_t>(top)].push_back(std::move(pad));
}

void S7Declaration::Place(Member& member, bool evenStart) {
  Frame& frame = stack_.back();
  if (member.MemberKind == Kind::kElementary && member.Elementary == S7Literal::Type::kBool) {
    // BOOLs pack one bit each into the current byte, with no alignment.
    member.Start = frame.Bits / 8;
    frame.Bits += 1;
    return;
  }
  // The fix fills what S7 skips, BOOLs to the byte and a BYTE to the even one, in one go.
  const std::int64_t bools = frame.Bits % 8 != 0 ? 8 - frame.Bits % 8 : 0;
  frame.Bits += bools;
  const bool pad = evenStart && (frame.Bits / 8) % 2 != 0;
  if (pad)
    frame.Bits += 8;
  if (bools > 0) {
    NotePad(member.Top, pad ? S7Finding::Fix::kBoolsAndPadBefore : S7Finding::Fix::kBoolsBefore,
            member.Section, member.Name, {}, bools);
  } else if (pad) {
    NotePad(member.Top, S7Finding::Fix::kPadBefore, member.Section, member.Name);
  }
  member.Start = frame.Bits / 8;
}

void S7Declaration::AddElementary(std::string_view name, std::string_view type,
                                  std::string_view raw, std::int64_t line, bool hasValue,
                                  std::string_view value) {
  const std::int32_t index = NewMember(name, type, raw, Kind::kElementary, line);
  Member& member = members_[static_cast<std::size_t>(index)];
  member.Elementary = S7Literal::TypeOf(type);
  member.HasValue = hasValue;
  member.Value = std::string(value);
  // An unknown type is neither placed nor sized, and it marks the size of the enclosing STRUCT as
  // unknown (Close passes this further up).
  if (member.Elementary == S7Literal::Type::kUnknown) {
    member.SizeKnown = false;
    stack_.back().SizeKnown = false;
    Report(S7Finding::Rule::kUnknownType, index,
           {member.Type, SectionName(member.Section, index), member.Name});
    return;
  }
  const std::int64_t bytes = S7Literal::Bytes(member.Elementary);
  // Only types wider than one byte start on an even byte; a BYTE after BOOLs only completes the
  // partial byte.
  Place(member, bytes > 1);
  member.Bytes = bytes;
  stack_.back().Bits += bytes * 8;
  if (TableData::TypeBits(raw, 0) == 0)
    NotePad(member.Top, S7Finding::Fix::kZeroSizeType, member.Section, member.Name, member.Type);
}

void S7Declaration::AddArray(std::string_view name, std::string_view type, std::int64_t low,
                             std::int64_t high, std::string_view element, std::int64_t line) {
  const std::int32_t index = NewMember(name, type, type, Kind::kArray, line);
  Member& member = members_[static_cast<std::size_t>(index)];
  member.Low = low;
  member.High = high;
  member.Elementary = S7Literal::TypeOf(element);
  // The bounds are checked before the element type, so an array of an unknown type is still
  // reported for bad bounds.
  CheckBounds(index);
  if (member.Elementary == S7Literal::Type::kUnknown) {
    member.SizeKnown = false;
    stack_.back().SizeKnown = false;
    Report(S7Finding::Rule::kUnknownType, index,
           {std::string(element), SectionName(member.Section, index), member.Name});
    return;
  }
  Place(member, true);
  const std::int64_t count = ElementCount(low, high);
  // A BOOL array packs 8 elements to a byte: [1 .. 10] OF BOOL takes 2 bytes.
  std::int64_t bytes = member.Elementary == S7Literal::Type::kBool
                           ? RoundUp(count, 8) / 8
                           : count * S7Literal::Bytes(member.Elementary);
  // An array always ends on an even byte: [1 .. 3] OF BYTE takes 4 bytes, and the odd byte is
  // noted as a pad.
  if (bytes % 2 != 0) {
    NotePad(member.Top, S7Finding::Fix::kLayoutOther, member.Section, member.Name);
    ++bytes;
  }
  member.Bytes = bytes;
  stack_.back().Bits += bytes * 8;
  if (TableData::TypeBits(element, 0) == 0)
    NotePad(member.Top, S7Finding::Fix::kZeroSizeType, member.Section, member.Name,
            std::string(element));
}

void S7Declaration::Open(std::string_view name, std::string_view type, std::string_view raw,
                         Kind kind, std::int64_t low, std::int64_t high, std::int64_t line) {
  const std::int32_t index = NewMember(name, type, raw, kind, line);
  Member& member = members_[static_cast<std::size_t>(index)];
  member.Low = low;
  member.High = high;
  if (kind == Kind::kRecords)
    CheckBounds(index);
  // The STRUCT starts on an even byte; its new frame counts from bit 0, so its members' Start
  // values are relative to it (to one record for a record array).
  Place(member, true);
  Frame frame;
  frame.Member = index;
  stack_.push_back(std::move(frame));
}

void S7Declaration::Close() {
  Frame frame = std::move(stack_.back());
  stack_.pop_back();
  if (frame.Member >= 0) {
    const Member& closing = members_[static_cast<std::size_t>(frame.Member)];
    if (closing.MemberCount == 0) {
      Report(S7Finding::Rule::kEmptyStruct, frame.Member,
             {Path(frame.Member), SectionName(closing.Section, frame.Member)});
    }
  }
  // BOOLs end on a whole byte, a STRUCT (each record alike) on an even one.
  const bool records =
      frame.Member >= 0 &&
      members_[static_cast<std::size_t>(frame.Member)].MemberKind == Kind::kRecords;
  if (frame.Member >= 0) {
    const Member& closing = members_[static_cast<std::size_t>(frame.Member)];
    // The same fill as in Place, now at the end: Bits 17 takes 7 BOOL bits to reach byte 3, which
    // is odd, so one byte more follows and the size is 4.
    const std::int64_t bools = frame.Bits % 8 != 0 ? 8 - frame.Bits % 8 : 0;
    const bool pad = ((frame.Bits + bools) / 8) % 2 != 0;
    using Fix = S7Finding::Fix;
    if (bools > 0) {
      const Fix fix = records ? (pad ? Fix::kRecordBoolsAndPad : Fix::kRecordBools)
                              : (pad ? Fix::kBoolsAndPadAtEnd : Fix::kBoolsAtEnd);
      NotePad(closing.Top, fix, closing.Section, closing.Name, {}, bools);
    } else if (pad) {
      NotePad(closing.Top, records ? Fix::kRecordPad : Fix::kPadEnd, closing.Section, closing.Name);
    }
  }
  // A size in whole bytes, rounded up to even: Bits 11 gives 2 bytes, and Bits 17 gives 4.
  const std::int64_t bytes = RoundUp(RoundUp(frame.Bits, 8) / 8, 2);
  if (frame.Member < 0) {
    // The block's own frame has no parent; its size becomes the block's size.
    blockBytes_ = bytes;
    blockSizeKnown_ = frame.SizeKnown;
    return;
  }
  Member& member = members_[static_cast<std::size_t>(frame.Member)];
  member.SizeKnown = frame.SizeKnown;
  // A record array's size is one record times its element count, for example 4 bytes times [1 ..
  // 10], which is 40; reversed bounds give 0.
  member.Bytes = records ? bytes * ElementCount(member.Low, member.High) : bytes;
  Frame& parent = stack_.back();
  parent.Bits += member.Bytes * 8;
  if (!frame.SizeKnown)
    parent.SizeKnown = false;
}

void S7Declaration::ReportMissingSemicolon() {
  const auto index = static_cast<std::int32_t>(members_.size() - 1);
  const Member& member = members_.back();
  Report(S7Finding::Rule::kMissingSemicolon, index,
         {member.Name, SectionName(member.Section, index)});
}

void S7Declaration::CheckBounds(std::int32_t index) {
  const Member& member = members_[static_cast<std::size_t>(index)];
  const std::string& section = SectionName(member.Section, index);
  const std::string countKey =
      member.Section >= 0 && static_cast<std::size_t>(member.Section) < sections_.size()
          ? sections_[static_cast<std::size_t>(member.Section)].CountKey
          : std::string();
  // Record arrays and the direction byte array count from 1 to the table's record count;
  // a fixed-bound array's bounds come from its type text.
  const bool counted = !countKey.empty() && member.Low == 1;
  if (member.Low > member.High) {
    Report(S7Finding::Rule::kEmptyArray, index, {member.Type},
           counted ? S7Finding::Fix::kMoreRecords : S7Finding::Fix::kArrayBounds,
           counted ? std::vector<std::string>{section, countKey}
                   : std::vector<std::string>{section, member.Name});
  } else if (member.Low < kBoundMin || member.High > kBoundMax) {
    Report(S7Finding::Rule::kBoundOutOfRange, index, {member.Type},
           counted ? S7Finding::Fix::kFewerRecords : S7Finding::Fix::kArrayBounds,
           counted ? std::vector<std::string>{section, countKey}
                   : std::vector<std::string>{section, member.Name});
  }
}

void S7Declaration::Report(S7Finding::Rule rule, std::int32_t member,
                           std::vector<std::string> arguments, S7Finding::Fix remedy,
                           std::vector<std::string> remedyArguments) {
  S7Finding finding;
  finding.Kind = rule;
  // Every finding points at the member's declaration line and at its dotted path.
  finding.Line = members_[static_cast<std::size_t>(member)].Line;
  finding.Where = Path(member);
  finding.Arguments = std::move(arguments);
  finding.Remedy = remedy;
  finding.RemedyArguments = std::move(remedyArguments);
  Findings.push_back(std::move(finding));
}

}  // namespace korvane
