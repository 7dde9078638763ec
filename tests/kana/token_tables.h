// tests/kana/token_tables.h - hand-made token tables for the rule tests.
#pragma once

#include <string>
#include <vector>

#include "kana/token.h"

// One token from "surface|pos1-pos2-pos3-pos4|reading|goshu|cForm|iForm"; fields after
// the surface may be left off. The reading fills kana, pron and braille, so a table can
// go to the division directly or through readToken.
Token tok(const std::string& row);
TokenTable tokens(const std::vector<std::string>& rows);

// Units joined by U+3000, as they read on the page.
std::string joinUnits(const std::vector<std::string>& units);
