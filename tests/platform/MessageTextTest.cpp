/*
 * Checks how messages that mix Windows-1252 text with paths wrapped by SystemTextInMessage are
 * read back: MessageToUtf8 converts the text but copies path bytes unchanged,
 * MessageWithPlainSystemText drops the wrapping, and ForEachMessagePart reports each run with a
 * flag telling whether it was a wrapped path.
 */
#include "platform/MessageText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korvane {
namespace {

using Parts = std::vector<std::pair<std::string, bool>>;

// Collects the runs ForEachMessagePart reports, in order, so a whole split can be compared in one
// expectation.
Parts PartsOf(std::string_view message) {
  Parts parts;
  ForEachMessagePart(message, [&parts](std::string_view text, bool system) {
    parts.emplace_back(std::string(text), system);
  });
  return parts;
}

TEST(MessageTextTest, PathsKeepTheirBytesAndTheTextIsConverted) {
  // "Datei " in Windows-1252, a UTF-8 path, then German text with an umlaut.
  const std::string path =
      "/tmp/N\xC3\xB6"
      "cken.csv";
  const std::string message = "Datei " + SystemTextInMessage(path) +
                              " f\xFC"
                              "r x";
  EXPECT_EQ(MessageToUtf8(message),
            "Datei /tmp/N\xC3\xB6"
            "cken.csv f\xC3\xBC"
            "r x");
  EXPECT_EQ(MessageWithPlainSystemText(message), "Datei " + path +
                                                     " f\xFC"
                                                     "r x");
  // Three runs: the path is its own part with the flag set, while the text around it keeps its
  // unconverted bytes.
  EXPECT_EQ(PartsOf(message), (Parts{{"Datei ", false},
                                     {path, true},
                                     {" f\xFC"
                                      "r x",
                                      false}}));
}

TEST(MessageTextTest, EveryByteOfAPathSurvives) {
  std::string path;
  for (int b = 1; b < 256; ++b)
    path.push_back(static_cast<char>(b));
  // An empty path still yields its own empty part, so a wrapped value stays visible even with
  // nothing inside.
  const std::string message = SystemTextInMessage(path) + SystemTextInMessage("") + "!";
  EXPECT_EQ(PartsOf(message), (Parts{{path, true}, {"", true}, {"!", false}}));
  // Every byte value from 1 to 255 passes through MessageToUtf8 as it is, including bytes that are
  // not valid UTF-8 on their own.
  EXPECT_EQ(MessageToUtf8(message), path + "!");
}

TEST(MessageTextTest, StrayMarkerBytesAreOrdinaryText) {
  // The bytes 90 and 9D have no character in Windows-1252; outside a well-formed path
  // they stay what they are.
  const std::string cases[] = {"\x90",
                               "a\x90"
                               "41",
                               "\x90"
                               "4\x9D",
                               "\x90"
                               "4G\x9D",
                               "\x9D\x90"};
  for (const std::string& message : cases) {
    EXPECT_EQ(MessageWithPlainSystemText(message), message);
    EXPECT_EQ(PartsOf(message), (Parts{{message, false}}));
  }
  // Outside a path the stray byte is converted like any other character of the text, here into the
  // two bytes C2 90.
  EXPECT_EQ(MessageToUtf8("\x90"), "\xC2\x90");
  EXPECT_EQ(MessageToUtf8(""), "");
}

}  // namespace
}  // namespace korvane
