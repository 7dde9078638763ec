// convert/checked_flush.h - flushing a conversion's output, with a failed write as the end of the run.
#pragma once

class TextStream;

// Flushes every stream; when output is in error (a full disk, say) ends the program
// through exitWithError(ErrorWrite, name), so no success is reported after a lost write.
void flushOrExit(TextStream& output, const char* name);
