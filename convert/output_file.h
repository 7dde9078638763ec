// convert/output_file.h - what a conversion checks before it writes its output file.
#pragma once

class TextStream;

// Ends the run (status 1, both files as they were) when input and output name one file,
// through different names or links too: writing the output would destroy the input.
void refuseSameFile(const char* input, const char* output);

// Opens output with mode, holding the file's lock for the run so that no editor works on
// it meanwhile. A file an editor holds ends the run (ErrorBusy) untouched; any other
// failure ends it with ErrorOpen.
void openOutputOrExit(TextStream& output, const char* name, const char* mode);
