// convert/output_file.h - what a conversion checks before it writes its output file.
#pragma once

class TextStream;

// Ends the run (status 1, both files as they were) when input and output name one file,
// through different names or links too: writing the output would destroy the input.
void refuseSameFile(const char* input, const char* output);

// Removes the scratch files a killed save or conversion left beside name
// (removeStaleScratchFiles), one line on standard error each. Called once name is open
// and locked, so that no writer of ours is at work on it.
void removeStaleScratchOf(const char* name);

// Opens output with mode ("w" or "w+") on a scratch file beside name that takes its place
// only in finishReplacedOutputOrExit: a kill or a full disk meanwhile leaves the old file,
// or none. The old file's lock is held until then, so a file an editor holds ends the run
// (ErrorBusy) untouched; any other failure ends it with ErrorOpen. A name that is no
// regular file (a terminal, a pipe, /dev/null) is written in place.
void openReplacedOutputOrExit(TextStream& output, const char* name, const char* mode);

// As openReplacedOutputOrExit, for a run that appends: the scratch file ("r+") starts as a
// byte-for-byte copy of the file there. False, nothing changed, when there is no file of
// that name; a file that cannot be read or copied ends the run as above.
bool openAppendedOutputOrExit(TextStream& output, const char* name);

// Closes output and puts its file in name's place; a failure ends the run with
// ErrorWrite, the old file as it was and no scratch file left.
void finishReplacedOutputOrExit(TextStream& output, const char* name);
