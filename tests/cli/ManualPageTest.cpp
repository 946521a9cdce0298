/*
 * Checks that the keys listed by the program's --help text, by the OPTIONS section of the manual
 * page and by the key tables of both HTML help pages form the same set. Each listing has its own
 * reader, and every reader normalises words with KeyOf and filters them with IsKey. The readers
 * collect into a sorted set, so the listings compare regardless of order. A further test runs
 * --help under a German and a C locale and requires every line to fit in 79 columns.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane::test {
namespace {

using Keys = std::set<std::string>;

// A key as written in a listing: "/O=FILE" gives "/O=", "--help," gives "--help".
std::string KeyOf(std::string word) {
  // A key that takes a value keeps its "=" and drops the placeholder after it. Otherwise trailing
  // commas and quotes are removed, as left by "--help," or by the manual page's quoted separator,
  // so a word like "," ends up empty.
  const std::size_t equals = word.find('=');
  if (equals != std::string::npos)
    return word.substr(0, equals + 1);
  while (!word.empty() && (word.back() == ',' || word.back() == '"'))
    word.pop_back();
  return word;
}

bool IsKey(const std::string& word) {
  // A word is a key if it starts with "--", or if it starts with '/' and has more than one
  // character, so a lone "/" is not a key.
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
    // Reading stops at the first word that is not a key, and a key ending in ',' announces
    // another. So "  --help, /?   show" gives "--help" and "/?", while "  FILE.csv  a cam file"
    // gives nothing.
    while (words >> word && IsKey(KeyOf(word))) {
      keys.insert(KeyOf(word));
      if (word.back() != ',')
        break;
    }
  }
  return keys;
}

// The keys of the manual page: the tags of the OPTIONS section.
Keys KeysOfManualPage(const std::string& page) {
  Keys keys;
  std::istringstream lines(page);
  std::string line;
  bool options = false;
  bool tag = false;
  while (std::getline(lines, line)) {
    // Every .SH line resets the state, so only lines between ".SH OPTIONS" and the next section
    // are read; otherwise a path such as /usr/x under FILES would count as a key.
    if (line.rfind(".SH", 0) == 0)
      options = line == ".SH OPTIONS";
    if (!options)
      continue;
    // Only the line right after a .TP is its tag, so running text such as "Write /X= here." is not
    // collected.
    if (tag) {
      std::string text;
      for (std::size_t i = 0; i < line.size(); ++i) {
        // The roff escape "\-" is reduced to a plain '-': "\-\-help" becomes "--help".
        if (line.compare(i, 2, "\\-") == 0)
          ++i;
        text += line[i];
      }
      // Without the macro that starts the line.
      if (!text.empty() && text[0] == '.')
        text.erase(0, text.find(' ') == std::string::npos ? text.size() : text.find(' '));
      std::istringstream words(text);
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

// The texts of the <code> elements between begin and end.
std::vector<std::string> CodesIn(const std::string& text, std::size_t begin, std::size_t end) {
  std::vector<std::string> codes;
  const std::string open = "<code>";
  const std::string close = "</code>";
  // The loop ends once the next <code> lies at or beyond end, and that includes when none is left
  // and find returns npos. A code element that closes after end is dropped too.
  for (std::size_t at = text.find(open, begin); at < end; at = text.find(open, at)) {
    at += open.size();
    const std::size_t stop = text.find(close, at);
    if (stop == std::string::npos || stop > end)
      break;
    codes.push_back(text.substr(at, stop - at));
  }
  return codes;
}

// The keys of a help page: the first cells of its table rows that name keys.
Keys KeysOfHelpPage(const std::string& page) {
  Keys keys;
  const std::string row = "<tr><td>";
  for (std::size_t at = page.find(row); at != std::string::npos; at = page.find(row, at)) {
    at += row.size();
    // Only the first cell counts, up to its "</td>". In the sample row, the "/I" inside the second
    // cell's "see <code>/I</code>" is ignored.
    const std::size_t end = page.find("</td>", at);
    for (const std::string& code : CodesIn(page, at, end)) {
      if (IsKey(KeyOf(code)))
        keys.insert(KeyOf(code));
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
    // The binary runs with the test's own environment, not an isolated one.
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

// A console is 80 columns wide, and a line of exactly 80 wraps in some: --help keeps to 79,
// in either language of the system.
TEST_F(ManualPageTest, HelpFitsAConsoleInEitherLanguage) {
  constexpr std::size_t kColumns = 79;
  // The aggregate sets the working directory first (empty, meaning the current one), then the
  // environment changes; an empty optional removes the variable.
  const ProcessOptions german{{},
                              {{"LC_ALL", "de_DE.UTF-8"},
                               {"LC_MESSAGES", "de_DE.UTF-8"},
                               {"LANG", "de_DE.UTF-8"},
                               {"LANGUAGE", "de_DE:de"}}};
  const ProcessOptions english{{},
                               {{"LC_ALL", "C.UTF-8"},
                                {"LC_MESSAGES", std::nullopt},
                                {"LANG", std::nullopt},
                                {"LANGUAGE", std::nullopt}}};
  for (const ProcessOptions& options : {german, english}) {
    const ProcessResult result = RunProcess(KORVANE_BINARY, {"--help"}, options);
    EXPECT_EQ(result.ExitCode, 0);
    std::istringstream lines(result.Out);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      // Without this, a trailing carriage return would count as a column.
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      // Columns are characters: UTF-8 continuation bytes take none.
      std::size_t columns = 0;
      // A byte of the form 10xxxxxx continues a UTF-8 character, so "für" takes 4 bytes but only 3
      // columns.
      for (const char byte : line)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_LE(columns, kColumns)
          << options.Environment.at("LC_ALL").value_or("") << ", line " << number << ": " << line;
    }
    // Requiring more than 10 lines keeps a run that printed little or nothing from passing
    // trivially.
    EXPECT_GT(number, 10);
  }
}

}  // namespace
}  // namespace korvane::test
