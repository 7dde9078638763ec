// platform/key_input.cpp - terminal bytes to key events.
#include "platform/key_input.h"

#include <cstdint>

#include "platform/utf8_encode.h"

namespace {

constexpr char Esc = '\x1b';

// Modifier bits of a keyboard-protocol report, after the 1 that it adds is taken away.
constexpr unsigned ModShift = 1, ModAlt = 2, ModCtrl = 4, ModSuper = 8, ModHyper = 16, ModMeta = 32;
constexpr unsigned ModCommand = ModAlt | ModCtrl | ModSuper | ModHyper | ModMeta;

// Protocol key codes that are no text: the private-use block holds the functional keys.
constexpr char32_t KeypadEnter = 57414;
constexpr char32_t CapsLockKey = 57358, NumLockKey = 57360;
constexpr char32_t FirstModifierKey = 57441, LastModifierKey = 57454;
constexpr char32_t FirstPrivateUse = 57344, LastPrivateUse = 63743;
constexpr unsigned long NumberCap = 0x10FFFF + 1;  // larger numbers are no key: kept from overflowing


// The numbers of one ";" field of a report, split at ":"; an empty part reads as 0.
std::vector<unsigned long> fieldNumbers(const std::string& field) {
  std::vector<unsigned long> numbers(1, 0);
  for (char c : field) {
    if (c == ':') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      unsigned long& n = numbers.back();
      n = n * 10 + static_cast<unsigned long>(c - '0');
      if (n > NumberCap) n = NumberCap;
    }
  }
  return numbers;
}

