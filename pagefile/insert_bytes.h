// pagefile/insert_bytes.h - bytes put into the middle of the edited file without a moment
// in which it is neither the old file nor the new one.
#pragma once

#include <string>

// Inserts bytes, stored as they are, at offset of state.brailleFile, which then goes on
// in the new file (its lock held throughout). The new file is written whole beside the
// old one and renamed over it; where that cannot be done (no room for a second file, a
// directory we may not write), the rest of the file is moved in place. False when the
// file could not take the bytes at all.
bool insertStoredBytes(long offset, const std::string& bytes);
