#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Column name -> value text of one imported row: an ordered list of pairs searched from
// the front, names compared after a-z upper-casing. The same name may occur twice; the
// first pair wins. Pairs are packed into one buffer, so a row costs a few dozen bytes.
class HashString {
 public:
  static constexpr std::string_view kMissing = "nil";

  void Add(std::string_view name, std::string_view value);
  // The value of the first pair of that name, or "nil".
  std::string_view Lookup(std::string_view name) const;

  std::int32_t PairCount() const { return pairCount_; }
  // Drops the pairs from position count on.
  void Truncate(std::int32_t count);

  template <typename Visit>
  void ForEach(Visit visit) const {
    std::size_t pos = 0;
    for (std::int32_t i = 0; i < pairCount_; ++i) {
      const std::string_view name = ReadPart(pos);
      const std::string_view value = ReadPart(pos);
      visit(name, value);
    }
  }

 private:
  std::string_view ReadPart(std::size_t& pos) const;

  // Each part is stored as its length (a varint) followed by its bytes.
  std::string data_;
  std::int32_t pairCount_ = 0;
};

}  // namespace korvane
