// platform/file_lock.h - the lock an editor holds on its file, taken by every writer.
//
// The lock is an exclusive advisory flock on the file itself, as tactiko takes it on the
// file it edits (TextStream::open with lock): a writer that cannot have it leaves the file
// alone. flock locks belong to an open file, so a second lock taken by this very process
// through another descriptor is refused as well; a run that holds its outputs for its whole
// length says so here, and its replacements then take no second lock.
#pragma once

// Opens the regular file path names (a link followed) and takes its lock. Returns the
// descriptor that holds it, to be closed when done; -1 when it cannot, errno EWOULDBLOCK
// when another process (or another descriptor of this one) holds the lock.
int lockFile(const char* path);

// Holds the lock on the file path names until the process ends, so that no second run
// writes it meanwhile; a name with no file yet is remembered, and a file that appears under
// it and was not this run's own counts as held. False, errno EWOULDBLOCK, when another
// process holds the lock (or made the file after it was remembered absent).
bool holdForRun(const char* path);

// True when path is one of the names this run holds.
bool isHeldForRun(const char* path);

// True when a name remembered absent has since been given a file by someone else.
bool isTakenFromRun(const char* path);

// A new file, open and locked through fd, has just taken path's name: the run holds it in
// place of the old one, fd kept open until the process ends.
void holdReplacedForRun(const char* path, int fd);

// Forgets every name held for the run and closes their descriptors (for tests).
void releaseRunHolds();
