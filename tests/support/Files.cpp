/*
 * Test helpers for files: whole-file reads and writes in binary mode, a byte comparison with a
 * golden file that reports where the two first part, and a uniquely named temporary folder that is
 * deleted with everything in it when the object goes.
 */
#include "support/Files.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korvane::test {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  // trunc replaces any earlier content, so a shorter text leaves no old bytes behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

::testing::AssertionResult MatchesGolden(std::string_view actual, const std::string& goldenName) {
  const std::filesystem::path golden = std::filesystem::path(KORVANE_TEST_DATA) / goldenName;
  // Any value of the variable, even an empty one, turns the check into an update that always
  // passes.
  if (std::getenv("KORVANE_UPDATE_GOLDEN") != nullptr) {
    WriteFile(golden, actual);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(golden)) {
    return ::testing::AssertionFailure() << "golden file missing: " << golden;
  }
  const std::string expected = ReadFile(golden);
  if (expected == actual)
    return ::testing::AssertionSuccess();
  std::size_t line = 1;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  for (; i < expected.size() && i < actual.size() && expected[i] == actual[i]; ++i) {
    if (expected[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // Takes the text from start up to the next newline or the end; lineStart never passes either
  // length, so a start at the very end gives an empty line.
  auto lineAt = [](std::string_view text, std::size_t start) {
    const std::size_t end = text.find('\n', start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
  };
  return ::testing::AssertionFailure() << goldenName << " differs at line " << line << " (byte "
                                       << i << ")\n  expected: " << lineAt(expected, lineStart)
                                       << "\n  actual:   " << lineAt(actual, lineStart);
}

TempDir::TempDir() {
  // A name no other test (nor another run of this one) has: create_directory fails on an
  // existing folder, so the loop goes on until it makes one of its own.
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "korvane-test-";
    for (int i = 0; i < 8; ++i)
      name.push_back(kDigits[random() % (sizeof kDigits - 1)]);
    std::error_code error;
    if (std::filesystem::create_directory(base / name, error)) {
      path_ = base / name;
      return;
    }
    // create_directory reports an existing folder as false without an error; any real error stops
    // the search at once.
    if (error)
      throw std::runtime_error("cannot create a folder in " + base.string() + ": " +
                               error.message());
  }
  throw std::runtime_error("cannot create a folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are added back first, so a test that took them from the folder still has it
  // listed and removed; errors are swallowed so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvane::test
