// tests/tables/literal_tables.cpp - the literal algorithms the random tests compare with.
#include "tables/literal_tables.h"

#include <cstring>

#include "platform/shift_jis.h"
#include "platform/text_stream.h"

namespace literal {
namespace {

constexpr std::size_t MaxText = 1023;

void cut(std::string& line) {
  if (line.size() > MaxText) line.resize(MaxText);
}

bool isLead(char c) { return isLeadByte(static_cast<unsigned char>(c)); }

// The key and value of a key line, false when the line is passed over.
bool splitKeyLine(const std::string& line, bool fullWidth, std::string& key, std::string& value) {
  if (line.empty()) return false;
  std::size_t at = std::string::npos;
  if (fullWidth) {
    for (std::size_t i = 0; i < line.size(); i += isLead(line[i]) && i + 1 < line.size() ? 2 : 1) {
      if (line[i] == '=') {
        at = i;
        break;
      }
    }
  } else {
    at = line.find('=', 1);
  }
  if (at == std::string::npos || at == 0) return false;  // no separator, or an empty ZEN2NUM key
  key = line.substr(0, at);
  value = line.substr(at + 1);
  return true;
}

bool startsAt(const std::string& line, std::size_t at, const std::string& key) {
  return line.compare(at, key.size(), key) == 0 && at + key.size() <= line.size();
}

bool isPassedOver(unsigned char c, bool fullWidth) {
  if (fullWidth) return c < 0x80;
  return (c >= '1' && c <= '6') || c == '.' || c == '/' || c == '*' || c == ';';
}

// Inserts "." before (after == false) or after every byte c, going on behind it.
std::string dotAround(std::string line, char c, bool after) {
  for (std::size_t p = 0; p < line.size();) {
    if (line[p] != c) {
      ++p;
      continue;
    }
    line.insert(after ? p + 1 : p, ".");
    cut(line);
    p += 2;
  }
  return line;
}

std::string replaceAll(std::string line, char from, char to) {
  for (char& c : line) {
    if (c == from) c = to;
  }
  return line;
}

bool findCode(std::uint8_t code, const Lines& tenji, std::string& text) {
  for (const std::string& line : tenji) {
    if (line.empty() || line[0] == ';' || line.size() < 7) continue;
    if (static_cast<std::uint8_t>(line[6]) != code) continue;
    text = line.substr(7);
    return true;
  }
  return false;
}

std::string fullWidth(int second) { return std::string{'\x82', static_cast<char>(second)}; }

}  // namespace

Lines readLines(TextStream& file) {
  Lines lines;
  char buffer[512];
  file.seek(0);
  while (file.readLine(buffer, sizeof buffer) > 0) {
    buffer[std::strcspn(buffer, "\n")] = '\0';
    lines.emplace_back(buffer);
  }
  return lines;
}

std::string splitDoubled(std::string line) {
  for (std::size_t p = 0; p + 1 < line.size();) {
    if (line[p] == line[p + 1]) {
      line.insert(p + 1, ".");
      cut(line);
      p += 2;
    } else {
      ++p;
    }
  }
  return line;
}

std::string collapseDots(std::string line) {
  for (std::size_t at = line.find(".."); at != std::string::npos; at = line.find("..")) line.erase(at, 1);
  return line;
}

std::string tablePass(std::string line, const Lines& table, bool fullWidth) {
  std::size_t p = 0;
  while (p < line.size()) {
    if (isPassedOver(static_cast<unsigned char>(line[p]), fullWidth)) {
      ++p;
      continue;
    }
    std::string key, value;
    bool matched = false;
    for (const std::string& entry : table) {
      if (splitKeyLine(entry, fullWidth, key, value) && startsAt(line, p, key)) {
        matched = true;
        break;
      }
    }
    if (matched) {
      line.replace(p, key.size(), value);
      cut(line);
      p = std::min(p + value.size(), line.size());
    } else {
      line.erase(p, fullWidth && isLead(line[p]) && p + 1 < line.size() ? 2 : 1);
    }
  }
  return collapseDots(splitDoubled(line));
}

std::string normalise(std::string line) {
  if (line.empty()) return line;
  line += ".";
  cut(line);
  line = replaceAll(line, '\t', '.');
  line = dotAround(line, '/', false);
  line = dotAround(line, '*', false);
  line = dotAround(line, '0', false);
  line = dotAround(line, '0', true);
  line = replaceAll(line, ' ', '.');
  return collapseDots(splitDoubled(line));
}

std::string markCapitalWords(const std::string& line) {
  std::string out;
  for (std::size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) && at + 1 < line.size()) {
      out += line.substr(at, 2);
      at += 2;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && line[end] >= 'A' && line[end] <= 'Z') ++end;
    if (end - at < 2) {
      out += line[at++];
      continue;
    }
    out += '^';
    for (; at < end; ++at) out += static_cast<char>(line[at] - 'A' + 'a');
  }
  cut(out);
  return out;
}

