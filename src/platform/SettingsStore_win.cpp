/*
 * Keeps settings as string values under the registry key kKeyPath, beneath two roots given to the
 * constructor. Read looks under the user root first; only kConfigFileValue may also come from the
 * machine root. Write and Remove touch the user root alone. Value names are converted from
 * Windows-1252 and value texts from UTF-8 to wide text, and read texts are turned back into UTF-8.
 */
#include "platform/SettingsStore.h"

#include <windows.h>

#include <stdexcept>

#include "platform/Text.h"
#include "platform/WideText.h"

namespace korvane {

namespace {
// Value texts are stored wide; the program keeps paths in UTF-8.
std::optional<std::string> ReadValue(HKEY root, const std::wstring& valueName) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(root, Utf8ToWide(SettingsStore::kKeyPath).c_str(), 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD bytes = 0;
  std::optional<std::string> value;
  // The first query only learns the type and the size in bytes; a value of any type other than
  // REG_SZ or REG_EXPAND_SZ reads as absent, and REG_EXPAND_SZ comes back unexpanded.
  if (::RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &bytes) ==
          ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One wide character more than stored, so a text stored without its zero still gets one; a
    // 10-byte value gives 6 characters, 12 bytes of room.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS) {
      // The second call reports the bytes it actually wrote; an odd trailing byte is dropped by
      // the division.
      text.resize(size / sizeof(wchar_t));
      // The stored text may or may not carry its terminating zero.
      const std::size_t end = text.find(L'\0');
      if (end != std::wstring::npos)
        text.resize(end);
      value = WideToUtf8(text);
    }
  }
  ::RegCloseKey(key);
  return value;
}

LSTATUS WriteValue(HKEY root, const std::wstring& valueName, const std::wstring& value) {
  HKEY key = nullptr;
  LSTATUS status =
      ::RegCreateKeyExW(root, Utf8ToWide(SettingsStore::kKeyPath).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS)
    return status;
  // The count includes the terminating zero, which REG_SZ data carries.
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  status = ::RegSetValueExW(key, valueName.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  ::RegCloseKey(key);
  return status;
}
}  // namespace

SettingsStore::SettingsStore() : SettingsStore(HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER) {}

SettingsStore::SettingsStore(HKEY machineRoot, HKEY userRoot)
    : machineRoot_(machineRoot), userRoot_(userRoot) {}

SettingsWriteError::SettingsWriteError(std::string place, std::error_code error)
    : std::runtime_error("Cannot write the registry value " + place + ": " +
                         SystemErrorText(static_cast<unsigned long>(error.value()))),
      place_(std::move(place)),
      error_(error) {}

std::string SettingsStore::Location() const {
  return kKeyPath;
}

std::optional<std::string> SettingsStore::Read(const std::string& valueName) const {
  const std::wstring name = Cp1252ToWide(valueName);
  if (auto value = ReadValue(userRoot_, name))
    return value;
  // An administrator may name the configuration for every user of the machine.
  if (SameName(valueName, kConfigFileValue))
    return ReadValue(machineRoot_, name);
  return std::nullopt;
}

void SettingsStore::Write(const std::string& valueName, const std::string& value) const {
  // The user's own key: a user's choices are never written for the whole machine.
  const LSTATUS status = WriteValue(userRoot_, Cp1252ToWide(valueName), Utf8ToWide(value));
  if (status != ERROR_SUCCESS) {
    throw SettingsWriteError("HKEY_CURRENT_USER\\" + std::string(kKeyPath) + "\\" + valueName,
                             std::error_code(static_cast<int>(status), std::system_category()));
  }
}

void SettingsStore::Remove(const std::string& valueName) const {
  HKEY key = nullptr;
  // The key is only opened, never created, so removing from a user without the key does nothing.
  LSTATUS status = ::RegOpenKeyExW(userRoot_, Utf8ToWide(kKeyPath).c_str(), 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND)
    return;
  if (status == ERROR_SUCCESS) {
    status = ::RegDeleteValueW(key, Cp1252ToWide(valueName).c_str());
    ::RegCloseKey(key);
  }
  // A value that is already absent counts as removed.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    throw SettingsWriteError("HKEY_CURRENT_USER\\" + std::string(kKeyPath) + "\\" + valueName,
                             std::error_code(static_cast<int>(status), std::system_category()));
  }
}

}  // namespace korvane
