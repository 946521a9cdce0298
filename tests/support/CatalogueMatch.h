#pragma once

#include <string_view>

namespace korvane::test {

// True when the text is one of the catalogue's texts in the language ('D' or 'E'), its
// %1 to %9 filled with anything. Texts that are nothing but arguments match nothing.
bool IsCatalogueText(std::string_view text, char langCode);

}  // namespace korvane::test
