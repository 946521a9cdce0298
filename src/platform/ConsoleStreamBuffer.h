#pragma once

#include <streambuf>
#include <string>

namespace korvane {

// Windows only: the stream buffer of a standard handle for the program's UTF-8 output.
// On a console (cmd.exe, PowerShell) the text is written wide, so umlauts read right
// whatever the console's code page; redirected to a file or a pipe it stays UTF-8.
class ConsoleStreamBuffer : public std::streambuf {
 public:
  explicit ConsoleStreamBuffer(void* handle);
  ~ConsoleStreamBuffer() override;
  ConsoleStreamBuffer(const ConsoleStreamBuffer&) = delete;
  ConsoleStreamBuffer& operator=(const ConsoleStreamBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool Flush();

  void* handle_;
  bool console_;
  std::string pending_;
};

}  // namespace korvane
