// services/tool_output.h - the one output file of a tool's run, written under a scratch
// name and put in place whole (platform/file_replace): a kill, a full disk or a failed
// write leaves the old file, or none, never part of one.
#pragma once

#include <string>
#include <vector>

class TextStream;

// Opens stream (mode "w" or "w+") on a new file that will take path's place; false when
// it cannot be made, the target as it was.
bool openToolOutput(TextStream& stream, const char* path, const char* mode);

// Flushes and closes stream; when every write went through and ok holds, the file takes
// its target's place. False otherwise, the target as it was and nothing left behind.
bool finishToolOutput(TextStream& stream, bool ok);

// Holds every one of paths for the whole run (platform/file_lock), before anything is
// written, so that a file an editor holds, or a second run on the same names, leaves them
// all untouched. A held one is reported (reportBusy) and false returned; empty names are
// passed over.
bool holdToolOutputs(const std::vector<std::string>& paths);
