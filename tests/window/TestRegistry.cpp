/*
 * Maps test names to factories that make fresh test objects; global Entry objects fill it at
 * start-up.
 */
#include "TestRegistry.h"

namespace korvane::test {

TestRegistry::Entry::Entry(const std::string& name, Factory factory) {
  // emplace keeps the first factory when a name repeats.
  Factories().emplace(name, std::move(factory));
}

std::map<std::string, TestRegistry::Factory>& TestRegistry::Factories() {
  // Built on first use, so every Entry finds it constructed.
  static std::map<std::string, Factory> factories;
  return factories;
}

std::unique_ptr<QObject> TestRegistry::Create(const std::string& name) {
  const auto found = Factories().find(name);
  return found == Factories().end() ? nullptr : found->second();
}

std::string TestRegistry::Names() {
  std::string names;
  for (const auto& [name, factory] : Factories())
    names += name + "\n";
  return names;
}

}  // namespace korvane::test
