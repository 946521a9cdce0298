#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/S7Declaration.h"
#include "check/S7Literal.h"
#include "model/TableList.h"

namespace korvane {

// A data block as read back from its source by the S7 check's reader: the header, the
// declaration (members with types, bounds and S7's offsets) and every value of the BEGIN
// part by the slot it assigns. Compare and recover work on this model only.
class BlockModel {
 public:
  using Kind = S7Declaration::Kind;

  struct Member {
    std::string Name;
    std::string Type;  // upper case, blanks as written inside
    Kind MemberKind = Kind::kElementary;
    S7Literal::Type Elementary = S7Literal::Type::kUnknown;
    std::int64_t Low = 0;
    std::int64_t High = 0;
    std::int32_t Parent = -1;
    std::int32_t Top = -1;   // the table (member of the block) it belongs to
    std::int64_t Start = 0;  // S7's byte address inside its parent (one record)
    std::int64_t Line = 0;
    std::string Initial;  // the declared initial value, empty when none
  };

  // One BEGIN line: an elementary member, or an element of an array, and its literal.
  struct Value {
    std::int32_t Member = -1;
    std::int64_t Index[2] = {0, 0};
    std::uint8_t IndexCount = 0;
    std::string Text;  // the literal as written
    std::int64_t Line = 0;
  };

  // No source larger is read; Korvane writes none larger (the generator's own bounds).
  static constexpr std::uint64_t kMaxFileBytes = (std::uint64_t{5} << 30) / 4;

  // Reads a generation's lines (an entry may hold several lines joined by CR LF) or a
  // file's. The tables name the sections of the configuration the block's tables come
  // from; their counts do not matter. Throws BlockReadError naming displayName, the line
  // and the reason.
  static BlockModel Read(const std::vector<std::string>& lines, const TableList& tables,
                         const std::string& displayName);
  // The lines of a block file, CR LF or LF ended; throws BlockReadError for a file that
  // cannot be read or is larger than kMaxFileBytes.
  static std::vector<std::string> ReadFileLines(const std::string& path);

  // The value of a literal by value, whatever its spelling: B#16#0A, W#16#A and TIA's
  // 16#0A are 10, TRUE is 1, L#-5 is -5, 1.5 is 1.5. None for a text that is no literal.
  static std::optional<double> NumberOf(std::string_view literal);
  // A value as the user reads it: decimal, TRUE or FALSE, else the literal as written.
  static std::string Display(S7Literal::Type type, std::string_view literal);

  const std::string& DataBlock() const { return header_[0]; }
  const std::string& Name() const { return header_[1]; }
  const std::string& Version() const { return header_[2]; }
  const std::vector<Member>& Members() const { return members_; }
  // The block's own members (its tables), in order.
  const std::vector<std::int32_t>& Tables() const { return tables_; }
  const std::vector<Value>& Values() const { return values_; }
  // The value of a member at the indices given (none: no BEGIN line assigns it).
  const Value* Find(std::int32_t member, const std::int64_t* indices, std::size_t count) const;
  // The member named name (any letter case) inside parent (-1: the block); -1 when none.
  std::int32_t Child(std::int32_t parent, std::string_view name) const;
  // The dotted path of a member.
  std::string Path(std::int32_t member) const;
  // Every member by its dotted path, upper case.
  std::unordered_map<std::string, std::int32_t> MembersByPath() const;

 private:
  struct Key {
    std::int32_t Member;
    std::int64_t Index[2];
    bool operator==(const Key& other) const {
      return Member == other.Member && Index[0] == other.Index[0] && Index[1] == other.Index[1];
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  std::string header_[3];
  std::vector<Member> members_;
  std::vector<std::int32_t> tables_;
  std::vector<Value> values_;
  std::unordered_map<Key, std::size_t, KeyHash> at_;
  std::unordered_map<std::string, std::int32_t> children_;
};

}  // namespace korvane
