/*
 * Without any locale variable, English.
 */
#include "platform/SystemLanguage.h"

namespace korvane {

char SystemLanguageCode() {
  return LanguageOfEnvironment().value_or('E');
}

}  // namespace korvane
