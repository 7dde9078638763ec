// find/tool_support.h - what tactiko-find and tactiko-diff share: the tables, the console's
// encoding, lines shown as the page display shows them, and standard output.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Opens TENJI.DAT, HAN2NUM.DAT, ZEN2NUM.DAT and ZEN2ZEN.DAT from the data directory into
// state and parses them; false with the path that failed in error.
bool openSearchTables(std::string& error);

// True when arguments are UTF-8: TACTIKO_CONSOLE=utf8 (or sjis for Shift-JIS), else the
// locale's codeset.
bool argumentsAreUtf8();

// The display text (Shift-JIS) of a line of cells, as the page display renders it.
std::string displayText(std::string_view cells);
// The Unicode braille patterns (UTF-8) of a line of cells.
std::string dotText(std::string_view cells);

// Standard output gathered and written in large pieces. Text is Shift-JIS, converted to
// UTF-8 on a UTF-8 console (initConsole decides); raw bytes (file names, patterns) go as
// they are.
class ToolOutput {
 public:
  void text(std::string_view shiftJis);
  void raw(std::string_view bytes);
  // False once a write has failed.
  bool flush();
  ~ToolOutput() { flush(); }

 private:
  std::string pending_;
  bool failed_ = false;
};

// A command line: switches, each setting its flag, and the other arguments in order; "--"
// ends the switches, --help and --version are known to every tool. An unknown switch is
// reported through services/tool_report, whose name the tool has set.
struct ToolSwitch {
  const char* name;
  bool* flag;
};
struct ToolArguments {
  bool help = false;
  bool version = false;
  std::vector<const char*> operands;
};
// False after naming an unknown switch on standard error.
bool readToolArguments(const char* tool, int argc, char** argv, std::initializer_list<ToolSwitch> switches,
                       ToolArguments& args);
// Prints the help text or the version line as args asks; true when it did (the run ends
// then, with status 0 unless out could not be written, which the tool reports as trouble).
bool answerHelpOrVersion(const ToolArguments& args, const char* help, const char* tool, bool& written);
