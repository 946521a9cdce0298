/*
 * RunProcess and IsolatedRun for Windows. RunProcess builds a command line quoted for the C
 * runtime's argument splitting, and a wide environment block from the test's own environment plus
 * the requested changes. It then starts the program with standard input on NUL and with standard
 * output and error going to two temporary files. After the child exits, it takes the exit code and
 * reads both files back. IsolatedRun gives the changes that keep settings and home inside a given
 * folder.
 */
#include "ProcessRunner.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

#include "platform/WideText.h"

namespace korvane::test {

namespace {
// One argument quoted the way the C runtime splits a command line again.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  // A non-empty argument without a blank, tab or quote goes through as is; an empty one must be
  // quoted as "" or it would vanish.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote: there they are doubled and the quote gets one more,
    // so say "hi" becomes "say \"hi\"", while a\b keeps its single backslash.
    if (c == L'"')
      line.append(2 * backslashes + 1, L'\\');
    else
      line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring UpperName(std::wstring name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return name;
}

// The test's environment with the options' changes; names compare without case.
std::wstring EnvironmentBlock(const ProcessOptions& options) {
  std::vector<std::wstring> entries;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1)
    entries.emplace_back(entry);
  ::FreeEnvironmentStringsW(strings);
  for (const auto& [name, value] : options.Environment) {
    const std::wstring wideName = Utf8ToWide(name);
    const std::wstring upper = UpperName(wideName);
    // "=C:" style entries start with '=' and are never a name given here.
    std::erase_if(entries, [&](const std::wstring& entry) {
      // An entry's name ends at the first '=' found from index 1. Entries whose name matches in
      // any case are removed before the new value, if any, is appended.
      const std::size_t equals = entry.find(L'=', 1);
      return UpperName(entry.substr(0, equals)) == upper;
    });
    if (value)
      entries.push_back(wideName + L"=" + Utf8ToWide(*value));
  }
  std::wstring block;
  for (const std::wstring& entry : entries) {
    block += entry;
    block += L'\0';
  }
  // The block is a run of NUL-terminated entries ended by one more NUL.
  block += L'\0';
  return block;
}

// An unnamed temporary file that the child inherits as an output handle.
HANDLE OutputFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, folder);
  ::GetTempFileNameW(folder, L"kvo", 0, name);
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // The parent reads the output only after the child has exited. Output therefore goes to files
  // rather than pipes, which cannot fill up and block the child's writes. The file is deleted once
  // every handle to it, including the child's inherited one, is closed.
  const HANDLE file = ::CreateFileW(
      name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot create an output file for a child process");
  return file;
}

std::string ReadAll(HANDLE file) {
  ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string content;
  char chunk[65536];
  DWORD got = 0;
  while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
    content.append(chunk, got);
  ::CloseHandle(file);
  return content;
}
}  // namespace

ProcessOptions IsolatedRun(const std::filesystem::path& folder) {
  // The registry is the test's own Wine prefix; these keep the run alike to Linux's.
  ProcessOptions options;
  options.Environment = {{"XDG_CONFIG_HOME", (folder / "config").string()},
                         {"HOME", folder.string()},
                         // The system's language is German, as on Linux.
                         {"LC_ALL", std::nullopt},
                         {"LC_MESSAGES", "de_DE.UTF-8"},
                         {"LANG", std::nullopt}};
  return options;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  const std::wstring wideProgram = Utf8ToWide(program);
  std::wstring commandLine;
  // The program itself is the first word of the command line, which the child sees as argv[0].
  AppendQuoted(commandLine, wideProgram);
  for (const std::string& argument : arguments) {
    commandLine += L' ';
    AppendQuoted(commandLine, Utf8ToWide(argument));
  }
  std::wstring environment = EnvironmentBlock(options);
  const std::wstring folder = Utf8ToWide(options.WorkingDirectory);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE input = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
  const HANDLE out = OutputFile();
  const HANDLE err = OutputFile();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  ProcessResult result;
  // CreateProcessW may write into the command line, hence the mutable data(). Handle inheritance
  // must be on for the three standard handles to reach the child.
  if (!::CreateProcessW(wideProgram.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    // On failure the exit code stays -1 and Err starts with this message. The empty output files
    // are still read, and so closed, below.
    result.Err = "cannot start " + program + ": " + SystemErrorText(::GetLastError());
  } else {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    // A DWORD exit code of 0x80000000 or above comes out negative as an int.
    result.ExitCode = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(input);
  result.Out = ReadAll(out);
  result.Err += ReadAll(err);
  return result;
}

}  // namespace korvane::test
