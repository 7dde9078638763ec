// pagefile/insert_bytes.cpp - an insertion as a complete new file renamed over the old one.
#include "pagefile/insert_bytes.h"

#include <vector>

#include "frame/run_state.h"
#include "platform/file_replace.h"

namespace {

// Puts bytes into the middle of state.brailleFile, trying two ways in turn. insertByReplacing
// builds head, new bytes and tail in state.tmpFile and, once the rename has succeeded, swaps the
// two streams. When it returns false no swap has happened, so insertStoredBytes still works on the
// old stream and rewrites its tail there.
constexpr long ChunkSize = 1 << 16;

// The stored bytes of from [begin, end) into to at offset onward.
bool copyStored(TextStream& from, TextStream& to, long begin, long end, long offset) {
  std::vector<char> chunk(ChunkSize);
  while (begin < end) {
    const long want = end - begin < ChunkSize ? end - begin : ChunkSize;
    const long got = from.readStoredBytes(begin, chunk.data(), want);
    // A short read just moves both offsets by what came; getting nothing before end is a failure.
    if (got <= 0 || !to.writeStoredBytes(offset, chunk.data(), got)) return false;
    begin += got;
    offset += got;
  }
  return true;
}

bool insertByReplacing(long offset, const std::string& bytes, long length) {
  TextStream& file = state.brailleFile;
  TextStream& copy = state.tmpFile;
  ScratchFile scratch;  // locked while it lives; removed unless put in place
  if (!scratch.create(state.brailleFileName)) return false;
  const long size = static_cast<long>(bytes.size());
  const bool written = copy.adopt(scratch.descriptor(), "r+") && copyStored(file, copy, 0, offset, 0) &&
                       copy.writeStoredBytes(offset, bytes.data(), size) &&
                       copyStored(file, copy, offset, length, offset + size) && copy.flush() && !copy.hasError();
  if (!written || !scratch.putInPlace()) {
    copy.close();
    return false;
  }
  file.swapFiles(copy);
  copy.close();  // the old file, gone from the directory; its lock goes with it
  return true;
}

}  // namespace

bool insertStoredBytes(long offset, const std::string& bytes) {
  TextStream& file = state.brailleFile;
  const long length = file.length();
  if (offset < 0 || offset > length) return false;
  if (insertByReplacing(offset, bytes, length)) return true;
  std::string moved(static_cast<std::size_t>(length - offset), '\0');
  const long got = file.readStoredBytes(offset, moved.data(), static_cast<long>(moved.size()));
  const long kept = got < 0 ? 0 : got;  // the bytes that move, over the old ones but for the last
  moved.resize(static_cast<std::size_t>(kept));
  moved.insert(0, bytes);
  // The part past the old end first: a disk that cannot take it leaves the old bytes as
  // they were, not moved on with the last of them lost.
  const long grown = static_cast<long>(moved.size()) - kept;
  if (!file.writeStoredBytes(offset + kept, moved.data() + kept, grown)) {
    file.truncate(length);
    return false;
  }
  return file.writeStoredBytes(offset, moved.data(), kept);
}