std::string halveQuotedLetters(const std::string& line) {
  std::string out;
  std::string closing;  // the mark that ends the quotation, empty outside
  for (std::size_t at = 0; at < line.size();) {
    if (!isLead(line[at]) || at + 1 == line.size()) {
      out += line[at++];
      continue;
    }
    const std::string character = line.substr(at, 2);
    at += 2;
    const auto second = static_cast<unsigned char>(character[1]);
    if (!closing.empty() && character[0] == '\x82' && second >= 0x60 && second <= 0x79) {
      out += static_cast<char>('A' + second - 0x60);
    } else if (!closing.empty() && character[0] == '\x82' && second >= 0x81 && second <= 0x9A) {
      out += static_cast<char>('a' + second - 0x81);
    } else {
      if (closing.empty() && character == "\x81\x67") closing = "\x81\x68";
      else if (closing.empty() && character == "\x81\x65") closing = "\x81\x66";
      else if (character == closing) closing.clear();
      out += character;
    }
  }
  return out;
}

std::string expandIterationMarks(const std::string& line) {
  static const std::string voiceable =
      "\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1\x82\xb3\x82\xb5\x82\xb7\x82\xb9\x82\xbb"  // か to そ
      "\x82\xbd\x82\xbf\x82\xc2\x82\xc4\x82\xc6\x82\xcd\x82\xd0\x82\xd3\x82\xd6\x82\xd9"  // た to ほ
      "\x83\x4a\x83\x4c\x83\x4e\x83\x50\x83\x52\x83\x54\x83\x56\x83\x58\x83\x5a\x83\x5c"  // カ to ソ
      "\x83\x5e\x83\x60\x83\x63\x83\x65\x83\x67\x83\x6e\x83\x71\x83\x74\x83\x77\x83\x7a";  // タ to ホ
  std::string out;
  std::string previous;  // the kana just before, empty after anything else
  for (std::size_t at = 0; at < line.size();) {
    if (!isLead(line[at]) || at + 1 == line.size()) {
      out += line[at++];
      previous.clear();
      continue;
    }
    std::string character = line.substr(at, 2);
    at += 2;
    const auto second = static_cast<unsigned char>(character[1]);
    if (!previous.empty() && character[0] == '\x81' && second >= 0x52 && second <= 0x55) {
      const bool voiced = second == 0x53 || second == 0x55;
      character = previous;
      bool found = false;
      for (std::size_t i = 0; i < voiceable.size(); i += 2) found = found || voiceable.compare(i, 2, previous) == 0;
      if (voiced && found) character[1] = static_cast<char>(character[1] + 1);
      if (voiced && (previous == "\x82\xa4" || previous == "\x83\x45")) character = "\x83\x94";  // ヴ
    }
    const auto lead = static_cast<unsigned char>(character[0]), low = static_cast<unsigned char>(character[1]);
    const bool kana = (lead == 0x82 && low >= 0x9F && low <= 0xF1) || (lead == 0x83 && low >= 0x40 && low <= 0x96);
    previous = kana ? character : "";
    out += character;
  }
  return out;
}

std::string translate(const std::string& line, const Lines& zen2num, const Lines& han2num) {
  return tablePass(normalise(tablePass(markCapitalWords(halveQuotedLetters(expandIterationMarks(line))), zen2num, true)),
                   han2num, false);
}

