// Cam file import benchmark: "generate ROWS FILE" writes a cam file of mixed rows,
// "read FILE" imports it and prints the counters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "import/CSVImport.h"
#include "platform/ConsoleDialogs.h"

namespace {

// Writes a comment line and four header lines, then ROWS random data rows, all ending in CR LF;
// returns 1 when the file cannot be opened or closed.
int Generate(long rows, const char* path) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    std::perror(path);
    return 1;
  }
  std::fputs(
      "<! generated cam file />\r\n"
      "ANGLEANGLECAM,ProgNo,Output,On,Off\r\n"
      "ANGLETIMECAM,ProgNo,Output,On,Duration\r\n"
      "ITC,TYPE,ITC\r\n"
      "ITC,PROGRAM,OUTPUT,IDLE ON,IDLE OFF\r\n",
      out);
  // The seed is fixed, so the same ROWS always writes the same file.
  std::uint32_t seed = 1;
  auto next = [&](std::uint32_t bound) {
    // A linear congruential step that wraps modulo 2^32 through unsigned overflow; the shift drops
    // the low bits, whose cycles are short. From seed 1, next(16) gives 1015568748 >> 8 = 3967065,
    // and 3967065 % 16 = 9.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  static const char* const kDirections[] = {"positive", "negative", "both"};
  static const char* const kTypes[] = {"E", "M", "S", "P", "N"};
  static const char* const kLinks[] = {"AND", "OR", "AND/", "OR/"};
  for (long i = 0; i < rows; ++i) {
    const std::uint32_t program = next(16);
    const std::uint32_t output = next(32);
    const std::uint32_t on = next(3600);
    // Of twenty rows: 8 angle-angle, 4 angle-time, 3 dead-time, 2 direction, 3 logic.
    const std::uint32_t kind = next(20);
    if (kind < 8) {
      // Off lies 0 to 899 past On, so it can reach 4498, beyond the 0 to 3599 range of On.
      std::fprintf(out, "ANGLEANGLECAM,%u,%u,%u,%u\r\n", program, output, on, on + next(900));
    } else if (kind < 12) {
      std::fprintf(out, "ANGLETIMECAM,%u,%u,%u,%u\r\n", program, output, on, next(5000));
    } else if (kind < 14) {
      // Draws 12 and 13 write a dead-time row with both idle values, and draw 14 writes one with
      // the first value alone.
      std::fprintf(out, "ITC,%u,%u,%u,%u\r\n", program, output, next(100), next(100));
    } else if (kind < 15) {
      std::fprintf(out, "ITC,%u,%u,%u\r\n", program, output, next(100));
    } else if (kind < 17) {
      // Outputs here are numbered from 1, so they run from 1 to 32.
      std::fprintf(out, "TurnDirectionInfo,%u,%s\r\n", output + 1, kDirections[next(3)]);
    } else {
      std::fprintf(out, "LOGIC,%u,%u,%s%s,%u,%s,%s,%u,%s,%s,%u,%s,%s,%u,%s,%u,%s,%u\r\n", program,
                   output, next(2) ? "/" : "", next(2) ? "I" : "M", next(64), kTypes[next(5)],
                   kLinks[next(4)], next(64), kTypes[next(5)], kLinks[next(4)], next(64),
                   kTypes[next(5)], kLinks[next(4)], next(64), kTypes[next(5)], next(1000),
                   next(2) ? "falling" : "raising", next(8));
    }
  }
  // A failed close, such as an unflushed write, also returns 1.
  return std::fclose(out) == 0 ? 0 : 1;
}

int Read(const char* path) {
  korvane::ConsoleDialogs dialogs(std::cerr);
  korvane::CSVImport import;
  import.ReadCamFile(path, dialogs);
  // Reports the import's public counters after ReadCamFile; the exit code is 0 whatever the read
  // found.
  std::printf("cams %d, dead times %d, last direction output %d, angle-time cams %d, logic %d\n",
              import.CamCount, import.DeadTimeCount, import.LastDirectionOutput,
              import.AngleTimeCamCount, import.LogicCount);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments the command is empty and falls through to the usage message, which exits
  // with 2.
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "generate" && argc == 4)
    return Generate(std::atol(argv[2]), argv[3]);
  if (command == "read" && argc == 3)
    return Read(argv[2]);
  std::fprintf(stderr, "usage: import_bench generate ROWS FILE | import_bench read FILE\n");
  return 2;
}
