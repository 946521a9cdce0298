/*
 * Builds failures whose message is a catalogue number plus arguments, so the text can be rendered
 * in whatever language the catcher holds. Each constructor stores the number and arguments, and at
 * most one reason: a system error code, a nested catalogue failure, or a plain cause text. Text
 * appends that reason as the last argument and formats through LangRessource. what() returns an
 * English rendering made once in the constructor. The static helpers turn any exception, error
 * code or write failure into catalogue wording.
 */
#include "language/CatalogueError.h"

#include <cerrno>
#include <new>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/ConversionError.h"
#include "platform/IniFile.h"
#include "platform/MessageText.h"
#include "platform/SettingsStore.h"

namespace korvane {

// The INI reader and LangRessource share one number for a target that is no regular file, so that
// code reaches LangRessource::Reason and finds its catalogue wording.
static_assert(IniFileError::kNotRegularFile == LangRessource::kNotRegularFile,
              "one code for something that is no regular file");

// An empty error_code tests false, so Text appends no reason for this form.
CatalogueError::CatalogueError(std::int32_t number, std::vector<std::string> arguments)
    : CatalogueError(number, std::move(arguments), std::error_code()) {}

// runtime_error keeps only a fixed placeholder; what() is overridden to return english_ instead.
CatalogueError::CatalogueError(std::int32_t number, std::vector<std::string> arguments,
                               std::error_code reason)
    : std::runtime_error("catalogue text"),
      number_(number),
      arguments_(std::move(arguments)),
      reason_(reason) {
  // Rendered here, once, so that the noexcept what() only returns a stored string.
  english_ = Text(LangRessource("ENGLISH"));
}

CatalogueError::CatalogueError(std::int32_t number, std::vector<std::string> arguments,
                               const std::exception& cause)
    : std::runtime_error("catalogue text"), number_(number), arguments_(std::move(arguments)) {
  // A catalogue cause is copied whole, so its own number and arguments are rendered later in the
  // catcher's language, not frozen in English.
  if (const auto* catalogued = dynamic_cast<const CatalogueError*>(&cause)) {
    cause_ = std::make_shared<const CatalogueError>(*catalogued);
  } else if (const auto* conversion = dynamic_cast<const ConversionError*>(&cause)) {
    // A conversion failure has no number of its own; it becomes text 9612 with its text as the
    // single argument.
    cause_ = std::make_shared<const CatalogueError>(9612, std::vector{conversion->Text()});
  } else {
    // Any other cause keeps only its what() text, which no language change alters.
    plainCause_ = cause.what();
    hasPlainCause_ = true;
  }
  english_ = Text(LangRessource("ENGLISH"));
}

// The pointer stays valid for as long as this object lives.
const char* CatalogueError::what() const noexcept {
  return english_.c_str();
}

std::string CatalogueError::Text(const LangRessource& language) const {
  // A copy, so that appending the reason leaves arguments_ unchanged and Text can be called again
  // in another language.
  std::vector<std::string> all = arguments_;
  // No constructor sets more than one of these, so at most one extra argument is added.
  if (reason_)
    all.push_back(Reason(reason_, language));
  else if (cause_)
    all.push_back(cause_->Text(language));
  else if (hasPlainCause_)
    all.push_back(plainCause_);
  // Example: number 9610 with arguments {path} and reason ENOENT formats 9610 with {path, "No such
  // file or directory"} for an English resource.
  return language.Format(number_, all);
}

std::string CatalogueError::Describe(const std::exception& failure, const LangRessource& language) {
  if (const auto* catalogued = dynamic_cast<const CatalogueError*>(&failure))
    return catalogued->Text(language);
  if (const auto* conversion = dynamic_cast<const ConversionError*>(&failure))
    return language.Format(9612, {conversion->Text()});
  // A settings write names the registry value on Windows (9617) and the settings file elsewhere
  // (9616), each followed by the system reason.
  if (const auto* settings = dynamic_cast<const SettingsWriteError*>(&failure)) {
#ifdef _WIN32
    constexpr std::int32_t kPlaceText = 9617;
#else
    constexpr std::int32_t kPlaceText = 9616;
#endif
    return language.Format(
        kPlaceText, {SystemTextInMessage(settings->Place()), Reason(settings->Code(), language)});
  }
  // Running out of memory gets the ENOMEM wording, which needs no allocation-dependent details.
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
    return language.Reason(ENOMEM);
  // An unknown exception gives its own what() text, untranslated.
  return failure.what();
}

std::string CatalogueError::Reason(const std::error_code& error, const LangRessource& language) {
  // Windows' sharing and lock violations: the file is open in another program.
  constexpr int kSharingViolation = 32;
  constexpr int kLockViolation = 33;
  // errno-style codes go straight to the catalogue's wording.
  if (error.category() == std::generic_category())
    return language.Reason(error.value());
  // Sharing and lock violations are checked before the generic mapping, so the user is told that
  // another program holds the file.
  if (std::string_view(error.category().name()) == "windows" &&
      (error.value() == kSharingViolation || error.value() == kLockViolation)) {
    return language.Reason(LangRessource::kFileInUse);
  }
  // Other categories, such as system codes, are tried through their generic equivalent when one
  // exists.
  const std::error_condition condition = error.default_error_condition();
  if (condition.category() == std::generic_category())
    return language.Reason(condition.value());
  // Last resort: the category's own message.
  return SystemTextInMessage(error.message());
}

std::string CatalogueError::WriteFailure(const std::string& path, const std::system_error& failure,
                                         const LangRessource& language) {
  // AtomicFile refuses a target that is no regular file with EINVAL.
  if (failure.code() == std::errc::invalid_argument)
    return language.Format(
        9610, {SystemTextInMessage(path), language.Reason(LangRessource::kNotRegularFile)});
  // What a failed write left at the target is said with it.
  std::int32_t number = 9610;
  // Only an AtomicFile failure says what it left at the target. For any other system_error, and
  // for kUnknown, the number stays 9610.
  if (const auto* atomic = dynamic_cast<const AtomicFile::Failure*>(&failure)) {
    using Leaves = AtomicFile::Failure::Leaves;
    switch (atomic->Left) {
      case Leaves::kNoFolder:
        // A missing folder leaves nothing at the target, so 9507 carries only the path and no
        // system reason.
        return language.Format(9507, {SystemTextInMessage(path)});
      case Leaves::kEmpty:
        number = 9508;
        break;
      case Leaves::kDamaged:
        number = 9509;
        break;
      case Leaves::kOldContent:
        number = 9510;
        break;
      case Leaves::kUnknown:
        break;
    }
  }
  // Example: kOldContent with EACCES formats 9510 with the path and "Permission denied".
  return language.Format(number, {SystemTextInMessage(path), Reason(failure.code(), language)});
}

}  // namespace korvane
