#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "scanning/Column.h"

namespace korvane {

// Column name -> value text of one imported row: an ordered list of pairs searched from
// the front, names compared after a-z upper-casing. The same name may occur twice; the
// first pair wins. Pairs are packed into one buffer, a column of cam rows stored as its
// number, so a row costs a few dozen bytes.
class HashString {
 public:
  static constexpr std::string_view kMissing = "nil";

  HashString() = default;
  HashString(const HashString& other);
  HashString& operator=(const HashString& other);
  HashString(HashString&& other) noexcept;
  HashString& operator=(HashString&& other) noexcept;
  ~HashString() = default;

  // Throws std::length_error beyond 4 GiB of pairs.
  void Add(std::string_view name, std::string_view value);
  // Inline for a value of fewer than 128 bytes that fits, as nearly every cell.
  void Add(Column column, std::string_view value) {
    if (value.size() < 0x80 && bytes_ == owned_.get() && size_ + 2 + value.size() <= capacity_) {
      char* out = owned_.get() + size_;
      out[0] = static_cast<char>(column);
      out[1] = static_cast<char>(value.size());
      for (std::size_t i = 0; i < value.size(); ++i)
        out[2 + i] = value[i];
      size_ += static_cast<std::uint32_t>(2 + value.size());
      ++pairCount_;
      return;
    }
    Append(static_cast<std::uint8_t>(column), {}, value);
  }
  // The value of the first pair of that name, or "nil".
  std::string_view Lookup(std::string_view name) const;

  std::int32_t PairCount() const { return pairCount_; }

  // True when the table holds exactly these pairs, in this order, each of a column (Id)
  // and its value (Value): one walk over the packed bytes, no name compared as text.
  template <typename Pair>
  bool HoldsExactly(const Pair* pairs, std::size_t count) const {
    if (static_cast<std::size_t>(pairCount_) != count)
      return false;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (static_cast<std::uint8_t>(bytes_[pos++]) != static_cast<std::uint8_t>(pairs[k].Id))
        return false;
      const std::string_view stored = ReadPart(pos);
      const std::string_view value = pairs[k].Value;
      if (stored.size() != value.size())
        return false;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (stored[i] != value[i])
          return false;
      }
    }
    return true;
  }
  // Drops the pairs from position count on.
  void Truncate(std::int32_t count);

  template <typename Visit>
  void ForEach(Visit visit) const {
    std::size_t pos = 0;
    for (std::int32_t i = 0; i < pairCount_; ++i) {
      const std::string_view name = ReadName(pos);
      const std::string_view value = ReadPart(pos);
      visit(name, value);
    }
  }

  // A finished table may move its packed pairs (ByteSize bytes) to storage that outlives
  // it and hand its buffer on to next, an empty table, so that a list of many rows costs
  // no allocation per row. Adding to a frozen table copies its pairs back first.
  std::size_t ByteSize() const { return size_; }
  void Freeze(char* storage, HashString& next);

 private:
  // Inline, as every record is walked pair by pair when it is checked and written.
  std::string_view ReadPart(std::size_t& pos) const {
    std::size_t length = 0;
    int shift = 0;
    for (;;) {
      const auto byte = static_cast<unsigned char>(bytes_[pos++]);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0)
        break;
      shift += 7;
    }
    const std::string_view part(bytes_ + pos, length);
    pos += length;
    return part;
  }
  std::string_view ReadName(std::size_t& pos) const {
    const auto tag = static_cast<std::uint8_t>(bytes_[pos++]);
    return tag == kTextName ? ReadPart(pos) : kColumnNames[tag];
  }
  void Append(std::uint8_t tag, std::string_view name, std::string_view value);
  void Reserve(std::size_t size);

  // A name is a column's number, or kTextName and a part; a value is a part. Each part is
  // stored as its length (a varint) followed by its bytes. bytes_ is what is read: the
  // owned buffer or frozen storage.
  static constexpr std::uint8_t kTextName = 0xFF;
  static_assert(kColumnCount < kTextName);
  std::unique_ptr<char[]> owned_;
  const char* bytes_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // of owned_
  std::int32_t pairCount_ = 0;
};

}  // namespace korvane
