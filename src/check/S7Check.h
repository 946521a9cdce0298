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

  // One BEGIN line that assigns an elementary member or an element of an elementary array.
  struct Assigned {
    std::int32_t Section = -1;  // the included table whose section declares the member
    std::string_view Member;    // its name as declared
    std::string_view Parent;    // the name of the member that holds it; empty at the top
    const std::int64_t* Indices = nullptr;
    std::size_t IndexCount = 0;
    std::string_view Value;  // the literal as written
    std::int64_t Line = 0;
  };
  // The same, showing each such line to visit as it is read.
  static std::vector<S7Finding> Run(const std::vector<std::string>& lines, const TableList& tables,
                                    const std::function<void(const Assigned&)>& visit);

 private:
  static constexpr std::size_t kMaxIndices = 8;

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
};

}  // namespace korvane
