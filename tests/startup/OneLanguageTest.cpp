// Every text a run shows comes from the catalogue, in the language in force: the system's
// until the configuration is loaded, then the configuration's. A text built outside the
// catalogue, or in the other language, fails here whichever run shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "language/LangRessource.h"
#include "support/CatalogueMatch.h"
#include "support/EntrySequence.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"
#ifndef _WIN32
#include "support/ScopedEnvironment.h"
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(OneLanguage, EveryCatalogueTextHasBothLanguagesAndTheSameArguments) {
  // The numbers that the catalogue has always held in English only and that nothing shows.
  const std::vector<std::int32_t> englishOnly = {1100, 1110, 10101, 10102};
  for (const std::int32_t number : LangRessource::Numbers()) {
    const char* german = LangRessource::TextIn('D', number);
    const char* english = LangRessource::TextIn('E', number);
    ASSERT_NE(english, nullptr) << number;
    if (german == nullptr) {
      EXPECT_NE(std::find(englishOnly.begin(), englishOnly.end(), number), englishOnly.end())
          << number;
      continue;
    }
    for (char n = '1'; n <= '9'; ++n) {
      const std::string argument = std::string("%") + n;
      EXPECT_EQ(std::string(german).find(argument) == std::string::npos,
                std::string(english).find(argument) == std::string::npos)
          << number << " " << argument;
    }
    // English texts hold no German letters.
    for (const char c : std::string(english))
      EXPECT_TRUE(std::string("\xE4\xF6\xFC\xC4\xD6\xDC\xDF").find(c) == std::string::npos)
          << number << ": " << english;
    // Both languages render, and each is found as its own language's text only where it
    // differs from the other's.
    EXPECT_TRUE(test::IsCatalogueText(german, 'D') || std::string(german).find('%') == 0) << number;
    EXPECT_TRUE(test::IsCatalogueText(english, 'E') || std::string(english).find('%') == 0)
        << number;
  }
}

#ifndef _WIN32  // the settings file; Windows keeps them in the registry
struct FailingRun {
  const char* Name;
  // {dir} stands for the run's folder.
  std::vector<std::string> Arguments;
  // The configuration's text, or empty for the example's.
  std::string Configuration;
  // Shown before the configuration is loaded: in the system's language whatever it names.
  bool BeforeLoading;
};

std::string Expand(std::string text, const std::string& dir) {
  const std::string mark = "{dir}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
    text.replace(at, mark.size(), dir);
  return text;
}

class OneLanguageRun : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    settingsHome_.emplace("XDG_CONFIG_HOME", (dir_.Path() / "settings").string());
    // The system speaks the other language than the configuration names: each text shows
    // which of the two it follows.
    systemLanguage_.emplace("LC_ALL", GetParam() == 'D' ? "C.UTF-8" : "de_DE.UTF-8");
    example_ = test::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "examples/config.ini");
  }

  // The example's configuration in the language of the parameter, with a change.
  std::string Configuration(const std::string& from, const std::string& to) const {
    std::string text = example_;
    text.insert(text.find('\n', text.find("[Options]")) + 1,
                GetParam() == 'D' ? "LANGUAGE=DEUTSCH\r\n" : "LANGUAGE=ENGLISH\r\n");
    if (!from.empty())
      text.replace(text.find(from), from.size(), to);
    return text;
  }

  // Runs the entry sequence and returns the texts shown that are not the catalogue's in
  // the language expected.
  std::vector<std::string> Strangers(const FailingRun& run, std::size_t& shown) {
    const std::string dir = dir_.Path().string();
    test::WriteFile(dir_.Path() / "config.ini", run.Configuration);
    std::vector<std::string> arguments;
    bool named = false;
    for (const std::string& argument : run.Arguments) {
      // No configuration named: the search, which finds none.
      if (argument == "{search}") {
        named = true;
        continue;
      }
      arguments.push_back(Expand(argument, dir));
      named = named || argument.rfind("/CONFIG=", 0) == 0;
    }
    if (!named)
      arguments.push_back("/CONFIG=" + dir + "/config.ini");
    test::RecordingDialogs dialogs;
    test::RunEntrySequence(arguments, dialogs);
    const char language = run.BeforeLoading ? (GetParam() == 'D' ? 'E' : 'D') : GetParam();
    std::vector<std::string> strangers;
    for (const auto& text : dialogs.shown) {
      if (!test::IsCatalogueText(text.Marked, language))
        strangers.push_back(text.Kind + ": " + text.Text);
    }
    for (const FileDialogOptions& options : dialogs.fileDialogs) {
      for (const std::string& text : {options.Title, options.Filter}) {
        if (!test::IsCatalogueText(text, language))
          strangers.push_back("file dialog: " + text);
      }
    }
    shown = dialogs.shown.size();
    return strangers;
  }

  test::TempDir dir_;
  std::optional<test::ScopedEnvironment> settingsHome_;
  std::optional<test::ScopedEnvironment> systemLanguage_;
  std::string example_;
};

