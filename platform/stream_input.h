// platform/stream_input.h - an input that may be a pipe, read as a stored file would be.
//
// A pipe, a FIFO, a socket or a terminal (`/dev/stdin`, `<(...)`) gives its bytes once,
// front to back, and has no length. Readers that look ahead and start again (the
// encoding of a text, a BRF's own layout, a checking pass before the writing one) open
// their input through here: such an input is read to its end at once into a scratch
// file that has no name (in TMPDIR, else /tmp), which then stands in for it, so the
// program sees the bytes a stored file of the same text would give. Memory stays
// bounded; the disk holds the copy until the descriptor is closed.
#pragma once

// True when path names a pipe, a FIFO, a socket or a character device: an input that
// can be read only once and has no length. False for a stored file, and for a name that
// cannot be looked up (its open will tell).
bool isStreamInput(const char* path);

// Opens path for reading, through the open guard; a stream input is copied as said
// above. Returns the descriptor (close-on-exec), or -1 with errno set when the file
// cannot be opened or the copy cannot be read or written (a full disk).
int openInputToRead(const char* path);
