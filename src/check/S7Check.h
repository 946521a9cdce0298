#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/S7Declaration.h"
#include "check/S7Finding.h"
#include "model/TableList.h"

namespace korvane {

// Checks a data block that a generation has just built against S7's rules (S7RULES.md):
// header, names, types and literals, the layout against the offset table, the BEGIN
// part against the declaration, the block's size. Reads the lines and the tables; changes
// neither. Runs while the tables still hold the generation's counts and offsets.
class S7Check {
 public:
  // Each of the two numbers of a block's VERSION lies in 0 .. kVersionPartMax; the
  // window's version field checks the same range.
  static constexpr std::int32_t kVersionPartMax = 15;
  // The findings in line order; a finding that repeats on many lines (every record slot)
  // is one finding with the number of further lines.
  static std::vector<S7Finding> Run(const std::vector<std::string>& lines, const TableList& tables);

  // One assignment of the BEGIN part, whatever it assigns, and whether or not the
  // declaration has the member: the read-back matches lines by their path as written.
  struct Assigned {
    // One number per path without its indices, from 0 in the order first met: lines of one
    // record array member share it, so a reader of the lines matches each path once.
    std::size_t Shape = 0;
    std::string_view Key;  // that path, upper case, each index left out ("CAMS.CAM[].ON")
    const std::int64_t* Indices = nullptr;
    std::size_t IndexCount = 0;  // may exceed the indices kept (kMaxIndices)
    std::string_view Value;      // the literal as written
    std::int64_t Line = 0;
    // Where the line assigns an elementary member within its bounds: the member's index in
    // the declaration, the included table whose section declares it, its name as declared
    // and the name of the member that holds it (empty at the top); else Target is -1.
    std::int32_t Target = -1;
    std::int32_t Section = -1;
    std::string_view Member;
    std::string_view Parent;
  };
  // The same, showing each assignment to visit as it is read.
  static std::vector<S7Finding> Run(const std::vector<std::string>& lines, const TableList& tables,
                                    const std::function<void(const Assigned&)>& visit);
  // The same, also showing the declaration once it has been read (before the first BEGIN
  // line is visited, or at the end of a block whose declaration never ends).
  static std::vector<S7Finding> Run(const std::vector<std::string>& lines, const TableList& tables,
                                    const std::function<void(const Assigned&)>& visit,
                                    const std::function<void(const S7Declaration&)>& declared);

  static constexpr std::size_t kMaxIndices = 8;

  // The key of an assignment's path as Assigned gives it: upper case, each index as Korvane
  // writes one (digits, an optional minus) left out between its brackets. Reads the
  // indices, at most capacity of them; count is how many the path has.
  static std::string PathKey(std::string_view path, std::int64_t* indices, std::size_t capacity,
                             std::size_t& count);

 private:
  enum class Part { kHeader, kSeekStruct, kDeclaration, kSeekBegin, kValues, kDone };

  // Where a BEGIN line's path leads: a member that takes a value, or why none does.
  struct Resolution {
    std::int32_t Target = -1;  // the member assigned
    bool Assignable = false;   // an elementary member or an element of an elementary array
    std::int32_t Arrays[kMaxIndices] = {};
    std::size_t ArrayCount = 0;
    S7Finding::Fix Remedy = S7Finding::Fix::kNone;
    std::int32_t RemedySection = -1;
    std::string RemedyField;
    const std::string* Key = nullptr;  // the path without indices, upper case
    std::string Shape;                 // the first path seen without indices, as written
    std::vector<std::size_t> Opens;    // where its '[' stand
    std::size_t Next = kNoResolution;  // the resolution of the line that followed last
  };
  static constexpr std::size_t kNoResolution = static_cast<std::size_t>(-1);

  S7Check(const std::vector<std::string>& lines, const TableList& tables);
  static std::vector<S7Declaration::Section> Sections(const TableList& tables);
  std::vector<S7Finding> Findings();

  void Line(std::string_view line, std::int64_t number);
  void Header(std::string_view line, std::int64_t number);
  void AfterDeclaration();
  void CompareLayout();
  std::vector<std::string> PadArguments(const S7Declaration::Pad& pad, std::int32_t top) const;
  S7Finding::Fix LayoutRemedy(std::size_t table, std::vector<std::string>& arguments) const;
  // The first table up to this position in the block whose record count is negative.
  const TableData* NegativeCountUpTo(std::int32_t section) const;
  void Assignment(std::string_view line, std::size_t assign, std::int64_t number);
  const Resolution& Resolve(std::string_view path, std::int64_t* indices, std::size_t& count);
  Resolution ResolveSlowly(std::string_view path) const;
  void CheckValue(std::int32_t member, S7Literal::Type type, std::string_view value,
                  std::int64_t number, std::string_view where);
  void Add(S7Finding finding, const std::string& mergeKey);
  const std::string& Section(std::int32_t section, std::int32_t member) const;

  const std::vector<std::string>& lines_;
  std::vector<const TableData*> included_;
  S7Declaration declaration_;
  Part part_ = Part::kHeader;
  std::vector<S7Finding> findings_;
  std::unordered_map<std::string, std::size_t> merged_;
  std::vector<Resolution> resolutions_;
  std::unordered_map<std::string, std::size_t> resolutionAt_;
  std::size_t previous_ = kNoResolution;
  std::string key_;
  std::string shape_;
  const std::function<void(const Assigned&)>* visit_ = nullptr;
  const std::function<void(const S7Declaration&)>* declared_ = nullptr;
  // The block is the TIA Portal form, known from its first line; its lines are read as the
  // STL form writes the same (TiaSourceLine).
  bool tia_ = false;
  std::string tiaLine_;
  std::string tiaValue_;
};

}  // namespace korvane
