#pragma once

#include <string>
#include <vector>

namespace korvane {
class UserDialogs;
}

namespace korvane::test {

// The program's entry sequence as main runs it, without a window: the arguments follow
// the program's name; standard output and error go nowhere, the dialogs are the test's.
int RunEntrySequence(const std::vector<std::string>& arguments, UserDialogs& dialogs);

}  // namespace korvane::test
