// fuzz/fuzz_support.h - what every fuzz target shares: a private directory, input split
// into parts, and the program run in-process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The target's own directory (with the shipped data files), created once and removed at
// exit; the program may open nothing outside it. Every run starts from a fresh state.
// libFuzzer's relative paths are made absolute first (LLVMFuzzerInitialize), so that
// changing into it does not move a corpus or where crashing inputs go.
const std::string& fuzzDir();
void startRun();

// The input cut at every "\x00\xff" into at most `parts` pieces (missing ones empty).
std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t parts);

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

// Runs the whole program with the arguments and console input; returns its exit status.
int runProgramInProcess(const std::vector<std::string>& args, const std::string& input);

// True when the program's header reader accepts the file at path as it is now.
bool headerAccepted(const std::string& path);
