/*
 * Implements HashString's packed pair buffer. Each pair is a tag byte, an optional name part and a
 * value part, where a part is a 7-bit varint length followed by its bytes. Add and Append grow the
 * owned buffer through Reserve, and Lookup and Truncate walk it from the front. Freeze moves the
 * bytes into caller storage and hands the buffer on; the next Append then copies them back into a
 * fresh owned buffer.
 */
#include "scanning/HashString.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/Text.h"

namespace korvane {

namespace {
// Gives the encoded size of a part: one length byte per started group of 7 bits, plus the bytes
// themselves. A 200-byte part takes 2 + 200 = 202 bytes.
std::size_t PartSize(std::string_view part) {
  std::size_t size = 1;
  for (std::size_t length = part.size() >> 7; length != 0; length >>= 7)
    ++size;
  return size + part.size();
}

// Names and values are mostly a few bytes long: fixed-size copies of overlapping words
// compile to plain moves, where a library call would cost more than the copy.
void CopyBytes(char* out, const char* in, std::size_t size) {
  // Two copies that may overlap cover the whole range. Size 11 copies bytes 0 to 7 and 3 to 10,
  // and size 3 copies 0 to 1 and 1 to 2; size 0 copies nothing.
  if (size >= 8 && size <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + size - 8, in + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + size - 4, in + size - 4, 4);
  } else if (size > 16) {
    std::memcpy(out, in, size);
  } else if (size >= 2) {
    std::memcpy(out, in, 2);
    std::memcpy(out + size - 2, in + size - 2, 2);
  } else if (size == 1) {
    *out = *in;
  }
}

char* WritePart(char* out, std::string_view part) {
  std::size_t length = part.size();
  // Writes the low 7 bits first, with the high bit set on every byte but the last. A length of 200
  // is written as 0xC8 0x01, which ReadPart reassembles.
  while (length >= 0x80) {
    *out++ = static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  *out++ = static_cast<char>(length);
  CopyBytes(out, part.data(), part.size());
  return out + part.size();
}

constexpr std::size_t kFirstCapacity = 64;
}  // namespace

HashString::HashString(const HashString& other) {
  *this = other;
}

HashString& HashString::operator=(const HashString& other) {
  if (this != &other) {
    // These are zeroed before Reserve, so Reserve copies none of this table's old pairs. A copy is
    // always owned, even when other is frozen.
    size_ = 0;
    pairCount_ = 0;
    Reserve(other.size_);
    if (other.size_ != 0)
      std::memcpy(owned_.get(), other.bytes_, other.size_);
    size_ = other.size_;
    pairCount_ = other.pairCount_;
  }
  return *this;
}

HashString::HashString(HashString&& other) noexcept {
  *this = std::move(other);
}

HashString& HashString::operator=(HashString&& other) noexcept {
  if (this != &other) {
    owned_ = std::move(other.owned_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    pairCount_ = std::exchange(other.pairCount_, 0);
  }
  return *this;
}

// Makes the pairs the table's own, in a buffer of at least size bytes.
void HashString::Reserve(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("HashString too long");
  // bytes_ also equals owned_ when both are null, so a new table counts as owned with capacity 0.
  // A frozen table starts again from 64, and its pairs are copied out of storage. Growth doubles,
  // so a need of 100 from 64 gives 128.
  const bool owned = bytes_ == owned_.get();
  if (owned && size <= capacity_)
    return;
  std::size_t capacity = owned ? capacity_ : 0;
  if (capacity < kFirstCapacity)
    capacity = kFirstCapacity;
  while (capacity < size)
    capacity *= 2;
  if (capacity > std::numeric_limits<std::uint32_t>::max())
    capacity = std::numeric_limits<std::uint32_t>::max();
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ != 0)
    std::memcpy(buffer.get(), bytes_, size_);
  owned_ = std::move(buffer);
  bytes_ = owned_.get();
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void HashString::Add(std::string_view name, std::string_view value) {
  if (const std::optional<Column> column = ColumnNamed(name))
    Append(static_cast<std::uint8_t>(*column), {}, value);
  else
    Append(kTextName, name, value);
}

void HashString::Append(std::uint8_t tag, std::string_view name, std::string_view value) {
  // Counts the tag byte, the name part only for a text name, and the value part. Reserve rejects
  // totals beyond the 32-bit range, so the cast to size_ below cannot wrap.
  const std::size_t size = size_ + 1 + (tag == kTextName ? PartSize(name) : 0) + PartSize(value);
  if (bytes_ != owned_.get() || size > capacity_)
    Reserve(size);
  char* out = owned_.get() + size_;
  *out++ = static_cast<char>(tag);
  if (tag == kTextName)
    out = WritePart(out, name);
  WritePart(out, value);
  size_ = static_cast<std::uint32_t>(size);
  ++pairCount_;
}

std::string_view HashString::Lookup(std::string_view name) const {
  std::size_t pos = 0;
  for (std::int32_t i = 0; i < pairCount_; ++i) {
    const std::string_view stored = ReadName(pos);
    const std::string_view value = ReadPart(pos);
    // Column tags are compared through their names, so a table built with Add(Column::kProgNo,
    // ...) is found by Lookup("PROGNO"). A stored value "nil" reads the same as a missing name.
    if (EqualsIgnoreCase(stored, name))
      return value;
  }
  return kMissing;
}

void HashString::Truncate(std::int32_t count) {
  if (count >= pairCount_)
    return;
  std::size_t pos = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    ReadName(pos);
    ReadPart(pos);
  }
  size_ = static_cast<std::uint32_t>(pos);
  // A negative count drops every pair. The buffer keeps its capacity, and a frozen table keeps
  // reading its storage.
  pairCount_ = count < 0 ? 0 : count;
}

void HashString::Freeze(char* storage, HashString& next) {
  CopyBytes(storage, bytes_, size_);
  // The buffer is passed on only to a table that has none and holds no pairs; otherwise it is
  // freed below.
  if (bytes_ == owned_.get() && next.owned_ == nullptr && next.size_ == 0) {
    next.owned_ = std::move(owned_);
    next.bytes_ = next.owned_.get();
    next.capacity_ = std::exchange(capacity_, 0);
  }
  owned_.reset();
  capacity_ = 0;
  bytes_ = storage;
}

}  // namespace korvane
