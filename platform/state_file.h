// platform/state_file.h - the program's own state files (LOG.DAT, the line history).
//
// They live in a directory that others may be able to write to (a shared copy of the
// program), so a name there is never followed as a link and never opened when it is a
// FIFO or a device: a planted link cannot make the program read or overwrite the file it
// points to, and a FIFO cannot hold up the start. New contents go in by replacement.
#pragma once

#include <cstddef>
#include <string>

enum class StateFileStatus {
  Done,        // read or written
  Missing,     // not there (reading)
  Link,        // a symbolic link: refused, the file it points to untouched
  NotRegular,  // a FIFO, a device or a directory: refused, never read or written
  Failed,      // could not be read or written; errno says why
};

// Opens the state file at path for reading, without following a link and without waiting
// on a FIFO: a descriptor of a regular file, or -1 with status saying why.
int openStateFile(const char* path, StateFileStatus& status);

// Reads the state file at path, at most limit bytes of it, into bytes.
StateFileStatus readStateFile(const char* path, std::string& bytes, std::size_t limit);

// Puts a new file holding bytes in the place of path (platform/file_replace); a link or a
// file that is not a regular file is refused and left as it is. A file not there yet gets
// newMode (under the umask), one that is there keeps its own.
StateFileStatus writeStateFile(const char* path, const std::string& bytes, unsigned newMode = 0666);
