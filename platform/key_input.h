// platform/key_input.h - terminal input bytes as key events: plain bytes, escape sequences
// and the progressive keyboard protocol's "CSI code ; modifiers : event u" reports.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class KeyKind {
  Text,         // a key that types text (text holds its bytes as the terminal sent them)
  Enter,
  Backspace,
  Escape,
  EndOfInput,   // Ctrl-D
  Interrupt,    // Ctrl-C
  Quit,         // Ctrl-backslash
  Suspend,      // Ctrl-Z
  Modifier,     // Shift, Ctrl, Alt, lock keys pressed or released on their own
  Up,           // the up arrow without modifiers (CSI A, SS3 A, or its report)
  PasteStart,   // CSI 200 ~: what follows up to PasteEnd was pasted, not typed
  PasteEnd,     // CSI 201 ~
  Other,        // other arrows, function keys, Tab, other controls and combinations
};

enum class KeyAction { Press, Repeat, Release };

struct KeyEvent {
  KeyKind kind = KeyKind::Other;
  KeyAction action = KeyAction::Press;
  char32_t code = 0;     // the key's Unicode code (unshifted), 0 when unknown
  bool reported = false; // came as a keyboard-protocol report, not as a plain byte
  bool shifted = false;  // reported with Shift (or another modifier) held, locks aside
  std::string text;      // Text: what the key types
  std::string bytes;     // the bytes the terminal sent for this key, escape sequence whole
  long timeMs = 0;       // when its bytes were read
};

// Splits the bytes read from a terminal into key events. A lone ESC, or a sequence cut
// at the end of what has arrived, stays pending: more bytes may complete it.
class KeyParser {
 public:
  void feed(const char* bytes, std::size_t count, long timeMs);
  // The next complete event; false when none is ready.
  bool next(KeyEvent& event);
  // True when an ESC or a cut sequence waits for more bytes.
  bool hasPending() const;
  // Nothing more came: a lone ESC becomes the Escape key, a cut sequence is dropped.
  void flushPending(std::vector<KeyEvent>& events);
  // When the last bytes were fed.
  long lastFeedMs() const { return timeMs_; }
  // Every byte not yet parsed, pending ones included; the parser is empty afterwards.
  std::string takeRest();

 private:
  bool nextEvent(KeyEvent& event);

  std::string bytes_;
  std::size_t pos_ = 0;
  long timeMs_ = 0;
};
