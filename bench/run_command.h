// bench/run_command.h - one timed run of a command, as both benchmarks take it.
#pragma once

#include <string>
#include <vector>

struct Timing {
  double seconds = 1e9;  // wall time; the largest value until a run is taken
  long peakKilobytes = 0;
};

// Runs args once (in dir when it is not ""), its standard output and error to the file
// out, and returns its wall time and peak memory; a command that ends with another status
// than expected (0, or 1 for a comparison that finds differences) ends the benchmark.
Timing runOnce(const std::vector<std::string>& args, const std::string& out, const std::string& dir = "",
               int expectedStatus = 0);

// The faster of a and b.
inline Timing faster(const Timing& a, const Timing& b) { return b.seconds < a.seconds ? b : a; }
