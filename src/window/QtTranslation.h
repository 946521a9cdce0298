#pragma once

namespace korvane {

// Qt's own texts (the standard buttons of message boxes and file dialogs) follow the
// interface language: German through Qt's qtbase_de translation, English built in.
class QtTranslation {
 public:
  static void Apply(char langCode);
};

}  // namespace korvane
