// app/startup.cpp - from the command line to a conversion or the editor, and back out.
#include "app/startup.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/messages.h"
#include "app/settings.h"
#include "convert/braille_to_notation.h"
#include "convert/output_file.h"
#include "convert/notation_to_braille.h"
#include "editor/input_loop.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/fatal_exit.h"
#include "frame/help.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "platform/end_signals.h"
#include "platform/program_dir.h"
#include "platform/text_line_reader.h"
#include "services/settings.h"
#include "tables/table_reader.h"

namespace {

constexpr int UsageSection = 99;

// A directory too long for the buffer gives a cut path, which then fails to open.
void buildPath(char (&path)[NameSize], const char* file, const char* dir = state.programDir) {
  copyBounded(path, dir);
  appendBounded(path, file);
}

void buildDataPaths() {
  findProgramDir(state.programDir, sizeof state.programDir);
  copyBounded(state.stateDir, findStateDir(state.programDir).c_str());
  copyBounded(state.userConfigPath, userConfigPath().c_str());
  buildPath(state.configPath, "CONFIG.DAT");
  buildPath(state.commandPath, "COMMAND.DAT");
  buildPath(state.cellTablePath, "TENJI.DAT");
  buildPath(state.han2numPath, "HAN2NUM.DAT");
  buildPath(state.zen2numPath, "ZEN2NUM.DAT");
  buildPath(state.zen2zenPath, "ZEN2ZEN.DAT");
  // Without a state directory nothing is kept: an empty path opens nothing.
  if (state.stateDir[0] != '\0') buildPath(state.logPath, "LOG.DAT", state.stateDir);
}

void openForRun(TextStream& stream, const char* path) {
  if (!stream.open(path, "r")) exitWithError(ErrorOpen, path);
}

void openDataFiles() {
  if (!loadSettings(state.configPath, state.userConfigPath, reportConfigOutOfRange)) {
    exitWithError(ErrorOpen, state.configPath);
  }
  openForRun(state.commandFile, state.commandPath);
  openForRun(state.cellTableFile, state.cellTablePath);
  openForRun(state.han2numFile, state.han2numPath);
  openForRun(state.zen2numFile, state.zen2numPath);
  openForRun(state.zen2zenFile, state.zen2zenPath);
  loadTables();
}

// "/N", "/R" or "/B" in either case; an absolute path such as "/Notes/a.bse" is a file name.
bool isSwitch(const char* arg, char letter) {
  return arg[0] == '/' && std::toupper(static_cast<unsigned char>(arg[1])) == letter &&
         std::strchr(arg + 1, '/') == nullptr;
}

bool hasOption(const char* arg, char letter) {
  for (const char* p = arg; *p != '\0'; ++p) {
    if (std::toupper(static_cast<unsigned char>(*p)) == letter) return true;
  }
  return false;
}

[[noreturn]] void exitWithUsage(const char* message) {
  consolePrint(message);
  printHelpSection(UsageSection);
  closeAllStreams();
  endProgram(1);
}

// A number beyond 16 bits is no other number: the switch is refused as typed.
std::int16_t readLayoutCode(const char* arg) {
  const std::optional<std::int16_t> code = readDecimal<std::int16_t>(arg + 2);
  if (!code.has_value()) {
    consoleFormat(MsgUnknownSwitch, arg);
    exitWithUsage("");
  }
  return *code < MinLayoutCode ? 0 : *code;
}

void requireFileNames(int argc) {
  if (argc < 3) exitWithUsage(MsgMissingInputName);
  if (argc < 4) exitWithUsage(MsgMissingOutputName);
}

void runNotationConversion(int argc, char** argv) {
  requireFileNames(argc);
  const char* arg = argv[1];
  if (hasOption(arg, 'A')) state.settings.appendOutput = 1;
  if (hasOption(arg, 'P')) state.settings.convertPageLine = 0;
  copyBounded(state.textFileName, argv[2]);
  copyBounded(state.brailleFileName, argv[3]);
  convertNotationFile();
  if (hasOption(arg, 'E')) {
    state.settings.runMode = ModeEdit;
    consolePrint(MsgContinueEditing);
  }
}

void runReverseConversion(int argc, char** argv) {
  requireFileNames(argc);
  state.settings.dropPageLines = hasOption(argv[1], 'P') ? 1 : 0;
  state.settings.textUtf8 = hasOption(argv[1], 'U') ? 1 : 0;
  copyBounded(state.brailleFileName, argv[2]);
  copyBounded(state.textFileName, argv[3]);
  convertBrailleToText();
}

bool fileExists(const char* name) {
  struct stat info;
  return ::stat(name, &info) == 0;
}

void openEditedFile() {
  state.editor.inputMode = 0;
  // The file stays locked for the whole run: a second editor or a conversion writing to it
  // is refused instead of mixing its writes with ours.
  if (state.brailleFile.open(state.brailleFileName, "r+", true)) {
    removeStaleScratchOf(state.brailleFileName);
    return;
  }
  if (errno == EWOULDBLOCK) exitWithError(ErrorBusy, state.brailleFileName);
  // Never empty a file that exists but could not be opened for update.
  if (fileExists(state.brailleFileName) || !state.brailleFile.open(state.brailleFileName, "w+", true)) {
    exitWithError(errno == EWOULDBLOCK ? ErrorBusy : ErrorOpen, state.brailleFileName);
  }
  removeStaleScratchOf(state.brailleFileName);
  state.editor.inputMode = 1;
}

void startEditor(const char* firstArg) {
  catchEndSignals();  // Ctrl-C, a kill or a closed terminal still runs the end steps
  state.settings.textUtf8 = textEncodingFromEnvironment() == TextEncodingChoice::Utf8 ? 1 : 0;  // for V
  if (std::strcmp(firstArg, ".") == 0) {
    loadLastFileName();
  } else if (state.brailleFileName[0] == '\0') {
    copyBounded(state.brailleFileName, firstArg);
  }
  openEditedFile();
  if (readOrCreateHeader() != 0) exitWithError(ErrorBaseFile, state.brailleFileName);
  consolePrint(MsgEditorIntro);
  consoleFormat(MsgEditorFile, state.brailleFileName);
  if (state.editor.inputMode != 0) {
    consolePrint(MsgInputModeStart);
    positionFromOffset(state.brailleFile.length());
  } else {
    consolePrint(MsgBrowseModeStart);
    state.brailleFile.seek(BodyOffset);
    state.place.page = state.place.line = state.place.cell = 0;
  }
  consolePrint(state.editor.pageLine != 0 ? MsgEditorPageLineReserved : MsgEditorPageLineWritten);
  consoleFormat(MsgEditorLayout, state.place.cellsPerLine, state.place.linesPerPage, state.place.page + 1,
                state.place.line + 1, state.place.cell + 1);
  runEditorLoop();
}

}  // namespace

