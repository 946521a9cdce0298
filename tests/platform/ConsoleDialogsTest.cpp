#include "platform/ConsoleDialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvane {
namespace {

// Every message is one line: its line breaks (CR LF, LF CR, a lone CR or LF) become one
// blank each, and never two blanks in a row.
TEST(ConsoleDialogsTest, OneLinePerMessage) {
  const struct {
    const char* Text;
    const char* Line;
  } cases[] = {
      {"Configuration file not loadable.\r\nThe program terminates.",
       "Configuration file not loadable. The program terminates."},
      {"a\nb", "a b"},
      {"a\rb", "a b"},
      {"a\n\rb", "a b"},
      {"a\r\n\r\nb", "a b"},
      {"a\n\nb", "a b"},
      {"a\r\rb", "a b"},
      {"a \r\nb", "a b"},
      {"a\r\n", "a "},
      {"\r\na", "a"},
      {"", ""},
      {"Datei x.csv existiert nicht", "Datei x.csv existiert nicht"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    ConsoleDialogs dialogs(out);
    dialogs.Error(c.Text);
    EXPECT_EQ(out.str(), std::string(c.Line) + "\n") << c.Text;
  }
}

TEST(ConsoleDialogsTest, UmlautsInUtf8AndEveryKindOfMessageAlike) {
  std::ostringstream out;
  ConsoleDialogs dialogs(out);
  dialogs.Error("F\xFCr");
  dialogs.Information("\xC4nderung");
  dialogs.Message(
      "Gr\xF6\xDF"
      "e");
  EXPECT_FALSE(dialogs.Confirm("\x80?"));
  EXPECT_EQ(out.str(),
            "F\xC3\xBCr\n\xC3\x84nderung\nGr\xC3\xB6\xC3\x9F"
            "e\n\xE2\x82\xAC?\n");
}

TEST(ConsoleDialogsTest, FileDialogsAreCancelled) {
  std::ostringstream out;
  ConsoleDialogs dialogs(out);
  EXPECT_EQ(dialogs.OpenFile({}), std::nullopt);
  EXPECT_EQ(dialogs.SaveFile({}), std::nullopt);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace korvane
