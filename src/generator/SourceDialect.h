#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The two source forms of the same block: STEP 7's STL source (.awl) and the source TIA
// Portal generates blocks from (.db, standard access). Both are written from one walk of
// the model; a dialect only says how each piece is spelled (docs/tia-portal.md).
enum class SourceForm { kStl, kTia };

class SourceDialect {
 public:
  static const SourceDialect& For(SourceForm form);

  SourceForm Form() const { return form_; }
  bool Tia() const { return form_ == SourceForm::kTia; }

  // An elementary type word as the form writes it: STL upper case, TIA its own spelling
  // (Bool, Word, DWord...). A word neither knows is written upper case.
  std::string TypeName(std::string_view typeText) const;
  // The literal prefix of a field's type: STL W#16#..., TIA 16# for BYTE, WORD and DWORD.
  // Korvane's error words for types without a literal are the same in both.
  std::string_view Prefix(std::string_view typeText) const;
  // A value text: TIA writes TRUE and FALSE as true and false.
  std::string Value(std::string value) const;

  // " : STRUCT" / " : Struct", then the line end.
  std::string_view StructOpen() const;
  // "END_STRUCT ;" / "END_STRUCT;".
  std::string_view StructClose() const;
  // "ARRAY [ 1 .. n ] OF STRUCT" / "Array[1..n] of Struct", element STRUCT or BYTE;.
  void AppendRecordArray(std::string& out, std::int64_t count, bool byteArray) const;
  // A fixed-bound array's type: "ARRAY [ a .. b ] OF T" / "Array[a..b] of T".
  void AppendFixedArray(std::string& out, std::int64_t low, std::int64_t high,
                        std::string_view elementType) const;

  // Indents: of a table's line inside the block STRUCT, one nesting step, a value line.
  std::string_view TableIndent() const;
  std::string_view Step() const;
  std::string_view ValueIndent() const;

 private:
  explicit SourceDialect(SourceForm form) : form_(form) {}
  SourceForm form_;
};

}  // namespace korvane
