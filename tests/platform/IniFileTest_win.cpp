#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Files.h"

namespace korvane {
namespace {

using Names = std::vector<std::string>;
using Lookup = std::pair<std::string, std::string>;

// An INI file read through the project's reader and through Windows' own profile reader
// with the buffers the configuration loader relies on (2048 bytes for a value, 16384
// for a list of names), every answer compared.
struct IniCase {
  const char* Name;
  std::string Text;
  // Look-ups beyond every section and key the file lists: other spellings, absent ones.
  std::vector<Lookup> Extra;
};

Names SplitList(const std::string& buffer, DWORD length) {
  Names names;
  std::size_t start = 0;
  while (start < length) {
    const std::size_t end = buffer.find('\0', start);
    if (end == std::string::npos || end >= length) {
      names.push_back(buffer.substr(start, length - start));
      break;
    }
    names.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

Names WindowsList(const char* section, const std::string& path) {
  std::string buffer(IniFile::kNameListBytes, '\0');
  const DWORD length = ::GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                  IniFile::kNameListBytes, path.c_str());
  return SplitList(buffer, length);
}

std::string WindowsValue(const std::string& section, const std::string& key,
                         const std::string& path) {
  std::string buffer(IniFile::kValueLimit + 1, '\0');
  const DWORD length =
      ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "<default>", buffer.data(),
                                 static_cast<DWORD>(buffer.size()), path.c_str());
  buffer.resize(length);
  return buffer;
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text.substr(0, 60)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  return text.size() > 60 ? shown + "...(" + std::to_string(text.size()) + " bytes)" : shown;
}

std::string ShownList(const Names& names) {
  std::string shown = "{";
  for (std::size_t i = 0; i < names.size() && i < 8; ++i)
    shown += (i > 0 ? ", " : "") + Shown(names[i]);
  if (names.size() > 8)
    shown += ", ... " + std::to_string(names.size()) + " names";
  return shown + "}";
}

// Every difference between the two readers, one line each.
std::vector<std::string> Differences(const IniCase& c, const test::TempDir& dir) {
  const std::string path = (dir / (std::string(c.Name) + ".ini")).string();
  test::WriteFile(path, c.Text);
  const IniFile ours = IniFile::Open(path);
  std::vector<std::string> found;
  const Names sections = WindowsList(nullptr, path);
  if (ours.SectionNames() != sections) {
    found.push_back("sections: ours " + ShownList(ours.SectionNames()) + ", Windows " +
                    ShownList(sections));
  }
  std::vector<Lookup> lookups = c.Extra;
  for (const std::string& section : sections) {
    const Names keys = WindowsList(section.c_str(), path);
    if (ours.KeyNames(section) != keys) {
      found.push_back("keys of [" + Shown(section) + "]: ours " +
                      ShownList(ours.KeyNames(section)) + ", Windows " + ShownList(keys));
    }
    for (const std::string& key : keys)
      lookups.emplace_back(section, key);
  }
  for (const auto& [section, key] : lookups) {
    const std::string mine = ours.ReadString(section, key, "<default>");
    const std::string theirs = WindowsValue(section, key, path);
    if (mine != theirs) {
      found.push_back("[" + Shown(section) + "] " + Shown(key) + ": ours \"" + Shown(mine) +
                      "\", Windows \"" + Shown(theirs) + "\"");
    }
  }
  return found;
}

std::string ManySections() {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "[Section" + std::to_string(100000 + i) + "]\r\nk=v\r\n";
  return text;
}

std::string ManyKeys() {
  std::string text = "[S]\r\n";
  for (int i = 0; i < 2000; ++i)
    text += "Key" + std::to_string(1000000 + i) + "=v\r\n";
  return text;
}

const IniCase kSameCases[] = {
    {"quotes",
     "[S]\r\na=\"quoted value\"\r\nb='single'\r\nc=\"unbalanced\r\nd=\"\"\r\ne=\"x\"y\"\r\n"
     "f= \" spaced \" \r\ng=\"\r\nh='mixed\"\r\n",
     {}},
    {"blanks",
     "[ Blanks ]\r\n  key  =  value  \r\n\tTab\t=\tv2\t\r\nempty =\r\n",
     {{"Blanks", "KEY"}, {" Blanks ", "key"}}},
    {"comments", "; top\r\n[S]\r\n;k=v\r\n  ; indented=1\r\nk1=v1 ; not a comment\r\n", {}},
    {"missing", "[S]\r\na=1\r\n", {{"X", "a"}, {"S", "zz"}, {"", "a"}}},
    {"case",
     "[Options]\r\nLanguage=DEUTSCH\r\n",
     {{"OPTIONS", "LANGUAGE"}, {"options", "language"}}},
    {"equals", "[S]\r\na=b=c\r\nWORD:=0\r\nt=WORD := 1\r\n", {}},
    {"no-equals", "[S]\r\njust a line\r\na=1\r\n", {{"S", "just a line"}}},
    {"long-value", "[S]\r\nlong=" + std::string(3000, 'v') + "\r\nafter=1\r\n", {}},
    {"long-line", "[S]\r\nk=" + std::string(70000, 'w') + "\r\nafter=1\r\n", {}},
    {"lf-only", "[S]\na=1\nb=2\n[T]\nc=3\n", {}},
    {"no-final-line-end", "[S]\r\na=last", {}},
    {"many-sections", ManySections(), {}},
    {"many-keys", ManyKeys(), {}},
    {"empty", "", {{"S", "a"}}},
    {"cr-only", "[S]\ra=1\rb=2\r[T]\rc=3\r", {}},
    {"mixed-line-ends", "[S]\r\na=1\nb=2\rc=3\r\n\r\n[T]\n\rd=4", {}},
    {"nul-byte", std::string("[S]\r\na=x\0y\r\nb=2\r\n", 18), {}},
    // A NUL ends the name or the value it stands in.
    {"nul-in-names",
     std::string("[S]\r\nTu\0rns=WO\0RD\r\nf\0=5\r\nQuiet=WORD\0:=5\r\n[U\0V]\r\nz=1\r\n", 53),
     {{"S", "Tu"}, {"S", "f"}, {"U", "z"}}},
};

// Where the project's reader differs on purpose; each line is one expected difference.
struct DeliberateCase {
  IniCase Case;
  std::vector<std::string> Differences;
};

// Names that Windows lists but the configuration cannot use: an empty key name (which
// ends Windows' zero-separated list early), a comment that Windows still finds as a key,
// a section or key repeated in another letter case (listed twice by Windows, so a table
// would get the same field twice), a key before the first section. And umlauts in names.
const DeliberateCase kDeliberateCases[] = {
    {{"empty-key", "[S]\r\n= no key\r\na=1\r\n", {}}, {"keys of [S]: ours {a}, Windows {}"}},
    {{"comment-as-key", "[S]\r\n;k=v\r\n", {{"S", ";k"}}},
     {"[S] ;k: ours \"<default>\", Windows \"v\""}},
    {{"repeated-names", "[S]\r\na=1\r\nA=2\r\n[s]\r\nb=3\r\n", {}},
     {"sections: ours {S}, Windows {S, s}", "keys of [S]: ours {a}, Windows {a, A}",
      "keys of [s]: ours {a}, Windows {a, A}"}},
    {{"key-before-sections", "a=1\r\n[S]\r\nb=2\r\n", {{"", "a"}}},
     {"[] a: ours \"<default>\", Windows \"1\""}},
    // Windows compares names without regard to the case of every letter of the code page;
    // Wine folds a-z only.
    {{"high-bytes",
      "[\xDC"
      "bergabe]\r\nGr\xF6\xDF"
      "e=Wert \xE4\r\n",
      {{"\xFC"
        "bergabe",
        "GR\xD6\xDF"
        "E"},
       {"\xDC"
        "BERGABE",
        "gr\xF6\xDF"
        "e"}}},
     {"[\\xFCbergabe] GR\\xD6\\xDFE: ours \"Wert \\xE4\", Windows \"<default>\""}},
};

TEST(IniFileWindowsTest, DeliberateDifferences) {
  test::TempDir dir;
  for (const DeliberateCase& c : kDeliberateCases) {
    const std::vector<std::string> found = Differences(c.Case, dir);
    std::string report;
    for (const std::string& line : found)
      report += "\n  " + line;
    EXPECT_EQ(found, c.Differences) << c.Case.Name << ":" << report;
  }
}

TEST(IniFileWindowsTest, ReadsAsWindowsProfileReader) {
  test::TempDir dir;
  for (const IniCase& c : kSameCases) {
    const std::vector<std::string> found = Differences(c, dir);
    std::string report;
    for (const std::string& line : found)
      report += "\n  " + line;
    EXPECT_TRUE(found.empty()) << c.Name << ":" << report;
  }
}

}  // namespace
}  // namespace korvane
