// The help pages (and the PDF manuals printed from them) name the window's elements and
// quote its messages only in the catalogue's words: a name in <b>…</b> (a menu path as
// "File &gt; Create DB") is a catalogue text of the page's language, and a message in
// <samp>…</samp> is one with its arguments filled in. A name the window does not show
// cannot enter the manual, and a catalogue text renamed later fails here until the
// manual follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/CSVImport.h"
#include "language/LangRessource.h"
#include "platform/Cp1252.h"
#include "support/CatalogueMatch.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

std::string Unescaped(std::string text) {
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&hellip;", "\xE2\x80\xA6"},
      {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// The text of an element's content: tags gone, entities replaced, blanks and line breaks
// collapsed to single blanks.
std::string PlainText(std::string_view fragment) {
  std::string text;
  bool tag = false;
  for (const char c : fragment) {
    if (c == '<')
      tag = true;
    else if (c == '>')
      tag = false;
    else if (!tag)
      text += c;
  }
  text = Unescaped(text);
  std::string collapsed;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (collapsed.empty() || collapsed.back() == ' '))
      continue;
    collapsed += blank ? ' ' : c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ')
    collapsed.pop_back();
  return collapsed;
}

// The contents of every <tag> or <tag ...> element of the page, in page order.
std::vector<std::string> Elements(const std::string& page, const std::string& tag) {
  std::vector<std::string> found;
  const std::string close = "</" + tag + ">";
  for (std::size_t at = page.find("<" + tag); at != std::string::npos;
       at = page.find("<" + tag, at + 1)) {
    const char after = page[at + tag.size() + 1];
    if (after != '>' && after != ' ')
      continue;
    const std::size_t start = page.find('>', at) + 1;
    const std::size_t end = page.find(close, start);
    if (end == std::string::npos)
      break;
    found.push_back(PlainText(std::string_view(page).substr(start, end - start)));
  }
  return found;
}

// A catalogue text as the window shows it as a name: without its mnemonic marks ("&Datei"
// shows "Datei", "&&" one "&"), in UTF-8.
std::string AsShown(std::string_view catalogueText) {
  std::string shown;
  for (std::size_t i = 0; i < catalogueText.size(); ++i) {
    if (catalogueText[i] == '&') {
      if (i + 1 < catalogueText.size() && catalogueText[i + 1] == '&')
        shown += '&';
      ++i;
      if (i >= catalogueText.size())
        break;
    }
    shown += catalogueText[i];
  }
  return Cp1252ToUtf8(shown);
}

// Every name the catalogue can show in the language, also without a closing "…", "..."
// or ":" (a manual names "File > Open configuration" for "Open configuration…").
std::set<std::string> CatalogueNames(char langCode) {
  std::set<std::string> names;
  for (const std::int32_t number : LangRessource::Numbers()) {
    const char* text = LangRessource::TextIn(langCode, number);
    if (text == nullptr)
      continue;
    std::string name = AsShown(text);
    names.insert(name);
    for (const std::string_view end : {"\xE2\x80\xA6", "...", ":"}) {
      if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
        names.insert(name.substr(0, name.size() - end.size()));
    }
  }
  return names;
}

struct Fault {
  std::string Kind;
  std::string Text;
};

// The names in <b> (each step of a menu path) that the catalogue does not hold, and the
// messages in <samp> that are no catalogue text.
std::vector<Fault> Faults(const std::string& page, char langCode) {
  std::vector<Fault> faults;
  const std::set<std::string> names = CatalogueNames(langCode);
  for (const std::string& name : Elements(page, "b")) {
    std::size_t from = 0;
    while (true) {
      const std::size_t step = name.find(" > ", from);
      const std::string part = name.substr(from, step == std::string::npos ? step : step - from);
      if (names.count(part) == 0)
        faults.push_back({"name", part});
      if (step == std::string::npos)
        break;
      from = step + 3;
    }
  }
  for (const std::string& message : Elements(page, "samp")) {
    if (!IsCatalogueText(Utf8ToCp1252(message), langCode))
      faults.push_back({"message", message});
  }
  return faults;
}

char LanguageOf(const std::string& page) {
  return page.find("<html lang=\"de\"") != std::string::npos ? 'D' : 'E';
}

struct Case {
  const char* Html;
  char Language;
  std::vector<std::string> Wrong;  // the names and messages reported, in page order
};

// The names that once stood in the manual, and what the checker takes as right.
const Case kCases[] = {
    {"<b>File &gt; Create DB</b> (Ctrl+S)", 'E', {}},
    {"<b>Datei &gt; DB erzeugen</b>", 'D', {}},
    {"<b>File &gt; Create DC</b>", 'E', {"Create DC"}},
    {"<td><b>Datacomponent</b></td>", 'E', {"Datacomponent"}},
    {"<b>Data-Block-DC</b>: block number", 'E', {"Data-Block-DC"}},
    {"<b>Data-Block-DB</b>: Nummer", 'D', {"Data-Block-DB"}},
    {"<b>amount of cams</b>", 'E', {"amount of cams"}},
    {"<b>Number of cams</b>", 'E', {}},
    {"<b>Number of cams</b>", 'D', {"Number of cams"}},
    {"<b>Help &gt;\n Documentation (PDF)</b>", 'E', {}},
    {"<samp>The file out.awl could not be opened: denied</samp>", 'E', {}},
    {"<samp>The file could not be created</samp>", 'E', {"The file could not be created"}},
};

TEST(ManualNamesTest, TellsCatalogueNamesFromOthers) {
  for (const Case& example : kCases) {
    std::vector<std::string> wrong;
    for (const Fault& fault : Faults(example.Html, example.Language))
      wrong.push_back(fault.Text);
    EXPECT_EQ(wrong, example.Wrong) << example.Html;
  }
}

class HelpPageNames : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpPageNames, AreTheWindowsOwn) {
  const std::string page = ReadFile(fs::path(KORVANE_SOURCE_DIR) / "docs/help" / GetParam());
  ASSERT_FALSE(Elements(page, "b").empty());
  for (const Fault& fault : Faults(page, LanguageOf(page)))
    ADD_FAILURE() << GetParam() << ": the " << fault.Kind << " \"" << fault.Text
                  << "\" is no catalogue text of the page's language";
}

