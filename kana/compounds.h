// kana/compounds.h - where a compound noun is divided.
#pragma once

#include <cstddef>
#include <vector>

// One meaning unit of a compound: a noun with its suffixes, or a prefix with its noun.
struct CompoundElement {
  std::size_t morae = 0;   // beats of its reading
  bool counts = false;     // a two-kanji Sino word: as long as three beats
  bool keep = false;       // stands alone whatever its length: names, numbers, our entries
  bool voiced = false;     // begins voiced at the seam (連濁): the compound is one word
};

// For each seam between neighbouring elements (size - 1 of them): true when a blank
// stands there. Elements of three beats or more stand apart; a shorter one joins the
// element before it, or the one after it when it comes first; a voiced one joins the
// element before it.
std::vector<bool> compoundBlanks(const std::vector<CompoundElement>& elements);
