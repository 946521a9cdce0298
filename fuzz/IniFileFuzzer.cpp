// The INI reader on arbitrary file contents: every section, key and value it lists can
// be read back, within the limits of the profile-file functions; every line of the text
// is in exactly one line class, and a text without faults has each key=value line read.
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

// Lines as the profile reader ends them: CR LF, a lone CR and a lone LF each end one, and
// text after the last line end is one more.
std::int64_t CountLines(std::string_view text) {
  std::int64_t lines = 0;
  std::size_t i = 0;
  bool open = false;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++lines;
      open = false;
      i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2u : 1u;
      continue;
    }
    open = true;
    ++i;
  }
  return lines + (open ? 1 : 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = korvane::fuzz::AsText(data, size);
  const IniFile ini = IniFile::FromText(text);
  const std::vector<std::string> sections = ini.SectionNames();
  Check(ListBytes(sections) <= IniFile::kNameListBytes, "section list within its buffer");
  std::size_t keys = 0;
  for (const std::string& section : sections) {
    const std::vector<std::string> names = ini.KeyNames(section);
    Check(ListBytes(names) <= IniFile::kNameListBytes, "key list within its buffer");
    for (const std::string& key : names) {
      const std::string value = ini.ReadString(section, key, "\x01");
      Check(value.size() <= IniFile::kValueLimit, "value within its buffer");
    }
  }
  for (std::size_t i = 0; i < ini.SectionCount(); ++i)
    keys += ini.KeyCount(ini.SectionNameAt(i));
  Check(ini.ReadString("\x01", "\x01", "default") == "default", "missing section gives default");

  // The line account.
  using Class = IniFile::LineClass;
  Check(ini.Lines() == CountLines(text), "the lines are the reader's lines");
  std::int64_t total = 0;
  std::int64_t faults = 0;
  for (std::size_t k = 0; k < IniFile::kLineClasses; ++k) {
    const auto lineClass = static_cast<Class>(k);
    total += ini.LineCount(lineClass);
    faults += IniFile::IsFault(lineClass) ? ini.LineCount(lineClass) : 0;
  }
  Check(total == ini.Lines(), "every line in exactly one class");
  Check(faults == static_cast<std::int64_t>(ini.Faults().size()), "every fault line is listed");
  std::int64_t previous = 0;
  for (const IniFile::LineFault& fault : ini.Faults()) {
    Check(IniFile::IsFault(fault.Class), "a listed fault is of a fault class");
    Check(fault.Line > previous && fault.Line <= ini.Lines(), "faults in line order");
    Check(fault.FirstLine < fault.Line, "a repeat names an earlier line");
    previous = fault.Line;
  }
  if (ini.Faults().empty()) {
    // Nothing dropped: each header a section, each key=value line a key of it.
    Check(ini.SectionCount() == static_cast<std::size_t>(ini.LineCount(Class::kSection)),
          "every header read");
    Check(keys == static_cast<std::size_t>(ini.LineCount(Class::kKey)), "every key line read");
    Check(ini.LineCount(Class::kInRepeatedSection) == 0, "no repeated section");
  }
  return 0;
}
