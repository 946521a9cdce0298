// The INI reader on arbitrary file contents: every section, key and value it lists can
// be read back, within the limits of the profile-file functions.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "platform/IniFile.h"

namespace {
using korvane::IniFile;
using korvane::fuzz::Check;

std::size_t ListBytes(const std::vector<std::string>& names) {
  std::size_t bytes = 1;
  for (const std::string& name : names)
    bytes += name.size() + 1;
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const IniFile ini = IniFile::FromText(korvane::fuzz::AsText(data, size));
  const std::vector<std::string> sections = ini.SectionNames();
  Check(ListBytes(sections) <= IniFile::kNameListBytes, "section list within its buffer");
  for (const std::string& section : sections) {
    const std::vector<std::string> keys = ini.KeyNames(section);
    Check(ListBytes(keys) <= IniFile::kNameListBytes, "key list within its buffer");
    for (const std::string& key : keys) {
      const std::string value = ini.ReadString(section, key, "\x01");
      Check(value.size() <= IniFile::kValueLimit, "value within its buffer");
    }
  }
  Check(ini.ReadString("\x01", "\x01", "default") == "default", "missing section gives default");
  return 0;
}
