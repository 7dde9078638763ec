// layout/layout_report.h - what tactiko-layout tells the user: problems on standard error,
// results on standard output, plain ASCII apart from the file names given to it.
#pragma once

// Prints "tactiko-layout: " and the formatted text, with a line end, on standard error.
void reportLayoutProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the formatted text on standard output.
void reportLayoutResult(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a text of any length on standard output.
void reportLayoutText(const char* text);
