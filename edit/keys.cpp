// edit/keys.cpp - escape sequences (xterm, VT220, rxvt and the keyboard protocol's
// reports) and control bytes to key names.
#include "edit/keys.h"

#include <vector>

namespace {

struct Sequence {
  std::vector<unsigned long> first;  // the first parameter and its ":" parts
  unsigned mods = 0;                 // Shift 1, Alt 2, Ctrl 4
  unsigned long event = 1;           // 1 press, 2 repeat, 3 release
  char final = 0;
};

// "CSI params final" or "SS3 final".
bool parse(const std::string& bytes, Sequence& s) {
  if (bytes.size() < 3 || bytes[0] != '\x1b' || (bytes[1] != '[' && bytes[1] != 'O')) return false;
  s.final = bytes.back();
  std::vector<std::vector<unsigned long>> fields(1, std::vector<unsigned long>(1, 0));
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      unsigned long& n = fields.back().back();
      if (n < 1000000) n = n * 10 + static_cast<unsigned long>(c - '0');
    } else if (c == ':') {
      fields.back().push_back(0);
    } else if (c == ';') {
      fields.emplace_back(1, 0);
    } else {
      return false;  // private or intermediate bytes: no key
    }
  }
  s.first = fields[0];
  if (fields.size() > 1) {
    if (fields[1][0] > 0) s.mods = static_cast<unsigned>(fields[1][0] - 1);
    if (fields[1].size() > 1) s.event = fields[1][1];
  }
  return true;
}

std::string withMods(unsigned mods, const std::string& name) {
  std::string prefix;
  if (mods & 4) prefix += "C-";
  if (mods & 2) prefix += "M-";
  if (mods & 1) prefix += "S-";
  return prefix + name;
}

std::string tildeKey(unsigned long n) {
  switch (n) {
    case 1: case 7: return "Home";
    case 2: return "Insert";
    case 3: return "Delete";
    case 4: case 8: return "End";
    case 5: return "PgUp";
    case 6: return "PgDn";
    case 11: return "F1";
    case 12: return "F2";
    case 13: return "F3";
    case 14: return "F4";
    case 15: return "F5";
    case 17: return "F6";
    case 18: return "F7";
    case 19: return "F8";
    case 20: return "F9";
    case 21: return "F10";
    case 23: return "F11";
    case 24: return "F12";
    default: return "";
  }
}

std::string letterKey(char final) {
  switch (final) {
    case 'A': return "Up";
    case 'B': return "Down";
    case 'C': return "Right";
    case 'D': return "Left";
    case 'H': return "Home";
    case 'F': return "End";
    case 'P': return "F1";
    case 'Q': return "F2";
    case 'R': return "F3";
    case 'S': return "F4";
    case 'M': return "Enter";
    default: return "";
  }
}

// A report of the keyboard protocol, "CSI code ; mods u".
std::string reportedKey(const Sequence& s) {
  const unsigned long code = s.first[0];
  const unsigned command = s.mods & ~1u;
  switch (code) {
    case 13: case 57414: return withMods(command, "Enter");
    case 127: case 8: return withMods(command, "Backspace");
    case 9: return withMods(s.mods, "Tab");
    case 27: return "Esc";
    default: break;
  }
  if (code >= 57344) return "";  // lone modifiers, locks and keypad keys
  if (command == 0) return "text";
  if (code >= 'A' && code <= 'Z') return withMods(command, std::string(1, static_cast<char>(code - 'A' + 'a')));
  if (code < 0x80) return withMods(command, std::string(1, static_cast<char>(code)));
  return "?";
}

}  // namespace

std::string keyName(const KeyEvent& key) {
  const std::string& bytes = key.bytes;
  if (key.kind == KeyKind::Modifier) return "";
  if (bytes.empty()) return "?";
  if (bytes[0] == '\x1b') {
    if (bytes.size() == 1) return "Esc";
    if (bytes.size() == 2) {
      const char c = bytes[1];
      if (c >= 'a' && c <= 'z') return std::string("M-") + c;
      if (c >= 'A' && c <= 'Z') return std::string("M-") + static_cast<char>(c - 'A' + 'a');
      return "?";
    }
    Sequence s;
    if (!parse(bytes, s)) return "?";
    if (s.event == 3) return "";  // releases matter to chords only
    std::string name;
    if (s.final == 'u') return reportedKey(s);
    if (s.final == '~') name = tildeKey(s.first[0]);
    else name = letterKey(s.final);
    if (name.empty()) return "?";
    return withMods(s.mods, name);
  }
  const unsigned char c = static_cast<unsigned char>(bytes[0]);
  if (c == '\r' || c == '\n') return "Enter";
  if (c == 0x7F || c == '\b') return "Backspace";
  if (c == '\t') return "Tab";
  if (c >= 1 && c <= 26) return std::string("C-") + static_cast<char>('a' + c - 1);
  if (c == 0 || c < 0x20) return "?";
  return "text";
}
