/*
 * Copies the test's arguments behind a program name into writable strings, builds a
 * null-terminated argv over them and runs VeskStartup's entry sequence on it.
 */
#include "support/EntrySequence.h"

#include <sstream>

#include "startup/VeskStartup.h"

namespace korvane::test {

int RunEntrySequence(const std::vector<std::string>& arguments, UserDialogs& dialogs) {
  std::vector<std::string> texts{"korvane"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Each pointer refers into texts, which outlives the call; argv is filled before data() is
  // taken, so no pointer moves.
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  // argc counts the program name but not the closing null pointer.
  int argc = static_cast<int>(texts.size());
  std::ostringstream out;
  std::ostringstream err;
  return VeskStartup(argc, argv.data(), out, err).RunEntrySequence(dialogs, nullptr);
}

}  // namespace korvane::test
