#include "startup/VeskStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/EntrySequence.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"
#ifndef _WIN32
#include "support/ScopedEnvironment.h"
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;
#ifndef _WIN32
const std::string kExampleConfig = std::string(KORVANE_SOURCE_DIR) + "/examples/config.ini";

#endif

#ifndef _WIN32  // the settings file; Windows keeps them in the registry (SettingsStoreTest_win)
// Runs the entry sequence with recording dialogs and a settings folder of its own. The
// test program's folder holds no config.ini, so the search goes to the settings.
class VeskStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "config.ini"));
    settingsHome_.emplace("XDG_CONFIG_HOME", (dir_ / "settings").string());
    // A German system: texts before a configuration names a language follow it.
    systemLanguage_.emplace("LC_ALL", "de_DE.UTF-8");
  }
  void TearDown() override {
    systemLanguage_.reset();
    settingsHome_.reset();
  }

  int Run(std::vector<std::string> arguments) {
    arguments.push_back("/O=" + (dir_ / "out.awl").string());
    return test::RunEntrySequence(arguments, dialogs_);
  }
  std::string SettingsFile() const { return (dir_ / "settings/korvane/settings.ini").string(); }
  void StoreSetting(const std::string& path) {
    fs::create_directories(dir_ / "settings/korvane");
    test::WriteFile(SettingsFile(), "[Korvane]\nKonfigurationsdatei=" + path + "\n");
  }

  test::TempDir dir_;
  test::RecordingDialogs dialogs_;
  std::optional<test::ScopedEnvironment> settingsHome_;
  std::optional<test::ScopedEnvironment> systemLanguage_;
};

TEST_F(VeskStartupTest, OpenDialogChoiceIsUsedAndRemembered) {
  dialogs_.fileAnswers.push_back(kExampleConfig);
  EXPECT_EQ(Run({}), kExitSuccess);
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  const FileDialogOptions& options = dialogs_.fileDialogs[0];
  // German: the system's language, as no configuration has named one yet.
  EXPECT_EQ(options.Title,
            "Konfigurationsdatei \xF6"
            "ffnen");
  EXPECT_EQ(options.Filter, "Konfigurationsdateien (*.ini)|*.ini");
  EXPECT_EQ(options.DefaultExtension, "ini");
  EXPECT_EQ(options.FileName, "config.ini");
  EXPECT_EQ(test::ReadFile(SettingsFile()),
            "[Korvane]\nKonfigurationsdatei=" + kExampleConfig + "\n");
  EXPECT_TRUE(fs::exists(dir_ / "out.awl"));
}

TEST_F(VeskStartupTest, CancelledDialogEndsWithoutLoading) {
  EXPECT_EQ(Run({}), kExitNotLoaded);
  // The message names every place looked at.
  const std::string beside =
      (fs::read_symlink("/proc/self/exe").parent_path() / "config.ini").string();
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[1].Kind, "error");
  EXPECT_EQ(dialogs_.shown[1].Text.rfind(
                "Die Konfigurationsdatei wurde nicht geladen. Gesucht "
                "wurde: \"" +
                    beside + "\", \"" + (dir_ / "settings/korvane/config.ini").string() + "\", \"",
                0),
            0u)
      << dialogs_.shown[1].Text;
  EXPECT_FALSE(fs::exists(SettingsFile()));
  EXPECT_FALSE(fs::exists(dir_ / "out.awl"));
}

TEST_F(VeskStartupTest, AMissingChoiceAsksOnceMoreThenGoesOnWithTheSecondName) {
  const std::string first = (dir_ / "nope1.ini").string();
  const std::string second = (dir_ / "nope2.ini").string();
  dialogs_.fileAnswers = {first, second};
  EXPECT_EQ(Run({}), kExitNotLoaded);
  EXPECT_EQ(dialogs_.fileDialogs.size(), 2u);
  // The second name is loaded as it is: a missing file reads as empty, which is one
  // message in one language.
  ASSERT_EQ(dialogs_.shown.size(), 3u);
  EXPECT_EQ(dialogs_.shown[2].Text,
            second +
                " enth\xE4lt keine Konfiguration: die Datei hat weder den Abschnitt [Options] noch "
                "[Tables].\r\nDie Konfiguration wurde nicht geladen.");
  EXPECT_NE(test::ReadFile(SettingsFile()).find("Konfigurationsdatei=" + second),
            std::string::npos);
}

TEST_F(VeskStartupTest, StoredExistingFileNeedsNoDialogAndIsNotRewritten) {
  StoreSetting(kExampleConfig);
  const auto before = fs::last_write_time(SettingsFile());
  EXPECT_EQ(Run({}), kExitSuccess);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(fs::last_write_time(SettingsFile()), before);
}

