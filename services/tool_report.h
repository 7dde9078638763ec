// services/tool_report.h - what a companion tool tells the user: problems and findings on
// standard error, each behind the tool's name, results on standard output. The bytes go
// out as given (file names as the user typed them), through the console layer.
#pragma once

// The name put before every problem ("tactiko-brf"); set once at the tool's start.
void setReportName(const char* name);

// Prints "NAME: " and the formatted text, with a line end, on standard error.
void reportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

// As reportProblem, for one of many findings in a file (a line, a character): after
// MaxFindings of them the rest are only counted.
void reportFinding(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints how many findings were counted but not shown, if any, naming the file.
void reportHiddenFindings(const char* file);
// Starts the count of findings anew, for the next file.
void resetFindings();

// Prints a text of any length on standard output, and a usage text on standard error.
void reportText(const char* text);
void reportUsage(const char* text);

// Prints "NAME (TACTIKO) 1.55" (the product version) on standard output, for --version.
void reportVersion(const char* program);

// Prints the formatted text on standard output.
void reportResult(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Says on standard error that the file is for both sides of the paper: "両面" (in UTF-8,
// as the file names are given), the pages and the sheets they take, two sides a sheet.
void reportDuplex(const char* file, long pages);

// Says that the file is held by another process (an editor): tactiko's own words, in UTF-8
// as the file names are given.
void reportBusy(const char* file);

// A finding: the page area of a BASE file held marks bytes 0x1A on that page and line
// (1-based), which ended the file for its other readers; the tool left them out and went
// on behind them. Nothing when marks is 0.
void reportStrayEndMarks(const char* file, long page, long line, long marks);

// Says that an input that must be read twice is a pipe or a device, not a file.
void reportInputNotRegular(const char* file);

constexpr int MaxFindings = 20;