std::string substitute(std::string line, const Lines& zen2zen) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::string* pattern = nullptr;
    std::string key, value;
    for (const std::string& rule : zen2zen) {
      const std::size_t at = rule.find('=');
      if (at == std::string::npos) continue;
      key = rule.substr(0, at);
      value = rule.substr(at + 1);
      if (key.empty() && !value.empty()) continue;  // would grow the line without end
      if (startsAt(line, pos, key)) {
        pattern = &key;
        break;
      }
    }
    if (pattern == nullptr || value.empty()) {
      pos += 2;
      continue;
    }
    line.replace(pos, key.size(), value);
    cut(line);
    pos += value.size();
  }
  for (;;) {  // the first blank, searched character by character, until none is left
    std::size_t at = 0;
    while (at < line.size() && line[at] != ' ') at += isLead(line[at]) && at + 1 < line.size() ? 2 : 1;
    if (at >= line.size()) break;
    line.erase(at, 1);
  }
  return line;
}

std::uint8_t lookupCell(const std::string& group, const Lines& tenji, std::string& text) {
  if (group.empty()) return 0;
  std::string pattern = "000000";
  for (char c : group) {
    if (c == '0') break;
    if (c >= '1' && c <= '6') pattern[c - '1'] = '1';
  }
  for (const std::string& line : tenji) {
    if (!line.empty() && line[0] == ';') continue;
    if (line.compare(0, 6, pattern) != 0) continue;
    text = line.size() > 7 ? line.substr(7) : "";
    return line.size() > 6 ? static_cast<std::uint8_t>(line[6]) : 0;
  }
  text.clear();
  return 0;
}

namespace {

// Three digit codes right behind at.
bool thousandsPoint(const std::string& codes, std::size_t at) {
  if (codes.size() - at < 4) return false;
  for (std::size_t i = at + 1; i <= at + 3; ++i) {
    if (codes[i] < 'A' || codes[i] > 'J') return false;
  }
  return true;
}

}  // namespace

void render(const std::string& codes, const Lines& tenji, std::string& line, int& numberMode, int& letterMode,
            int& capitalWord) {
  bool quoted = false;  // letter mode begun by 8: a blank keeps it
  for (std::size_t at = 0; at < codes.size(); ++at) {
    const auto code = static_cast<std::uint8_t>(codes[at]);
    if (code == '\n') continue;
    std::string text;
    if (findCode(code, tenji, text)) {
      if (code == '#') numberMode = 1;
      if (code == ';' || code == '8') {
        letterMode = 1;
        quoted = code == '8';
      }
    }
    if (numberMode == 1) {
      if (code >= 'A' && code <= 'J') text = fullWidth(code == 'J' ? 0x4F : 0x50 + code - 'A');
      else if (code != '#' && code != '1' && !(code == '\'' && thousandsPoint(codes, at))) numberMode = 0;
    }
    if (letterMode == 1) {
      const char* punctuation = code == '\'' ? "\x81\x66" : code == '1' ? "\x81\x43" : code == '4' ? "\x81\x44"
                                : code == '6'  ? "\x81\x49" : code == '5' ? "\x81\x48" : code == '@' ? "\x81\x97"
                                                                                                : nullptr;
      if (code >= 'A' && code <= 'Z') text = fullWidth(0x60 + code - 'A');
      else if (quoted && punctuation != nullptr) text = punctuation;  // ’ ， ． ！ ？ inside a foreign quotation
      else if (code != ';' && code != ',' && code != '8' && !(code == ' ' && quoted)) letterMode = 0;
    }
    const bool letter = code >= 'A' && code <= 'Z';
    if (letterMode == 0) quoted = false;
    if (letterMode == 0) {
      capitalWord = 0;
    } else if (code == ',') {
      capitalWord = capitalWord == 1 ? 2 : 1;
    } else if (letter && capitalWord == 3) {
      std::string sign;
      findCode(',', tenji, sign);
      line += sign;
    } else {
      capitalWord = letter && capitalWord == 2 ? 3 : 0;
    }
    line += text;
    cut(line);
  }
}

}  // namespace literal
