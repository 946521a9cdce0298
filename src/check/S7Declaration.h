#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/S7Finding.h"
#include "check/S7Literal.h"

namespace korvane {

// The declaration part of a written data block as S7 reads it: every member with its
// type, initial value and line, and the address S7 gives it (S7RULES.md, Layout). Reads
// the lines between " STRUCT" and its " END_STRUCT ;" one at a time; nesting of any
// depth is kept on a stack of its own, not on the call stack.
class S7Declaration {
 public:
  enum class Kind {
    kElementary,
    kStruct,
    kArray,    // ARRAY [ a .. b ] OF an elementary type
    kRecords,  // ARRAY [ a .. b ] OF STRUCT
  };

  // Why S7 pads a table where Korvane counts no byte: the first such place in the table.
  struct Pad {
    S7Finding::Fix Remedy = S7Finding::Fix::kNone;
    std::int32_t Section = -1;  // the table whose section holds the fields concerned
    std::string Field;
    std::string Type;
    std::int64_t Bools = 0;  // BOOLs that fill the byte S7 starts anew
  };

  struct Member {
    std::string Name;
    std::string Type;     // trimmed, as written
    std::string RawType;  // exactly as written, blanks included
    Kind MemberKind = Kind::kElementary;
    S7Literal::Type Elementary = S7Literal::Type::kUnknown;  // also an array's element type
    std::int64_t Low = 0;
    std::int64_t High = 0;
    std::int64_t Line = 0;
    std::int32_t Parent = -1;
    std::int32_t Top = -1;      // the table (member of the block) it belongs to
    std::int32_t Section = -1;  // the table whose configuration section declares it
    std::int64_t Start = 0;     // S7's byte address inside its parent (inside one record)
    std::int64_t Bytes = 0;     // S7's size, a record array's all records
    bool SizeKnown = true;
    bool HasValue = false;
    std::string Value;
    std::int32_t MemberCount = 0;
  };

  // What the configuration says about each table placed in the block, in block order.
  struct Section {
    std::string Name;      // the section of config.ini
    std::string CountKey;  // the command-line key of its record count, empty when none
  };

  explicit S7Declaration(std::vector<Section> sections);
  // The block is the TIA Portal form: names may have up to 128 characters.
  void ReadTiaForm();

  // Reads the next line; false once the block's own END_STRUCT has been read.
  bool AddLine(std::string_view line, std::int64_t number);
  bool Complete() const { return stack_.empty(); }

  const std::vector<Member>& Members() const { return members_; }
  // The tables, the block's own members, in order (the offset table first).
  const std::vector<std::int32_t>& Tables() const { return tables_; }
  std::int64_t BlockBytes() const { return blockBytes_; }
  bool BlockSizeKnown() const { return blockSizeKnown_; }
  // The first pad of each table, by position in Tables().
  const std::vector<Pad>& Pads() const { return pads_; }
  // The pads after the first, each needing a fix of its own, by position in Tables().
  const std::vector<std::vector<Pad>>& FurtherPads() const { return furtherPads_; }

  // The member named name (any letter case) inside parent (-1: the block); -1 when none.
  std::int32_t Child(std::int32_t parent, std::string_view name) const;

  // What the declaration itself holds that S7 rejects: names, empty STRUCTs, array
  // bounds, unknown types, a missing ';'. Sections are table positions, as in Member.
  std::vector<S7Finding> Findings;

  // The dotted path of a member, for messages.
  std::string Path(std::int32_t member) const;

 private:
  struct Frame {
    std::int32_t Member = -1;  // -1: the block
    std::int64_t Bits = 0;
    bool SizeKnown = true;
    std::unordered_set<std::string> Names;
  };

  void Open(std::string_view name, std::string_view type, std::string_view raw, Kind kind,
            std::int64_t low, std::int64_t high, std::int64_t line);
  void AddElementary(std::string_view name, std::string_view type, std::string_view raw,
                     std::int64_t line, bool hasValue, std::string_view value);
  void AddArray(std::string_view name, std::string_view type, std::int64_t low, std::int64_t high,
                std::string_view element, std::int64_t line);
  std::int32_t NewMember(std::string_view name, std::string_view type, std::string_view raw,
                         Kind kind, std::int64_t line);
  void Place(Member& member, bool evenStart);
  void Close();
  void CheckBounds(std::int32_t index);
  void ReportMissingSemicolon();
  void NotePad(std::int32_t top, S7Finding::Fix remedy, std::int32_t section,
               std::string_view field, std::string_view type = {}, std::int64_t bools = 0);
  void CheckName(std::int32_t index, bool entry);
  void ReportOnce(S7Finding::Rule rule, std::int32_t member, std::vector<std::string> arguments);
  void Report(S7Finding::Rule rule, std::int32_t member, std::vector<std::string> arguments,
              S7Finding::Fix remedy = S7Finding::Fix::kNone,
              std::vector<std::string> remedyArguments = {});

  const std::string& SectionName(std::int32_t section, std::int32_t member) const;

  std::vector<Section> sections_;
  std::vector<Member> members_;
  std::vector<Frame> stack_;
  std::vector<std::int32_t> tables_;
  std::vector<Pad> pads_;
  std::vector<std::vector<Pad>> furtherPads_;
  std::unordered_map<std::string, std::int32_t> children_;
  std::unordered_map<std::string, std::size_t> nameFindings_;
  std::int64_t blockBytes_ = 0;
  bool blockSizeKnown_ = true;
  std::size_t nameMax_ = 24;
  S7Finding::Rule longName_ = S7Finding::Rule::kLongName;
};

}  // namespace korvane
