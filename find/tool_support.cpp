// find/tool_support.cpp - tables, encodings and output of the find and compare tools.
#include "find/tool_support.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "editor/browse.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "platform/program_dir.h"
#include "platform/shift_jis.h"
#include "services/table_files.h"
#include "services/tool_report.h"
#include "tables/dot_view.h"

namespace {

constexpr std::size_t OutputPiece = 1 << 16;

}  // namespace

bool openSearchTables(std::string& error) {
  findProgramDir(state.programDir, sizeof state.programDir);
  const char* failed = nullptr;
  if (!openTableFiles(failed)) {
    error = std::string("cannot open the table ") + failed;
    return false;
  }
  return true;
}

bool argumentsAreUtf8() {
  const char* choice = std::getenv("TACTIKO_CONSOLE");
  if (choice != nullptr && std::strcmp(choice, "utf8") == 0) return true;
  if (choice != nullptr && std::strcmp(choice, "sjis") == 0) return false;
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

std::string displayText(std::string_view cells) {
  renderFileLine(cells.data(), static_cast<int>(cells.size()));
  std::string text(state.render.text);
  state.render.text[0] = '\0';
  return text;
}

std::string dotText(std::string_view cells) { return dotPatterns(cells.data(), cells.size()); }

void ToolOutput::text(std::string_view shiftJis) {
  if (consoleEncoding() == ConsoleEncoding::Utf8) {
    appendShiftJisAsUtf8(shiftJis.data(), shiftJis.size(), true, pending_);
  } else {
    pending_.append(shiftJis);
  }
  if (pending_.size() >= OutputPiece) flush();
}

void ToolOutput::raw(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= OutputPiece) flush();
}

bool ToolOutput::flush() {
  if (!pending_.empty() && !failed_) failed_ = !consoleWriteBytes(pending_);
  pending_.clear();
  return !failed_;
}

bool readToolArguments(const char* tool, int argc, char** argv, std::initializer_list<ToolSwitch> switches,
                       ToolArguments& args) {
  bool switchesEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (switchesEnded || arg[0] != '-' || arg[1] == '\0') {
      args.operands.push_back(arg);
      continue;
    }
    const std::string_view name(arg);
    if (name == "--") {
      switchesEnded = true;
    } else if (name == "--help") {
      args.help = true;
    } else if (name == "--version") {
      args.version = true;
    } else {
      bool known = false;
      for (const ToolSwitch& candidate : switches) {
        if (name == candidate.name) *candidate.flag = known = true;
      }
      if (!known) {
        reportProblem("unknown option %s (see %s --help)", arg, tool);
        return false;
      }
    }
  }
  return true;
}

bool answerHelpOrVersion(const ToolArguments& args, const char* help, const char* tool, bool& written) {
  if (!args.help && !args.version) return false;
  if (args.version) {
    reportVersion(tool);
    written = true;
    return true;
  }
  ToolOutput out;
  out.raw(help);
  written = out.flush();
  return true;
}
