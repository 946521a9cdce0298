// The one language rule through the real program: before a configuration names a
// language, the system's (LC_ALL, LC_MESSAGES, LANG); a configuration without LANGUAGE=
// follows the system; the user's choice remembered in the settings wins over both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

const std::string kExample = std::string(KORVANE_SOURCE_DIR) + "/examples/config.ini";

class LanguageRunTest : public ::testing::Test {
 protected:
  // locale: the value of LANG, with LC_ALL and LC_MESSAGES unset; remembered: the
  // user's choice in the settings, if any.
  ProcessResult Run(const std::vector<std::string>& arguments, const char* locale,
                    const char* remembered = nullptr) {
    test::ProcessOptions options = test::IsolatedRun(dir_.Path());
    options.Environment["LC_MESSAGES"] = std::nullopt;
    options.Environment["LANG"] = locale;
    fs::remove_all(dir_ / "config");
    if (remembered != nullptr) {
      fs::create_directories(dir_ / "config/korvane");
      test::WriteFile(dir_ / "config/korvane/settings.ini",
                      std::string("[Korvane]\nSprache=") + remembered + "\n");
    }
    return test::RunProcess(KORVANE_BINARY, arguments, options);
  }
  std::string Config(const char* language) {
    std::string text = test::ReadFile(kExample);
    if (language != nullptr) {
      text.insert(text.find('\n', text.find("[Options]")) + 1,
                  std::string("LANGUAGE=") + language + "\r\n");
    }
    const fs::path path = dir_ / (std::string(language != nullptr ? language : "none") + ".ini");
    test::WriteFile(path, text);
    return "/CONFIG=" + path.string();
  }

  test::TempDir dir_;
};

// The keys of a usage text: the first word of each line indented by two blanks.
std::set<std::string> UsageKeys(const std::string& usage) {
  std::set<std::string> keys;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ')
      keys.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  return keys;
}

TEST_F(LanguageRunTest, HelpHasBothLanguagesWithTheSameKeys) {
  const ProcessResult german = Run({"--help"}, "de_DE.UTF-8");
  const ProcessResult english = Run({"--help"}, "en_GB.UTF-8");
  EXPECT_EQ(german.ExitCode, 0);
  EXPECT_EQ(english.ExitCode, 0);
  EXPECT_EQ(german.Out.rfind("Aufruf: korvane", 0), 0u) << german.Out;
  EXPECT_EQ(english.Out.rfind("Usage: korvane", 0), 0u) << english.Out;
  EXPECT_GE(UsageKeys(english.Out).size(), 15u);
  EXPECT_EQ(UsageKeys(german.Out), UsageKeys(english.Out));
  // The German text fits a console of 80 columns.
  std::istringstream lines(german.Out);
  for (std::string line; std::getline(lines, line);) {
    const auto continuation = std::count_if(line.begin(), line.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    });
    EXPECT_LE(line.size() - static_cast<std::size_t>(continuation), 79u) << line;
  }
}

TEST_F(LanguageRunTest, WithoutAConfigurationTheSystemsLanguage) {
  // The window road without a display, and a configuration that cannot be found.
  EXPECT_EQ(Run({}, "de_CH.UTF-8").Err.rfind("F\xC3\xBCr das Fenster ist keine Anzeige", 0), 0u);
  EXPECT_EQ(Run({}, "C.UTF-8").Err.rfind("No display is available", 0), 0u);
  const std::string absent = "/CONFIG=" + (dir_ / "absent.ini").string();
  EXPECT_EQ(Run({absent, "/O=x.awl"}, "de_DE.UTF-8").Err.rfind("Die Konfigurationsdatei", 0), 0u);
  EXPECT_EQ(Run({absent, "/O=x.awl"}, "fr_FR.UTF-8").Err.rfind("Configuration file", 0), 0u);
  // The remembered choice holds before a configuration, too.
  EXPECT_EQ(Run({}, "C.UTF-8", "DEUTSCH").Err.rfind("F\xC3\xBCr das Fenster", 0), 0u);
}

TEST_F(LanguageRunTest, TheRememberedChoiceWinsOverLanguageInTheBatchRun) {
  struct Case {
    const char* name;
    const char* system;
    const char* configuration;  // LANGUAGE=, or nullptr for none (the example)
    const char* remembered;
    bool german;
  };
  const Case cases[] = {
      {"no LANGUAGE, German system", "de_DE.UTF-8", nullptr, nullptr, true},
      {"no LANGUAGE, English system", "en_US.UTF-8", nullptr, nullptr, false},
      {"LANGUAGE over the system", "en_US.UTF-8", "DEUTSCH", nullptr, true},
      {"the choice over LANGUAGE", "de_DE.UTF-8", "DEUTSCH", "ENGLISH", false},
      {"the choice over LANGUAGE, German", "en_US.UTF-8", "ENGLISH", "DEUTSCH", true},
  };
  for (const Case& c : cases) {
    const ProcessResult result =
        Run({Config(c.configuration), "/LOGIC=abc", "/O=x.awl"}, c.system, c.remembered);
    EXPECT_EQ(result.ExitCode, 2) << c.name;
    EXPECT_EQ(result.Err.rfind(c.german ? "Kommandozeile" : "Command line", 0), 0u)
        << c.name << ": " << result.Err;
  }
}

}  // namespace
}  // namespace korvane
