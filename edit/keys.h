// edit/keys.h - key events as the names the editor's key table uses.
#pragma once

#include <string>

#include "platform/key_input.h"

// "Up", "C-Home", "F5", "C-s", "M-c", "Enter", "Backspace", "Esc", "Tab", "text" for a
// key that types text, "" for one to pass over (a release, a lone modifier), "?" for a
// sequence that names no key.
std::string keyName(const KeyEvent& key);
