#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane::test {
namespace {

using Keys = std::set<std::string>;

// A key as written in a listing: "/O=FILE" gives "/O=", "--help," gives "--help".
std::string KeyOf(std::string word) {
  const std::size_t equals = word.find('=');
  if (equals != std::string::npos)
    return word.substr(0, equals + 1);
  while (!word.empty() && (word.back() == ',' || word.back() == '"'))
    word.pop_back();
  return word;
}

bool IsKey(const std::string& word) {
  return word.rfind("--", 0) == 0 || (word.size() > 1 && word[0] == '/');
}

// The keys of the usage text: the first words of its indented lines.
Keys KeysOfUsage(const std::string& usage) {
  Keys keys;
  std::istringstream lines(usage);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("  ", 0) != 0)
      continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word && IsKey(KeyOf(word))) {
      keys.insert(KeyOf(word));
      if (word.back() != ',')
        break;
    }
  }
  return keys;
}

// The keys of the manual page: the tags of the OPTIONS section.
Keys KeysOfManualPage(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  Keys keys;
  std::istringstream lines(page);
  std::string line;
  bool options = false;
  bool tag = false;
  while (std::getline(lines, line)) {
    if (line.rfind(".SH", 0) == 0)
      options = line == ".SH OPTIONS";
    if (!options)
      continue;
    if (tag) {
      std::istringstream words(std::regex_replace(line, std::regex(R"(^\.[A-Z]+ ?)"), ""));
      std::string word;
      while (words >> word) {
        if (IsKey(KeyOf(word)))
          keys.insert(KeyOf(word));
      }
    }
    tag = line == ".TP";
  }
  return keys;
}

// The keys of a help page: the first cells of its table rows that name keys.
Keys KeysOfHelpPage(const std::string& page) {
  Keys keys;
  const std::regex firstCell(R"(<tr><td>(.*?)</td>)");
  const std::regex code(R"(<code>([^<]*)</code>)");
  for (auto row = std::sregex_iterator(page.begin(), page.end(), firstCell);
       row != std::sregex_iterator(); ++row) {
    const std::string cell = (*row)[1];
    for (auto item = std::sregex_iterator(cell.begin(), cell.end(), code);
         item != std::sregex_iterator(); ++item) {
      if (IsKey(KeyOf((*item)[1])))
        keys.insert(KeyOf((*item)[1]));
    }
  }
  return keys;
}

std::string Listed(const Keys& keys) {
  std::string text;
  for (const std::string& key : keys)
    text += key + ' ';
  return text;
}

class ManualPageTest : public ::testing::Test {
 protected:
  static Keys UsageKeys() {
    const ProcessResult result = RunProcess(KORVANE_BINARY, {"--help"});
    EXPECT_EQ(result.ExitCode, 0);
    return KeysOfUsage(result.Out);
  }
};

TEST_F(ManualPageTest, ReadsTheKeysOfEachListing) {
  EXPECT_EQ(KeysOfUsage("Keys:\n  /O=FILE   write\n  --help, /?   show\n  FILE.csv  a cam file\n"),
            (Keys{"/O=", "--help", "/?"}));
  EXPECT_EQ(KeysOfManualPage(".SH OPTIONS\n.TP\n.BI /O= FILE\nWrite /X= here.\n.TP\n"
                             ".BR \\-\\-help \", \" /?\n.SH FILES\n.TP\n.I /usr/x\n"),
            (Keys{"/O=", "--help", "/?"}));
  EXPECT_EQ(KeysOfHelpPage("<tr><td><code>/O=FILE</code></td><td>see <code>/I</code></td></tr>"
                           "<tr><td><code>--help</code>, <code>/?</code></td></tr>"
                           "<tr><td><code>ANGLEANGLECAM</code></td></tr>"),
            (Keys{"/O=", "--help", "/?"}));
}

TEST_F(ManualPageTest, ListsTheKeysOfHelp) {
  const Keys usage = UsageKeys();
  ASSERT_GE(usage.size(), 3u) << Listed(usage);
  const Keys manual = KeysOfManualPage(ReadFile(KORVANE_SOURCE_DIR "/docs/man/korvane.1"));
  EXPECT_EQ(manual, usage) << "manual page: " << Listed(manual) << "\n--help: " << Listed(usage);
}

TEST_F(ManualPageTest, HelpPagesListTheKeysOfHelp) {
  const Keys usage = UsageKeys();
  for (const char* page : {"Korvane.html", "Korvane_E.html"}) {
    const Keys listed =
        KeysOfHelpPage(ReadFile(std::string(KORVANE_SOURCE_DIR "/docs/help/") + page));
    EXPECT_EQ(listed, usage) << page << ": " << Listed(listed) << "\n--help: " << Listed(usage);
  }
}

}  // namespace
}  // namespace korvane::test
