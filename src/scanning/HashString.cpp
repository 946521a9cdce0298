#include "scanning/HashString.h"

#include "platform/Text.h"

namespace korvane {

namespace {
void AppendPart(std::string& data, std::string_view part) {
  std::size_t length = part.size();
  do {
    auto byte = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    if (length != 0)
      byte |= 0x80;
    data.push_back(static_cast<char>(byte));
  } while (length != 0);
  data.append(part);
}
}  // namespace

std::string_view HashString::ReadPart(std::size_t& pos) const {
  std::size_t length = 0;
  int shift = 0;
  for (;;) {
    const auto byte = static_cast<unsigned char>(data_[pos++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0)
      break;
    shift += 7;
  }
  const std::string_view part(data_.data() + pos, length);
  pos += length;
  return part;
}

void HashString::Add(std::string_view name, std::string_view value) {
  AppendPart(data_, name);
  AppendPart(data_, value);
  ++pairCount_;
}

std::string_view HashString::Lookup(std::string_view name) const {
  std::size_t pos = 0;
  for (std::int32_t i = 0; i < pairCount_; ++i) {
    const std::string_view stored = ReadPart(pos);
    const std::string_view value = ReadPart(pos);
    if (EqualsIgnoreCase(stored, name))
      return value;
  }
  return kMissing;
}

void HashString::Truncate(std::int32_t count) {
  if (count >= pairCount_)
    return;
  if (count <= 0) {
    data_.clear();
    pairCount_ = 0;
    return;
  }
  std::size_t pos = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    ReadPart(pos);
    ReadPart(pos);
  }
  data_.resize(pos);
  pairCount_ = count;
}

}  // namespace korvane
