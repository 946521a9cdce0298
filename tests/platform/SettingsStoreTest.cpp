/*
 * Exercises SettingsStore against a real INI file in a temporary folder: its default place under
 * XDG_CONFIG_HOME, rewriting and case-insensitive reading of values, moving a group left by
 * earlier versions to [Korvane], empty values, a failing write, and removing a single value.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/MessageText.h"
#include "support/Files.h"
#include "support/ScopedEnvironment.h"

namespace korvane {
namespace {

using test::ScopedEnvironment;

TEST(SettingsStoreTest, LivesUnderXdgConfigHomeAndRoundTrips) {
  test::TempDir dir;
  // Points XDG_CONFIG_HOME at the temporary folder, so the default-constructed store's file lands
  // in dir/korvane/settings.ini.
  ScopedEnvironment env("XDG_CONFIG_HOME", dir.Path().string());
  const SettingsStore store;
  EXPECT_EQ(store.FileName(), (dir / "korvane/settings.ini").string());
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), std::nullopt);

  store.Write(SettingsStore::kConfigFileValue, "/opt/plant/config.ini");
  store.Write("Other", "kept");
  // The second write of the same value leaves a single line for it, but moves it to the end, after
  // Other.
  store.Write(SettingsStore::kConfigFileValue, "/srv/line 2/config.ini");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "/srv/line 2/config.ini");
  // Names are matched without regard to letter case: Other is found as other.
  EXPECT_EQ(store.Read("other"), "kept");
  EXPECT_EQ(test::ReadFile(dir / "korvane/settings.ini"),
            "[Korvane]\nOther=kept\nKonfigurationsdatei=/srv/line 2/config.ini\n");
}

TEST(SettingsStoreTest, TheGroupOfEarlierVersionsIsReadAndMovedAtTheNextWrite) {
  test::TempDir dir;
  const std::string file = (dir / "s.ini").string();
  test::WriteFile(
      file, "[Software\\Tessaro\\Korvane]\nKonfigurationsdatei=/opt/old.ini\nOutputFolder=/srv\n");
  const SettingsStore store(file);
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "/opt/old.ini");
  store.Write(SettingsStore::kConfigFileValue, "/opt/new.ini");
  // The old group is gone after one write: its other values move under [Korvane], and the written
  // value comes last.
  EXPECT_EQ(test::ReadFile(file),
            "[Korvane]\nOutputFolder=/srv\nKonfigurationsdatei=/opt/new.ini\n");
  EXPECT_EQ(store.Read("OutputFolder"), "/srv");
}

TEST(SettingsStoreTest, EmptyValueStillExists) {
  test::TempDir dir;
  const SettingsStore store((dir / "s.ini").string());
  // An empty value reads back as an empty string, not nullopt, so stored-but-empty differs from
  // never stored.
  store.Write(SettingsStore::kConfigFileValue, "");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "");
}

TEST(SettingsStoreTest, WriteFailureThrowsWithTheFileName) {
  test::TempDir dir;
  test::WriteFile(dir / "file", "x");
  // The folder of the store is a file: nothing can be created below it.
  const SettingsStore store((dir / "file/korvane/settings.ini").string());
  try {
    store.Write(SettingsStore::kConfigFileValue, "/x");
    FAIL();
  } catch (const std::runtime_error& e) {
    // The file name is searched in the plain form of the message, with any system-text wrapping
    // removed.
    EXPECT_NE(MessageWithPlainSystemText(e.what()).find("file/korvane/settings.ini"),
              std::string::npos);
  }
  // A failed write leaves no value readable afterwards.
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), std::nullopt);
}

TEST(SettingsStoreTest, RemoveForgetsOneValueAndKeepsTheOthers) {
  test::TempDir dir;
  const SettingsStore store((dir / "settings.ini").string());
  store.Remove("Sprache");  // nothing stored: no failure, no file
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.ini"));
  store.Write("Konfigurationsdatei", "/x/config.ini");
  store.Write("Sprache", "ENGLISH");
  // Remove matches the name regardless of letter case, as Read does.
  store.Remove("SPRACHE");
  EXPECT_FALSE(store.Read("Sprache").has_value());
  EXPECT_EQ(store.Read("Konfigurationsdatei"), "/x/config.ini");
  // Only the group header and the remaining line are left in the file.
  EXPECT_EQ(test::ReadFile(dir / "settings.ini"), "[Korvane]\nKonfigurationsdatei=/x/config.ini\n");
}

}  // namespace
}  // namespace korvane
