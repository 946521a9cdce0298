#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// A failure whose message is a catalogue text with its arguments, so that it is shown in
// the language in force where it is caught. what() is the English text.
class CatalogueError : public std::runtime_error {
 public:
  CatalogueError(std::int32_t number, std::vector<std::string> arguments);
  // The last argument is the reason of the system error, in the words of the language.
  CatalogueError(std::int32_t number, std::vector<std::string> arguments, std::error_code reason);
  // The last argument is the cause's text, in the same language.
  CatalogueError(std::int32_t number, std::vector<std::string> arguments,
                 const std::exception& cause);

  std::string Text(const LangRessource& language) const;
  const char* what() const noexcept override;

  // The message of any failure in the language in force: a catalogue failure's own text,
  // a conversion failure's or a system error's in the catalogue's words, else what().
  static std::string Describe(const std::exception& failure, const LangRessource& language);
  // The reason of a system error: the catalogue's words for the codes a user meets, else
  // the system's own.
  static std::string Reason(const std::error_code& error, const LangRessource& language);
  // "Cannot write <path>: <reason>." for a failure to write the file at path.
  static std::string WriteFailure(const std::string& path, const std::system_error& failure,
                                  const LangRessource& language);

 private:
  std::int32_t number_;
  std::string english_;
  std::vector<std::string> arguments_;
  std::error_code reason_;
  std::shared_ptr<const CatalogueError> cause_;
  // A cause that has no catalogue text, kept as it is.
  std::string plainCause_;
  bool hasPlainCause_ = false;
};

}  // namespace korvane
