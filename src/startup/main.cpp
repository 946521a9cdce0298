#include <iostream>

int main() {
  std::cout << "korvane\n";
  return 0;
}