int runProgram(int argc, char** argv) {
  initConsole();
  buildDataPaths();
  openDataFiles();
  consolePrint(MsgBanner);
  if (argc < 2) exitWithUsage("");
  const char* arg = argv[1];
  if (argc == 2 && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0)) {
    if (arg[2] == 'h') printHelpSection(UsageSection);
    closeAllStreams();
    return 0;
  }
  state.settings.runMode = ModeEdit;
  if (isSwitch(arg, 'N')) {
    state.settings.runMode = ModeNotation;
    state.settings.layoutCode = readLayoutCode(arg);
  }
  if (isSwitch(arg, 'R')) state.settings.runMode = ModeReverse;
  if (isSwitch(arg, 'B')) {
    state.settings.runMode = ModeBraillePass;
    state.conversion.passThroughCount = BraillePassMaxLines;
    state.settings.convertPageLine = 0;
    state.settings.layoutCode = readLayoutCode(arg);
  }
  // The editor takes exactly one file name: more words mean a mistyped switch.
  if (state.settings.runMode == ModeEdit && argc > 2) {
    consoleFormat(MsgUnknownSwitch, arg);
    exitWithUsage("");
  }
  if (state.settings.runMode == ModeNotation || state.settings.runMode == ModeBraillePass) runNotationConversion(argc, argv);
  if (state.settings.runMode == ModeReverse) runReverseConversion(argc, argv);
  if (state.settings.runMode == ModeEdit) startEditor(arg);
  consolePrint(MsgFinished);
  closeAllStreams();
  if (endSignal() != 0) return 128 + endSignal();
  return state.outcome.writeFailed ? 1 : 0;  // what could not be stored was reported; the run is no success
}