TEST_F(VeskStartupTest, StoredMissingFileOpensTheDialog) {
  StoreSetting((dir_ / "moved.ini").string());
  dialogs_.fileAnswers.push_back(kExampleConfig);
  EXPECT_EQ(Run({}), kExitSuccess);
  EXPECT_EQ(dialogs_.fileDialogs.size(), 1u);
}

TEST_F(VeskStartupTest, SettingsWriteFailureIsReportedAndStartUpGoesOn) {
  test::WriteFile(dir_ / "settings", "a file where the folder should be");
  dialogs_.fileAnswers.push_back(kExampleConfig);
  EXPECT_EQ(Run({}), kExitSuccess);
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[1].Kind, "error");
  EXPECT_NE(dialogs_.shown[1].Text.find("settings.ini"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "out.awl"));
}

TEST_F(VeskStartupTest, ConfigKeyReplacesTheSearch) {
  StoreSetting((dir_ / "other.ini").string());
  EXPECT_EQ(Run({"/CONFIG=" + kExampleConfig}), kExitSuccess);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(Run({"/CONFIG=" + (dir_ / "absent.ini").string()}), kExitNotLoaded);
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{
                                  "Die Konfigurationsdatei \"" + (dir_ / "absent.ini").string() +
                                  "\" (/CONFIG=) konnte nicht geladen werden: die Datei oder der "
                                  "Ordner existiert nicht.\r\nDas Programm wird beendet."});
}

// One rule decides the language: the user's remembered choice, else LANGUAGE=, else the
// system's; before a configuration is read, the choice, else the system's.
TEST_F(VeskStartupTest, TheLanguageRuleDecidesEveryRun) {
  std::string example = test::ReadFile(kExampleConfig);
  ASSERT_EQ(example.find("\nLANGUAGE="), std::string::npos) << "the example leaves the key out";
  test::WriteFile(
      dir_ / "german.ini",
      example.insert(example.find('\n', example.find("[Options]")) + 1, "LANGUAGE=DEUTSCH\r\n"));
  // A count key that is no count: its message comes after loading.
  const std::string badCount = "/LOGIC=abc";
  struct Case {
    const char* name;
    const char* system;
    const char* remembered;  // nullptr: no choice stored
    std::string config;
    bool german;
  };
  const Case cases[] = {
      {"English system, no LANGUAGE", "C.UTF-8", nullptr, kExampleConfig, false},
      {"German system, no LANGUAGE", "de_AT.UTF-8", nullptr, kExampleConfig, true},
      {"English system, LANGUAGE=DEUTSCH", "en_US.UTF-8", nullptr, (dir_ / "german.ini").string(),
       true},
      {"the choice over LANGUAGE=", "de_DE.UTF-8", "ENGLISH", (dir_ / "german.ini").string(),
       false},
      {"the choice over the system", "C", "DEUTSCH", kExampleConfig, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedEnvironment system("LC_ALL", c.system);
    fs::remove_all(dir_ / "settings");
    if (c.remembered != nullptr) {
      fs::create_directories(dir_ / "settings/korvane");
      test::WriteFile(SettingsFile(), std::string("[Korvane]\nSprache=") + c.remembered + "\n");
    }
    dialogs_.shown.clear();
    EXPECT_EQ(Run({"/CONFIG=" + c.config, badCount}), kExitNotLoaded);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].Text.find(c.german ? "Kommandozeile" : "Command line"), 0u)
        << dialogs_.shown[0].Text;
  }
  // Before a configuration: the message of a missing one.
  test::ScopedEnvironment english("LC_ALL", "C.UTF-8");
  fs::remove_all(dir_ / "settings");
  dialogs_.shown.clear();
  EXPECT_EQ(Run({"/CONFIG=" + (dir_ / "absent.ini").string()}), kExitNotLoaded);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].Text.find("Configuration file"), 0u) << dialogs_.shown[0].Text;
}

TEST_F(VeskStartupTest, TheUsersOwnConfigurationIsFoundBeforeTheDialog) {
  // An installed program has none beside it; the user's copy comes before the dialog,
  // and a remembered file that is gone does not hide it.
  StoreSetting((dir_ / "moved.ini").string());
  fs::create_directories(dir_ / "settings/korvane");
  fs::copy_file(kExampleConfig, dir_ / "settings/korvane/config.ini");
  EXPECT_EQ(Run({}), kExitSuccess);
  EXPECT_TRUE(dialogs_.fileDialogs.empty());
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(fs::exists(dir_ / "out.awl"));
}

#endif

}  // namespace
}  // namespace korvane
