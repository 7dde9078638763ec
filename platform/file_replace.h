// platform/file_replace.h - a file replaced by a complete new one in one step.
//
// The new contents are written to a scratch file beside the target, made safe on disk,
// then renamed over it: a reader, or a kill at any moment, sees either the old file or
// the new one, never a mix.
#pragma once

#include <string>

// Creates an empty scratch file, exclusively, in the directory of the file target names
// (a symbolic link is followed to that file). Returns its path, "" on failure.
std::string createScratchBeside(const char* target);

// Gives the scratch file the target's permission bits (and owner, where allowed), writes
// it to disk and renames it over the file target names. False, with the target as it
// was, when any step fails; the caller removes the scratch file then.
bool replaceWithScratch(const std::string& scratch, const char* target);

// Removes a scratch file left by a failed replacement; silent when it is gone.
void removeScratch(const std::string& scratch);
