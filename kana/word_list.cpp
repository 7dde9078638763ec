// kana/word_list.cpp - the exception table and user dictionaries.
#include "kana/word_list.h"

#include "kana/encoding.h"
#include "kana/kana_text.h"
#include "kana/widen.h"

namespace {

std::string trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  return std::string(text.substr(b, e - b));
}

// Comma-separated fields; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (auto& f : fields) f = trim(f);
  return fields;
}

// Katakana (and digits) with U+3000 between units; "" when another character is in it.
std::string brailleReading(const std::string& field) {
  const std::string wide = toKatakana(widenText(field));
  std::string out;
  for (std::size_t at = 0, n = 0; at < wide.size(); at += n) {
    const char32_t c = decodeUtf8(wide, at, n);
    if (c == FullWidthBlank) {
      if (!out.empty() && out.compare(out.size() - 3, 3, FullWidthBlankUtf8) != 0) out += FullWidthBlankUtf8;
      continue;
    }
    if (!isKatakana(c) && !isFullWidthDigit(c)) return "";
    out.append(wide, at, n);
  }
  while (out.size() >= 3 && out.compare(out.size() - 3, 3, FullWidthBlankUtf8) == 0) out.resize(out.size() - 3);
  return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string_view::npos; from = at + 1) {
    lines.push_back(text.substr(from, at - from));
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

std::string decodeLine(std::string_view line, bool utf8, std::vector<BadByte>& bad) {
  std::string out;
  if (utf8) decodeUtf8Line(line, out, bad);
  else decodeShiftJisLine(line, out, bad);
  return out;
}

}  // namespace

std::vector<std::string> WordList::read(std::string_view bytes, bool user) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const bool utf8 = isValidUtf8(bytes);
  std::vector<std::string> problems;
  std::size_t number = 0;
  for (std::string_view raw : splitLines(bytes)) {
    ++number;
    std::vector<BadByte> bad;
    const std::string line = trim(decodeLine(raw, utf8, bad));
    if (!bad.empty()) problems.push_back("line " + std::to_string(number) + ": bytes that form no character skipped");
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = splitFields(line);
    WordEntry entry;
    entry.surface = widenText(fields[0]);
    entry.reading = fields.size() > 1 ? brailleReading(fields[1]) : "";
    entry.pos = fields.size() > 2 ? fields[2] : "";
    entry.user = user;
    if (entry.surface.empty() || entry.reading.empty()) {
      problems.push_back("line " + std::to_string(number) + ": needs a print form and its braille kana (kana only)");
      continue;
    }
    add(std::move(entry));
  }
  return problems;
}

namespace {

// Most tokens begin no entry: a look at their first character says so without a search.
// Characters beyond the BMP share one slot.
std::size_t firstKey(std::string_view text) {
  std::size_t n = 0;
  const char32_t c = decodeUtf8(text, 0, n);
  return c < 0x10000 ? c : 0;
}

}  // namespace

void WordList::add(WordEntry entry) {
  firstCharacters_[firstKey(entry.surface)] = true;
  if (entry.surface.size() > longest_) longest_ = entry.surface.size();
  anyUser_ = anyUser_ || entry.user;
  const auto found = bySurface_.find(entry.surface);
  if (found != bySurface_.end()) {
    entries_[found->second] = std::move(entry);
    return;
  }
  bySurface_.emplace(entry.surface, entries_.size());
  entries_.push_back(std::move(entry));
}

const WordEntry* WordList::find(std::string_view surface) const {
  const auto found = bySurface_.find(std::string(surface));
  return found == bySurface_.end() ? nullptr : &entries_[found->second];
}

std::vector<WordMatch> WordList::findUserSpans(std::string_view sentence) const {
  std::vector<WordMatch> spans;
  if (!anyUser_) return spans;
  for (std::size_t at = 0, n = 0; at < sentence.size(); at += n) {
    decodeUtf8(sentence, at, n);
    if (!firstCharacters_[firstKey(sentence.substr(at))]) continue;
    const std::size_t room = std::min(longest_, sentence.size() - at);
    for (std::size_t length = room; length > 0; --length) {
      const WordEntry* entry = find(sentence.substr(at, length));
      if (entry == nullptr || !entry->user) continue;
      spans.push_back({at, at + length, entry});
      n = length;
      break;
    }
  }
  return spans;
}

void WordList::applyToTokens(TokenTable& tokens) const {
  if (entries_.empty()) return;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].surface.empty() || !firstCharacters_[firstKey(tokens[i].surface)]) continue;
    std::string joined;
    std::size_t bestEnd = 0;
    const WordEntry* best = nullptr;
    for (std::size_t j = i; j < tokens.size() && joined.size() + tokens[j].surface.size() <= longest_; ++j) {
      joined += tokens[j].surface;
      if (const WordEntry* entry = find(joined)) {
        best = entry;
        bestEnd = j + 1;
      }
    }
    if (best == nullptr) continue;
    Token merged;
    merged.surface = best->surface;
    merged.kana = best->reading;
    merged.known = true;
    merged.forced = true;
    merged.userEntry = best->user;
    merged.offset = tokens[i].offset;
    setEntryPos(merged, best->pos);
    tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(bestEnd));
    tokens[i] = std::move(merged);
  }
}

void setEntryPos(Token& token, const std::string& pos) {
  token.pos1 = token.pos2 = token.pos3 = token.pos4 = "";
  if (pos.empty() || pos == "名詞" || pos == "普通名詞") {
    token.pos1 = "名詞";
    token.pos2 = "普通名詞";
  } else if (pos == "人名" || pos == "地名") {
    token.pos1 = "名詞";
    token.pos2 = "固有名詞";
    token.pos3 = pos;
  } else if (pos == "助数詞") {  // a counting word: after a number it attaches (１０レンショー)
    token.pos1 = "名詞";
    token.pos2 = "普通名詞";
    token.pos3 = "助数詞可能";
  } else if (pos == "固有名詞") {
    token.pos1 = "名詞";
    token.pos2 = "固有名詞";
  } else {
    token.pos1 = pos;  // 接尾辞, 接頭辞, 動詞, 副詞, 連体詞, 助詞 ... as the dictionary names them
  }
}
