#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTest>

#include "TestRegistry.h"

// korvane_window_tests NAME [Qt Test options]: runs the window test class NAME.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The tests run on a German system unless a test says otherwise; set after Qt has read
  // the locale (the machine need not have a German one), so only the language rule sees it.
  qputenv("LC_ALL", "de_DE.UTF-8");
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s NAME [options]\nNAME is one of:\n%s", argv[0],
                 korvane::test::TestRegistry::Names().c_str());
    return 2;
  }
  auto test = korvane::test::TestRegistry::Create(argv[1]);
  if (!test) {
    std::fprintf(stderr, "no window test named %s\n", argv[1]);
    return 2;
  }
  std::vector<char*> arguments{argv[0]};
  for (int i = 2; i < argc; ++i)
    arguments.push_back(argv[i]);
  return QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
}