std::vector<std::string> splitFields(const std::string& params) {
  std::vector<std::string> fields(1);
  for (char c : params) {
    if (c == ';') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

KeyKind commandKind(char32_t code, unsigned mods) {
  if ((mods & ModCommand) != ModCtrl) return KeyKind::Other;
  switch (code) {
    case 'd': return KeyKind::EndOfInput;
    case 'c': return KeyKind::Interrupt;
    case '\\': return KeyKind::Quit;
    case 'z': return KeyKind::Suspend;
    default: return KeyKind::Other;
  }
}

bool isModifierKey(char32_t code) {
  return (code >= CapsLockKey && code <= NumLockKey) || (code >= FirstModifierKey && code <= LastModifierKey);
}

bool isTextCode(char32_t code) {
  return code >= 0x20 && code != 0x7F && code <= 0x10FFFF && (code < FirstPrivateUse || code > LastPrivateUse);
}

// What a text key types: the text the terminal sent with it, else its shifted form.
std::string keyText(const std::vector<unsigned long>& key, unsigned mods, const std::vector<std::string>& fields) {
  std::string text;
  if (fields.size() > 2) {
    for (unsigned long point : fieldNumbers(fields[2])) {
      if (isTextCode(static_cast<char32_t>(point))) appendUtf8(text, static_cast<char32_t>(point));
    }
    if (!text.empty()) return text;
  }
  char32_t code = static_cast<char32_t>(key[0]);
  if ((mods & ModShift) != 0) {
    if (key.size() > 1 && isTextCode(static_cast<char32_t>(key[1]))) code = static_cast<char32_t>(key[1]);
    else if (code >= 'a' && code <= 'z') code = code - 'a' + 'A';
  }
  appendUtf8(text, code);
  return text;
}

// "CSI code[:shifted[:base]] [; modifiers[:event] [; text]] u"
KeyEvent protocolReport(const std::string& params) {
  KeyEvent event;
  event.reported = true;
  if (params.empty() || params[0] < '0' || params[0] > '9') return event;  // an answer, not a key
  const std::vector<std::string> fields = splitFields(params);
  const std::vector<unsigned long> key = fieldNumbers(fields[0]);
  const std::vector<unsigned long> modifiers = fields.size() > 1 ? fieldNumbers(fields[1]) : std::vector<unsigned long>{1};
  const unsigned mods = modifiers[0] > 0 ? static_cast<unsigned>(modifiers[0] - 1) & 0xFF : 0;
  const unsigned long type = modifiers.size() > 1 ? modifiers[1] : 1;
  event.action = type == 3 ? KeyAction::Release : type == 2 ? KeyAction::Repeat : KeyAction::Press;
  const char32_t code = static_cast<char32_t>(key[0]);
  event.code = code;
  event.shifted = (mods & (ModShift | ModCommand)) != 0;
  if (code == '\r' || code == KeypadEnter) event.kind = KeyKind::Enter;
  else if (code == 0x7F || code == '\b') event.kind = KeyKind::Backspace;
  else if (code == 0x1B) event.kind = KeyKind::Escape;
  else if (isModifierKey(code)) event.kind = KeyKind::Modifier;
  else if ((mods & ModCommand) != 0) event.kind = commandKind(code, mods);
  else if (isTextCode(code)) event.kind = KeyKind::Text;
  if (event.kind == KeyKind::Text) event.text = keyText(key, mods, fields);
  return event;  // a text key always has text: its code passed isTextCode
}

KeyKind controlKind(unsigned char c) {
  switch (c) {
    case '\r': case '\n': return KeyKind::Enter;
    case 0x7F: case '\b': return KeyKind::Backspace;
    case 0x04: return KeyKind::EndOfInput;
    case 0x03: return KeyKind::Interrupt;
    case 0x1C: return KeyKind::Quit;
    case 0x1A: return KeyKind::Suspend;
    default: return KeyKind::Other;
  }
}

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void KeyParser::feed(const char* bytes, std::size_t count, long timeMs) {
  bytes_.erase(0, pos_);
  pos_ = 0;
  bytes_.append(bytes, count);
  timeMs_ = timeMs;
}

bool KeyParser::next(KeyEvent& event) {
  const std::size_t start = pos_;
  if (!nextEvent(event)) return false;
  event.bytes = bytes_.substr(start, pos_ - start);
  return true;
}

bool KeyParser::nextEvent(KeyEvent& event) {
  if (pos_ >= bytes_.size()) return false;
  event = KeyEvent();
  event.timeMs = timeMs_;
  const std::size_t size = bytes_.size();
  const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
  if (c == Esc) {
    if (pos_ + 1 >= size) return false;  // a lone ESC: the Escape key, or a sequence to come
    const char second = bytes_[pos_ + 1];
    if (second == '[') {
      std::size_t at = pos_ + 2;
      while (at < size && static_cast<unsigned char>(bytes_[at]) >= 0x20 && static_cast<unsigned char>(bytes_[at]) <= 0x3F) ++at;
      if (at >= size) return false;
      const unsigned char final = static_cast<unsigned char>(bytes_[at]);
      const std::string params = bytes_.substr(pos_ + 2, at - pos_ - 2);
      if (final < 0x40 || final > 0x7E) {  // broken: dropped up to the byte that broke it
        pos_ = at;
        return true;
      }
      pos_ = at + 1;
      if (final == '~' && (params == "200" || params == "201")) {
        event.kind = params == "200" ? KeyKind::PasteStart : KeyKind::PasteEnd;
        return true;
      }
      if (final == 'A' && (params.empty() || params == "1;1" || params.rfind("1;1:", 0) == 0)) {
        event.kind = KeyKind::Up;  // with the event type of the keyboard protocol when it came
        if (params == "1;1:2") event.action = KeyAction::Repeat;
        if (params == "1;1:3") event.action = KeyAction::Release;
        return true;
      }
      if (final == 'u') {
        const long time = event.timeMs;
        event = protocolReport(params);
        event.timeMs = time;
      }
      return true;
    }
    if (second == 'O') {
      if (pos_ + 2 >= size) return false;
      if (bytes_[pos_ + 2] == 'M') event.kind = KeyKind::Enter;  // keypad Enter in application mode
      if (bytes_[pos_ + 2] == 'A') event.kind = KeyKind::Up;     // the cursor keys in application mode
      pos_ += 3;
      return true;
    }
    if (second == Esc) {
      event.kind = KeyKind::Escape;
      pos_ += 1;
      return true;
    }
    pos_ += 2;  // Alt and a key
    return true;
  }
  if (c < 0x20 || c == 0x7F) {
    event.kind = controlKind(c);
    event.code = c;
    ++pos_;
    if (c == '\r' && pos_ < size && bytes_[pos_] == '\n') ++pos_;
    return true;
  }
  std::size_t length = utf8Length(c);
  if (pos_ + length > size) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(bytes_[pos_ + i]) & 0xC0) != 0x80) length = 1;
  }
  event.kind = KeyKind::Text;
  event.code = c < 0x80 ? c : 0;
  event.text = bytes_.substr(pos_, length);
  pos_ += length;
  return true;
}

bool KeyParser::hasPending() const { return pos_ < bytes_.size(); }

void KeyParser::flushPending(std::vector<KeyEvent>& events) {
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == Esc && pos_ + 1 == bytes_.size()) {
    KeyEvent event;
    event.kind = KeyKind::Escape;
    event.code = 0x1B;
    event.bytes = "\x1b";
    event.timeMs = timeMs_;
    events.push_back(event);
  } else if (bytes_[pos_] != Esc) {  // the head of a UTF-8 character: let it through as text
    KeyEvent event;
    event.kind = KeyKind::Text;
    event.text = bytes_.substr(pos_);
    event.bytes = event.text;
    event.timeMs = timeMs_;
    events.push_back(event);
  }
  bytes_.clear();
  pos_ = 0;
}

std::string KeyParser::takeRest() {
  std::string rest = bytes_.substr(pos_);
  bytes_.clear();
  pos_ = 0;
  return rest;
}
