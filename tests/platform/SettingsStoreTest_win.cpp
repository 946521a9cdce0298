#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace korvane {
namespace {

const std::wstring kKeyPath = L"Software\\Tessaro\\Korvane";

// Two keys of the test's own under HKEY_CURRENT_USER stand for the machine's and the
// user's root, so the tests never touch the store the program uses.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring base =
        L"Software\\KorvaneTest\\" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    base_ = base;
    machine_ = CreateRoot(base + L"Machine");
    user_ = CreateRoot(base + L"User");
  }
  void TearDown() override {
    for (HKEY key : {machine_, user_, volatile_}) {
      if (key != nullptr)
        ::RegCloseKey(key);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
  }

  static HKEY CreateRoot(const std::wstring& path, DWORD options = REG_OPTION_NON_VOLATILE) {
    HKEY key = nullptr;
    EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, options,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  static void SetValue(HKEY root, const std::wstring& value) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, kKeyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, L"Konfigurationsdatei", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
  }
  static std::wstring GetValue(HKEY root) {
    wchar_t text[512] = {};
    DWORD bytes = sizeof text;
    if (::RegGetValueW(root, kKeyPath.c_str(), L"Konfigurationsdatei", RRF_RT_REG_SZ, nullptr, text,
                       &bytes) != ERROR_SUCCESS) {
      return L"<none>";
    }
    return text;
  }
  // A volatile key takes no lasting subkeys: the system refuses to open the settings key
  // below it for writing, as HKEY_LOCAL_MACHINE refuses a user without administrator
  // rights.
  HKEY Unwritable() {
    volatile_ = CreateRoot(base_ + L"Volatile", REG_OPTION_VOLATILE);
    return volatile_;
  }

  std::wstring base_;
  HKEY machine_ = nullptr;
  HKEY user_ = nullptr;
  HKEY volatile_ = nullptr;
};

TEST_F(RegistrySettingsTest, KeyMissingValueMissingValueFound) {
  const SettingsStore store(machine_, user_);
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), std::nullopt);
  SetValue(machine_, L"");
  ::RegDeleteKeyValueW(machine_, kKeyPath.c_str(), L"Konfigurationsdatei");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), std::nullopt);
  // Paths come back in UTF-8, characters outside every ANSI code page included.
  SetValue(machine_, L"C:\\Anlage \u03A9\\config.ini");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "C:\\Anlage \xCE\xA9\\config.ini");
  EXPECT_EQ(store.Read("konfigurationsdatei"), "C:\\Anlage \xCE\xA9\\config.ini");
}

TEST_F(RegistrySettingsTest, UsersValueFirstThenTheMachinesForTheConfigurationOnly) {
  const SettingsStore store(machine_, user_);
  SetValue(machine_, L"C:\\machine.ini");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "C:\\machine.ini");
  SetValue(user_, L"C:\\user.ini");
  EXPECT_EQ(store.Read(SettingsStore::kConfigFileValue), "C:\\user.ini");
  // Every other value is the user's alone.
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(machine_, kKeyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring folder = L"C:\\machine";
  ::RegSetValueExW(key, L"Ausgabeordner", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  EXPECT_EQ(store.Read("Ausgabeordner"), std::nullopt);
}

TEST_F(RegistrySettingsTest, WritesUnderTheUsersKeyOnly) {
  const SettingsStore store(machine_, user_);
  store.Write(SettingsStore::kConfigFileValue,
              "D:\\Gr\xC3\xB6\xC3\x9F"
              "e\\config.ini");
  EXPECT_EQ(GetValue(user_), L"D:\\Gr\u00F6\u00DFe\\config.ini");
  EXPECT_EQ(GetValue(machine_), L"<none>");
  store.Write(SettingsStore::kConfigFileValue, "D:\\second.ini");
  EXPECT_EQ(GetValue(user_), L"D:\\second.ini");
  // The next start finds the user's choice, also where the machine's key is closed to it.
  EXPECT_EQ(SettingsStore(Unwritable(), user_).Read(SettingsStore::kConfigFileValue),
            "D:\\second.ini");
}

TEST_F(RegistrySettingsTest, NeitherKeyWritableThrowsNamingTheKey) {
  const SettingsStore store(Unwritable(), volatile_);
  try {
    store.Write(SettingsStore::kConfigFileValue, "C:\\x.ini");
    FAIL() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("HKEY_CURRENT_USER\\Software\\Tessaro\\Korvane\\"
                                         "Konfigurationsdatei: "),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace korvane
