#include <exception>
#include <iostream>

#include "platform/Cp1252.h"
#include "startup/VeskStartup.h"

int main(int argc, char** argv) {
  try {
    return korvane::VeskStartup(argc, argv, std::cout, std::cerr).Run();
  } catch (const std::exception& failure) {
    std::cerr << korvane::Cp1252ToUtf8(failure.what()) << std::endl;
    return korvane::kExitGenerationFailed;
  }
}
