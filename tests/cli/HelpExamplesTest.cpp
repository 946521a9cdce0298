/*
 * Checks that the examples in both help pages work as shown. ExamplesOf scans a page for <pre>
 * blocks whose class begins with "example-", undoes their HTML entities and sorts them into files
 * to save and commands to run. The parameterized test writes those files and the example
 * configuration into a temporary folder, then runs each command there. Each command must exit with
 * 0, leave the error stream empty and create any file named by /O=. ReadsTheMarkedExamples checks
 * the scanner itself on a small page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProcessRunner.h"
#include "platform/Cp1252.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The examples a help page marks: files to save (<pre class="example-file" data-file=...>)
// and commands to run (<pre class="example-command">), in page order.
struct Examples {
  // Each pair holds the data-file name and the content, with a final newline added and converted
  // to Windows-1252.
  std::vector<std::pair<std::string, std::string>> Files;
  std::vector<std::string> Commands;
};

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    // Searching again from at + 1 skips the character just written, so "&amp;amp;" becomes "&amp;"
    // and is not decoded a second time.
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

Examples ExamplesOf(const std::string& page) {
  Examples examples;
  const std::string open = "<pre class=\"example-";
  // Each pass resumes at the closing </pre> of the previous block, so a block's content is never
  // searched for another opening tag; a plain <pre> without the class never matches.
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
    const std::size_t tagEnd = page.find('>', at);
    const std::size_t end = page.find("</pre>", tagEnd);
    const std::string tag = page.substr(at, tagEnd - at);
    const std::string content = Unescaped(page.substr(tagEnd + 1, end - tagEnd - 1));
    const std::string name = "data-file=\"";
    // A tag carrying data-file is a file whatever its class; every other marked block counts as a
    // command.
    if (const std::size_t file = tag.find(name); file != std::string::npos) {
      const std::size_t from = file + name.size();
      // Saved as a user saves it: Windows-1252 text.
      examples.Files.emplace_back(tag.substr(from, tag.find('"', from) - from),
                                  Utf8ToCp1252(content + "\n"));
    } else {
      examples.Commands.push_back(content);
    }
    at = end;
  }
  return examples;
}

TEST(HelpExamplesTest, ReadsTheMarkedExamples) {
  const Examples examples = ExamplesOf(
      "<pre>plain</pre><pre class=\"example-file\" data-file=\"a.csv\">&lt;! x /&gt;\nB</pre>"
      "<pre class=\"example-command\">korvane /CHECK</pre>");
  EXPECT_EQ(examples.Files,
            (std::vector<std::pair<std::string, std::string>>{{"a.csv", "<! x />\nB\n"}}));
  EXPECT_EQ(examples.Commands, std::vector<std::string>{"korvane /CHECK"});
}

class HelpPageExamples : public ::testing::TestWithParam<const char*> {};

// Each command of the page runs beside the example configuration and the page's own example
// files, and ends without a warning: what the help shows works as shown.
TEST_P(HelpPageExamples, RunWithoutAWarning) {
  const Examples examples =
      ExamplesOf(test::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "docs/help" / GetParam()));
  ASSERT_FALSE(examples.Commands.empty()) << "no example command marked";
  test::TempDir dir;
  fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples/config.ini", dir / "config.ini");
  for (const auto& [name, content] : examples.Files)
    test::WriteFile(dir / name, content);
  for (const std::string& command : examples.Commands) {
    std::istringstream words(command);
    std::string program;
    // The first word must be the program name; only the words after it become arguments, since
    // RunProcess is given the binary separately.
    words >> program;
    ASSERT_EQ(program, "korvane") << command;
    std::vector<std::string> arguments;
    // A command wrapped in its code box ends the line with a continuation mark.
    for (std::string word; words >> word;) {
      // A lone "\" (shell) or "^" (Windows console) is dropped, so a command split over lines in
      // the page runs as one.
      if (word != "\\" && word != "^")
        arguments.push_back(word);
    }
    test::ProcessOptions options = test::IsolatedRun(dir.Path());
    // Running inside the temporary folder lets relative names in a command find the saved files
    // and the copied config.ini.
    options.WorkingDirectory = dir.Path().string();
    const test::ProcessResult result = test::RunProcess(KORVANE_BINARY, arguments, options);
    EXPECT_EQ(result.ExitCode, 0) << command;
    EXPECT_EQ(result.Err, "") << command;
    for (const std::string& argument : arguments) {
      // This is a prefix test: for "/O=out.awl" the part from index 3 is "out.awl", which must
      // exist in the temporary folder.
      if (argument.rfind("/O=", 0) == 0) {
        EXPECT_TRUE(fs::is_regular_file(dir / argument.substr(3))) << command;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPageExamples,
                         ::testing::Values("Korvane.html", "Korvane_E.html"),
                         [](const auto& param) {
                           return std::string(param.param) == "Korvane.html" ? "German" : "English";
                         });

}  // namespace
}  // namespace korvane
