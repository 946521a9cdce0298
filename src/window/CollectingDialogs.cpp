/*
 * Keeps each reported text in arrival order; only Error also sets the error flag, and Clear
 * empties both for a new run.
 */
#include "window/CollectingDialogs.h"

namespace korvane {

void CollectingDialogs::Error(const std::string& text) {
  texts_.push_back(text);
  anyError_ = true;
}

void CollectingDialogs::Information(const std::string& text) {
  texts_.push_back(text);
}

void CollectingDialogs::Warning(const std::string& text) {
  texts_.push_back(text);
}

void CollectingDialogs::Message(const std::string& text) {
  texts_.push_back(text);
}

std::string CollectingDialogs::Joined() const {
  std::string joined;
  for (const std::string& text : texts_) {
    // The separator goes only between texts: "a" and "b" give "a", CR LF CR LF, "b", and no texts
    // give an empty string.
    if (!joined.empty())
      joined += "\r\n\r\n";
    joined += text;
  }
  return joined;
}

void CollectingDialogs::Clear() {
  texts_.clear();
  anyError_ = false;
}

}  // namespace korvane
