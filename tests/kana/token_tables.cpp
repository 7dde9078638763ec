// tests/kana/token_tables.cpp - hand-made token tables for the rule tests.
#include "token_tables.h"

namespace {

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == by) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

Token tok(const std::string& row) {
  const std::vector<std::string> f = split(row, '|');
  Token t;
  t.surface = f[0];
  if (f.size() > 1) {
    const std::vector<std::string> pos = split(f[1], '-');
    t.pos1 = pos[0];
    if (pos.size() > 1) t.pos2 = pos[1];
    if (pos.size() > 2) t.pos3 = pos[2];
    if (pos.size() > 3) t.pos4 = pos[3];
  }
  if (f.size() > 2) t.kana = t.pron = t.braille = f[2];
  t.known = !t.kana.empty();
  if (f.size() > 3) t.goshu = f[3];
  if (f.size() > 4) t.cForm = f[4];
  if (f.size() > 5) t.iForm = f[5];
  return t;
}

TokenTable tokens(const std::vector<std::string>& rows) {
  TokenTable table;
  for (const std::string& s : rows) table.push_back(tok(s));
  return table;
}

std::string joinUnits(const std::vector<std::string>& units) {
  std::string out;
  for (const std::string& u : units) out += (out.empty() ? "" : "\xE3\x80\x80") + u;
  return out;
}