// The manual page quotes a message in parentheses, ("Command line: ..."); each is the
// catalogue's English text with its arguments filled in.
TEST(ManualPageMessages, AreCatalogueTexts) {
  const std::string page = ReadFile(fs::path(KORVANE_SOURCE_DIR) / "docs/man/korvane.1");
  int quoted = 0;
  for (std::size_t at = page.find("(\""); at != std::string::npos; at = page.find("(\"", at + 1)) {
    const std::size_t end = page.find("\")", at + 2);
    ASSERT_NE(end, std::string::npos);
    std::string message;
    for (std::size_t i = at + 2; i < end; ++i) {
      // troff: \- a minus, \e a backslash; a line break is a blank.
      if (page[i] == '\\' && i + 1 < end) {
        message += page[i + 1] == 'e' ? '\\' : page[i + 1];
        ++i;
      } else {
        message += page[i] == '\n' ? ' ' : page[i];
      }
    }
    ++quoted;
    EXPECT_TRUE(IsCatalogueText(Utf8ToCp1252(message), 'E'))
        << "korvane.1 quotes \"" << message << "\", which the program does not say";
  }
  EXPECT_GT(quoted, 0);
}

// The page's example cam file (<pre class="example-file" data-file="….csv">), as saved.
std::pair<std::string, std::string> ExampleCamFile(const std::string& page) {
  const std::string open = "<pre class=\"example-file\" data-file=\"";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::size_t nameStart = at + open.size();
    const std::string name = page.substr(nameStart, page.find('"', nameStart) - nameStart);
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".csv") != 0)
      continue;
    const std::size_t start = page.find('>', at) + 1;
    const std::string content = page.substr(start, page.find("</pre>", start) - start);
    return {name, Utf8ToCp1252(Unescaped(content) + "\n")};
  }
  return {};
}

// The counts the page gives for its example cam file (<data value="cams">2</data>) are the
// ones its import presets in the window's count fields.
TEST_P(HelpPageNames, ExampleCountsAreTheImports) {
  const std::string page = ReadFile(fs::path(KORVANE_SOURCE_DIR) / "docs/help" / GetParam());
  const auto [name, content] = ExampleCamFile(page);
  ASSERT_FALSE(name.empty()) << "no example cam file";
  TempDir dir;
  WriteFile(dir / name, content);
  CSVImport import;
  RecordingDialogs dialogs;
  ASSERT_TRUE(import.ReadCamFile((dir / name).string(), dialogs));
  const std::pair<const char*, std::int32_t> counts[] = {
      {"cams", import.CamCount},
      {"deadtimes", import.DeadTimeCount},
      {"logic", import.LogicCount},
      {"atcams", import.AngleTimeCamCount},
      {"diroutputs", import.LastDirectionOutput}};
  int given = 0;
  const std::string open = "<data value=\"";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::size_t keyStart = at + open.size();
    const std::string key = page.substr(keyStart, page.find('"', keyStart) - keyStart);
    const std::size_t start = page.find('>', at) + 1;
    const std::string number = page.substr(start, page.find("</data>", start) - start);
    bool known = false;
    for (const auto& [countKey, count] : counts) {
      if (key == countKey) {
        known = true;
        ++given;
        EXPECT_EQ(number, std::to_string(count)) << GetParam() << ": " << key;
      }
    }
    EXPECT_TRUE(known) << GetParam() << ": <data value=\"" << key << "\">";
  }
  EXPECT_EQ(given, 5) << GetParam() << ": every count of the example is given";
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPageNames, ::testing::Values("Korvane.html", "Korvane_E.html"),
                         [](const auto& param) {
                           return std::string(param.param) == "Korvane.html" ? "German" : "English";
                         });

}  // namespace
}  // namespace korvane::test
