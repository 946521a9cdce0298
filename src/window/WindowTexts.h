#pragma once

#include <string>

namespace korvane {

// Texts of the window that the message catalogue does not hold, in German ('D') and
// English (every other letter), as Windows-1252. Each "%s" takes one argument, in order
// (FormatText).
class WindowTexts {
 public:
  enum class Id {
    // A section of the page tree whose tables the configuration lacks: the section.
    kSectionMissing,
    // Status after a generation: the file written.
    kFileWritten,
    // An input that does not read as expected: the input, its text, what it allows.
    kValueNotCorrect,
    // What a count input allows.
    kCountAllowed,
    // The Help menu's item that opens the PDF manual.
    kManualItem,
    // A block file chosen where an input is: the file chosen, the input.
    kOutputIsInput,
  };

  static std::string Text(Id id, char langCode);
};

}  // namespace korvane
