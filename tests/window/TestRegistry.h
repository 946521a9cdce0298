#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QObject>

namespace korvane::test {

// The Qt Test classes of the window, each run as its own CTest test by name.
class TestRegistry {
 public:
  using Factory = std::function<std::unique_ptr<QObject>()>;

  // Registers at static initialisation: static TestRegistry::Entry entry("Name", factory);
  struct Entry {
    Entry(const std::string& name, Factory factory);
  };

  static std::unique_ptr<QObject> Create(const std::string& name);
  static std::string Names();

 private:
  static std::map<std::string, Factory>& Factories();
};

}  // namespace korvane::test
