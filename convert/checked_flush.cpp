// convert/checked_flush.cpp - the write check at every flush of a conversion.
#include "convert/checked_flush.h"

#include "frame/fatal_exit.h"
#include "platform/text_stream.h"

void flushOrExit(TextStream& output, const char* name) {
  flushAllStreams();
  // The error flag is sticky, so one test here covers every write since the stream opened.
  if (output.hasError()) exitWithError(ErrorWrite, name);
}