TEST_P(OneLanguageRun, EveryFailingRunSpeaksTheLanguageInForce) {
  const std::string out = "/O={dir}/out.awl";
  fs::create_directory(dir_.Path() / "folder.csv");
  fs::create_directory(dir_.Path() / "folder");
  test::WriteFile(dir_.Path() / "cams.csv", "ANGLEANGLECAM,1,1,10,20\n");
  const FailingRun runs[] = {
      {"config key without a file", {"/CONFIG=", out}, Configuration("", ""), true},
      {"config file missing", {"/CONFIG={dir}/absent.ini", out}, Configuration("", ""), true},
      {"config file a folder", {"/CONFIG={dir}/folder", out}, Configuration("", ""), true},
      {"config file no regular file", {"/CONFIG=/dev/null", out}, Configuration("", ""), true},
      {"nothing found, dialog cancelled", {out, "{search}"}, Configuration("", ""), true},
      {"incompatible version", {out}, Configuration("Version=", "Version=0"), false},
      {"type code not a number", {out}, Configuration("CamsMT=", "CamsMT=sieben;"), false},
      {"table without its section", {out}, Configuration("[Tables]", "[Tables]\r\nNone=3"), false},
      {"missing cam file", {"{dir}/missing.csv", out}, Configuration("", ""), false},
      {"cam file a folder", {"{dir}/folder.csv", out}, Configuration("", ""), false},
      {"output is the cam file",
       {"{dir}/cams.csv", "/O={dir}/cams.csv"},
       Configuration("", ""),
       false},
      {"output is the configuration", {"/O={dir}/config.ini"}, Configuration("", ""), false},
      {"output folder missing", {"/O={dir}/nodir/x.awl"}, Configuration("", ""), false},
      {"output a folder", {"/O={dir}/folder"}, Configuration("", ""), false},
      {"block too large", {"/LOGIC=99999999", out}, Configuration("", ""), false},
      {"count not a number", {"/LOGIC=abc", out}, Configuration("", ""), false},
      {"output key without a file", {"/O="}, Configuration("", ""), false},
      {"record count not a number", {"/CAMS=0x", out}, Configuration("", ""), false},
      {"S7 check findings", {"/NAME=ABCDEFGHIJ", "/STRICT", out}, Configuration("", ""), false},
  };
  for (const FailingRun& run : runs) {
    SCOPED_TRACE(run.Name);
    std::size_t shown = 0;
    EXPECT_EQ(Strangers(run, shown), std::vector<std::string>());
    EXPECT_GT(shown, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, OneLanguageRun, ::testing::Values('D', 'E'),
                         [](const ::testing::TestParamInfo<char>& param) {
                           return param.param == 'D' ? std::string("German")
                                                     : std::string("English");
                         });
#endif

}  // namespace
}  // namespace korvane
