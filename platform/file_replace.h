// platform/file_replace.h - a file replaced by a complete new one in one step.
//
// The new contents are written to a scratch file beside the target, made safe on disk,
// then renamed over it: a reader, or a kill at any moment, sees either the old file or
// the new one, never a mix. The scratch file is handled by its descriptor from creation to
// rename, so a name swapped for a link in a shared folder is never followed.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <string>
#include <vector>

class TextStream;

// Called, when set, after the scratch file is on disk and its name checked, just before
// the rename; tests set it to change the directory at that moment. Never set otherwise.
extern void (*beforeScratchRename)(const std::string& scratchPath);

// How a target name is taken. A document may be reached through a link, which is followed
// to its file. A state file in a directory others may write to is only ever the name
// itself: a link there is refused, never followed, and one put there while the new file
// is written is replaced itself, the file it points to untouched.
enum class TargetName { FollowLink, Itself };

// A new file beside a target, to be renamed over it once complete.
class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();  // a scratch file not put in place is removed
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Creates an empty file ".NAME.XXXXXX" exclusively, never through a link, in the
  // directory of the file target names (a link there is followed to that file), and
  // holds an exclusive lock (flock) on it: the lock tells a live scratch file from one a
  // killed run left. False, errno set, when it cannot be made. With TargetName::Itself
  // only the directories are resolved, never the name itself.
  bool create(const char* target, TargetName name = TargetName::FollowLink);
  bool isOpen() const { return fd_ >= 0; }
  // The scratch file's descriptor for reading and writing; a stream that takes a copy
  // (TextStream::adopt) shares its lock.
  int descriptor() const { return fd_; }
  const std::string& path() const { return path_; }

  // Gives the file the target's permission bits and owner (where allowed), or for a
  // target not yet there those of a new file under the umask, writes it to disk, checks
  // that its name still is this file and renames it over the target. False, with the
  // target as it was, when any step fails; nameTaken() then tells whether the scratch
  // name had been given to another file.
  bool putInPlace();
  bool nameTaken() const { return nameTaken_; }

  // Removes the scratch name while it still is this file (never a file put there in its
  // place) and closes the descriptor. After putInPlace only the descriptor is closed.
  void remove();

 private:
  bool nameIsThisFile() const;
  // Puts the file under the target's name where the name still is this file: the names are
  // exchanged and the result checked, so a swap at the very last moment is undone too.
  bool renameChecked();

  int fd_ = -1;
  int dirFd_ = -1;          // the directory the scratch file and the target are in
  std::string path_;        // the scratch file's full name
  std::string name_;        // its name in the directory
  std::string targetName_;  // the target's name in the directory
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool nameTaken_ = false;
};

// When this run began: a scratch file older than that was not made by it.
const timespec& programStartTime();

// Removes the scratch files of target (".NAME.XXXXXX" beside it) that a killed run left:
// only regular files of that pattern owned by this user, last changed before startedAt
// and held by no lock. Returns the names removed.
std::vector<std::string> removeStaleScratchFiles(const char* target, const timespec& startedAt);

// A program's output file, written whole before it takes the target's name: a kill, a
// full disk or a failed write leaves the old file, or none, never part of one. A target
// that is there and no regular file (a terminal, a pipe, /dev/null) is written in place,
// and never removed.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // a replacement not committed is abandoned
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Takes the lock an editor holds on the target (platform/file_lock), kept until commit
  // or abandon, and makes the scratch file. False when the target is held by another
  // process (errno EWOULDBLOCK), when the scratch file cannot be made, or when the target
  // is there and may not be written, as opening it for writing would have refused. With
  // TargetName::Itself a target that is a link (errno ELOOP) or no regular file (EINVAL)
  // is refused too, never written in place. A writer that reads its output back says
  // so (readsBack): a pipe is then refused at once (errno ESPIPE), before an open that
  // would wait for a reader.
  bool begin(const char* target, TargetName name = TargetName::FollowLink, bool readsBack = false);
  // Opens stream (mode "w", "w+", or "r+" on what was written) on the file the bytes go to, for a writer of its own;
  // its writes then stay out of write() and go through commit() the same. "w+" is
  // refused on a pipe (errno ESPIPE): nothing written there can be read back.
  bool openStream(TextStream& stream, const char* mode);
  // Appends bytes; false once a write has failed.
  bool write(const char* data, std::size_t size);
  bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
  // Writes what is left to disk and puts the file in the target's place; false, the
  // target as it was and the scratch gone, when any step fails.
  bool commit();
  // Drops what was written; the target stays as it was.
  void abandon();
  // After a failed commit: the scratch name had been given to another file.
  bool nameTaken() const { return scratch_.nameTaken(); }
  // The name given to begin().
  const std::string& target() const { return target_; }

 private:
  bool flushBuffer();
  void releaseLock();

  std::string target_;
  ScratchFile scratch_;
  bool inPlace_ = false;  // a device or a pipe: written directly, nothing renamed
  int fd_ = -1;
  bool failed_ = false;
  std::string buffer_;
  int lockFd_ = -1;       // holds the target's lock from begin to commit or abandon
  bool runHeld_ = false;  // the run holds the target (holdForRun): no lock of its own
};
