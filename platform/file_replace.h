// platform/file_replace.h - a file replaced by a complete new one in one step.
//
// The new contents are written to a scratch file beside the target, made safe on disk,
// then renamed over it: a reader, or a kill at any moment, sees either the old file or
// the new one, never a mix.
#pragma once

#include <cstddef>
#include <string>

// Creates an empty scratch file, exclusively, in the directory of the file target names
// (a symbolic link is followed to that file). Returns its path, "" on failure.
std::string createScratchBeside(const char* target);

// Gives the scratch file the target's permission bits (and owner, where allowed), or for a
// target not yet there those of a new file under the umask, writes it to disk and renames
// it over the file target names. False, with the target as it was, when any step fails;
// the caller removes the scratch file then.
bool replaceWithScratch(const std::string& scratch, const char* target);

// Removes a scratch file left by a failed replacement; silent when it is gone.
void removeScratch(const std::string& scratch);

// A program's output file, written whole before it takes the target's name: a kill, a
// full disk or a failed write leaves the old file, or none, never part of one. A target
// that is there and no regular file (a terminal, a pipe, /dev/null) is written in place.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // a replacement not committed is abandoned
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Takes the lock an editor holds on the target (platform/file_lock), kept until commit
  // or abandon, and makes the scratch file. False when the target is held by another
  // process (errno EWOULDBLOCK), when the scratch file cannot be made, or when the target
  // is there and may not be written, as opening it for writing would have refused.
  bool begin(const char* target);
  // The file the bytes go to, for a writer that opens it itself (a text stream); its own
  // writes then stay out of write() and go through commit() the same.
  const std::string& path() const { return path_; }
  // Appends bytes; false once a write has failed.
  bool write(const char* data, std::size_t size);
  bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
  // Writes what is left to disk and puts the file in the target's place; false, the
  // target as it was and the scratch gone, when any step fails.
  bool commit();
  // Drops what was written; the target stays as it was.
  void abandon();

 private:
  bool flushBuffer();
  void releaseLock();

  std::string target_;
  std::string path_;
  bool inPlace_ = false;  // a device or a pipe: written directly, nothing renamed
  int fd_ = -1;
  bool failed_ = false;
  std::string buffer_;
  int lockFd_ = -1;       // holds the target's lock from begin to commit or abandon
  bool runHeld_ = false;  // the run holds the target (holdForRun): no lock of its own
};
