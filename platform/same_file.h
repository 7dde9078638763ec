// platform/same_file.h - whether two names lead to one file.
#pragma once

// True when both names exist and are the same file (by device and inode), so that
// writing the one would empty the other before it is read.
bool isSameFile(const char* a, const char* b);

// True when writing a and b would write one file: the same file when both exist, else the
// same name once the directories are resolved ("OUT" and "./OUT", or a link to OUT).
bool namesSameFile(const char* a, const char* b);
