// fuzz/fuzz_support.cpp - a private directory, the open guard and in-process runs.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "frame/fatal_exit.h"
#include "frame/run_state.h"
#include "pagefile/header.h"
#include "platform/console.h"
#include "platform/open_guard.h"
#include "platform/text_stream.h"

namespace fs = std::filesystem;

namespace {

struct ProgramEnded {
  int status;
};

[[noreturn]] void throwEnd(int status) { throw ProgramEnded{status}; }

// Relative names without "..", or names inside the fuzz directory; the data files
// themselves stay as they are, so every run sees the same tables.
bool insideFuzzDir(const char* path, const char* mode) {
  const std::string name(path);
  if (name.find("..") != std::string::npos) return false;
  const bool writes = mode[0] == 'w' || mode[1] == '+';
  const std::string base = name.substr(name.rfind('/') + 1);
  if (writes && base.size() > 4 && base.compare(base.size() - 4, 4, ".DAT") == 0 && base != "LOG.DAT") return false;
  if (name.empty() || name[0] != '/') return true;
  return name.rfind(fuzzDir() + "/", 0) == 0 || name == "/dev/full" || name == "/dev/null";
}

std::string madeDir;  // the directory fuzzDir made, removed at exit

void removeFuzzDir() {
  if (madeDir.empty()) return;
  std::error_code ignored;
  fs::remove_all(madeDir, ignored);
}

// libFuzzer's own paths, made absolute before the first input changes directory: corpus
// directories and files, and the flags that name a file or a directory.
constexpr const char* PathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                     "-merge_control_file=", "-features_dir=", "-mutation_graph_file=",
                                     "-data_flow_trace=", "-seed_inputs="};

std::string absolute(const std::string& cwd, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : cwd + "/" + path;
}

std::string absoluteList(const std::string& cwd, const std::string& list) {
  if (!list.empty() && list[0] == '@') return "@" + absolute(cwd, list.substr(1));
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    out += absolute(cwd, list.substr(start, comma - start));
    if (comma == std::string::npos) return out;
    out += ',';
    start = comma + 1;
  }
}

std::string absoluteArgument(const std::string& cwd, const std::string& arg) {
  if (arg.empty()) return arg;
  if (arg[0] != '-') return absolute(cwd, arg);
  for (const char* flag : PathFlags) {
    const std::size_t length = std::strlen(flag);
    if (arg.compare(0, length, flag) != 0) continue;
    const std::string value = arg.substr(length);
    return flag + (std::strcmp(flag, "-seed_inputs=") == 0 ? absoluteList(cwd, value) : absolute(cwd, value));
  }
  return arg;
}

}  // namespace

// Before libFuzzer reads its flags: every relative path it will use is made absolute, and
// crashing inputs go where a run without the flag puts them, the directory it started in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::string cwd = fs::current_path().string();
  bool artifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    const std::string arg = (*argv)[i];
    artifactPrefix = artifactPrefix || arg.rfind("-artifact_prefix=", 0) == 0;
    args.push_back(i == 0 ? arg : absoluteArgument(cwd, arg));
  }
  if (!artifactPrefix) args.insert(args.begin() + 1, "-artifact_prefix=" + cwd + "/");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}

const std::string& fuzzDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/tactiko-fuzz-XXXXXX";
    const std::string made = ::mkdtemp(pattern);
    madeDir = made;
    for (const char* name : {"CONFIG.DAT", "COMMAND.DAT", "TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT"}) {
      fs::copy_file(std::string(FUZZ_DATA_DIR) + "/" + name, made + "/" + name);
    }
    // Another settings file (a test's, a small layout with word wrap) explores other paths.
    if (const char* config = std::getenv("FUZZ_CONFIG")) {
      fs::copy_file(config, made + "/CONFIG.DAT", fs::copy_options::overwrite_existing);
    }
    ::setenv("TACTIKO_DIR", made.c_str(), 1);
    // FUZZ_CONSOLE=utf8 types the console input as a UTF-8 terminal would.
    const char* console = std::getenv("FUZZ_CONSOLE");
    ::setenv("TACTIKO_CONSOLE", console != nullptr ? console : "sjis", 1);
    if (::chdir(made.c_str()) != 0) std::abort();
    std::atexit(removeFuzzDir);  // a run that ends, ended by libFuzzer or by a time limit, leaves nothing
    setOpenGuard(insideFuzzDir);
    setEndProgramHandler(throwEnd);
    return made;
  }();
  return dir;
}

void startRun() {
  fuzzDir();
  resetRunState();
  resetConsole();
}

std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  std::vector<std::string> out(parts);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (std::size_t i = 0; i < parts; ++i) {
    const std::size_t cut = i + 1 == parts ? std::string::npos : text.find(std::string("\x00\xff", 2), start);
    if (cut == std::string::npos) {
      out[i] = text.substr(start);
      break;
    }
    out[i] = text.substr(start, cut - start);
    start = cut + 2;
  }
  return out;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int runProgramInProcess(const std::vector<std::string>& args, const std::string& input) {
  startRun();
  std::string output;
  consoleUseForTest(input, &output);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int status = 0;
  try {
    status = runProgram(static_cast<int>(copy.size()), argv.data());
  } catch (const ProgramEnded& end) {
    status = end.status;
  }
  closeAllStreams();
  return status;
}

bool headerAccepted(const std::string& path) {
  resetRunState();
  if (!state.brailleFile.open(path.c_str(), "r") || state.brailleFile.length() == 0) return false;
  const bool accepted = readOrCreateHeader() == 0;
  state.brailleFile.close();
  return accepted;
}
