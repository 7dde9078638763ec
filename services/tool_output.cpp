// services/tool_output.cpp - a text stream on the scratch file of a replacement.
#include "services/tool_output.h"

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/text_stream.h"
#include "services/tool_report.h"

namespace {

// The replacement under way; a run writes one output file at a time.
ReplacementFile output;

}  // namespace

bool openToolOutput(TextStream& stream, const char* path, const char* mode) {
  if (!output.begin(path, TargetName::FollowLink, std::strchr(mode, '+') != nullptr)) return false;
  if (output.openStream(stream, mode)) return true;
  output.abandon();
  return false;
}

bool finishToolOutput(TextStream& stream, bool ok) {
  const bool written = stream.flush() && !stream.hasError() && ok;
  stream.close();
  if (written && output.commit()) return true;
  if (written && output.nameTaken()) {
    reportProblem("%s: the scratch file was replaced by another file while it was written; nothing was put in place",
                  output.target().c_str());
  }
  output.abandon();
  return false;
}

bool holdToolOutputs(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (path.empty() || holdForRun(path.c_str())) continue;
    if (errno == EWOULDBLOCK) {
      reportBusy(path.c_str());
    } else {
      reportProblem("%s: %s", path.c_str(), std::strerror(errno));
    }
    return false;
  }
  return true;
}
