// fuzz/fuzz_convert.cpp - "/N" and "/B" of an arbitrary text file, and "/R" of arbitrary
// BASE bytes, with the shipped tables.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = splitInput(data, size, 2);
  const std::string dir = fuzzDir();
  writeBytes(dir + "/IN.TXT", parts[0]);
  const char* switches[] = {"/N", "/NP", "/B", "/N3205"};
  const std::string sw = switches[size % 4];
  std::remove((dir + "/OUT.BSE").c_str());
  const int status = runProgramInProcess({"tactiko", sw, "IN.TXT", "OUT.BSE"}, "");
  if (status == 0 && !headerAccepted(dir + "/OUT.BSE")) std::abort();
  if (status == 0) runProgramInProcess({"tactiko", "/R", "OUT.BSE", "BACK.TXT"}, "");
  writeBytes(dir + "/RAW.BSE", parts[1]);
  runProgramInProcess({"tactiko", size % 2 ? "/RP" : "/R", "RAW.BSE", "RAW.TXT"}, "");
  if (readBytes(dir + "/RAW.BSE") != parts[1]) std::abort();  // /R only reads its input
  return 0;
}
