// tables/key_lookup.h - the entry of a key table that matches at a place in a line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/table_data.h"

// What a lookup gives: the lengths of the matching entry's key and value, and the value.
struct KeyMatch {
  std::uint32_t keyLength;
  std::uint32_t valueLength;
  const char* value;  // followed by at least ValueSlack readable bytes
};

// Bytes that may be read behind every value, so that short values are copied in one move.
constexpr std::size_t ValueSlack = 16;

// The keys of a table as a trie. Every key that begins a text lies on the one path the
// text spells out, so the first match in file order is the lowest entry number met on
// that path. Each node knows that lowest number so far (best) and the lowest of the keys
// that run on below it; once those come no earlier, the answer is known.
struct KeyTrie {
  static constexpr std::uint32_t None = KeyTable::None;
  static constexpr std::uint32_t Walk = None - 1;  // an answer row's "go on to the child"
  // A pair answer from here up (below Walk) names a Continuation; answers that name an
  // entry stay below it.
  static constexpr std::uint32_t ContinueBase = 0x80000000U;

  struct Node {
    std::uint32_t best = None;      // first entry matching along the path to this node
    std::uint32_t below = None;     // first entry whose key runs on past this node
    std::uint32_t firstChild = 0;   // children: edges[firstChild] on, sorted by byte
    std::uint32_t childCount = 0;
    std::uint32_t denseRow = None;  // with many children (and at the root): its row in rows
  };
  struct Edge {
    unsigned char byte;
    std::uint32_t node;
  };
  // For a node with many children, by the next byte: the answer when the walk can stop
  // at the child, and else the child and the child's own row, read side by side.
  struct DenseRow {
    std::array<std::uint32_t, 256> answer;
    std::array<std::uint32_t, 256> childRow;
    std::array<std::uint32_t, 256> child;
  };
  // Where the first two bytes leave mostly keys of four bytes to look at (a kana and its
  // small kana, say): the answers by the next two bytes, found by a search of fixed steps,
  // or by the second byte alone when all those with an answer of their own begin with one
  // byte (the lead byte of the small kana). An answer from ContinueBase up is the node the
  // walk goes on from, where a longer key may still come first.
  struct Continuation {
    static constexpr int Size = 32;
    std::array<std::uint16_t, Size> next;     // sorted; the last one repeated to fill
    std::array<std::uint32_t, Size> answer;   // beside each next
    std::uint32_t otherwise;                  // for any other next two bytes
    unsigned char sharedFirst = 0;            // that one byte, or NUL when they differ
    std::array<std::uint32_t, 256> bySecond;  // with sharedFirst: the answers by the second byte

    std::uint32_t answerFor(const unsigned char* text) const {
      const unsigned first = text[0];
      if (sharedFirst != 0) return first == sharedFirst ? bySecond[text[1]] : otherwise;
      const unsigned key = first << 8 | (first == 0 ? 0 : text[1]);
      std::size_t at = 0;
      for (std::size_t step = Size / 2; step > 0; step /= 2) at = next[at + step] <= key ? at + step : at;
      return next[at] == key ? answer[at] : otherwise;
    }
  };

  // What the trie was built from, so that a table parsed again is never answered from it.
  std::uint64_t generation = 0;  // different for every build, for what is worked out from a trie
  const KeyTable* table = nullptr;
  const KeyTable::Entry* entries = nullptr;
  std::size_t entryCount = 0;

  std::vector<Node> nodes;  // nodes[0] is the root, the empty path
  std::vector<Edge> edges;
  std::vector<DenseRow> rows;
  std::string values;             // every value, each followed by ValueSlack NUL bytes
  std::vector<KeyMatch> matches;  // by entry number, pointing into values
  // The answer for every first two bytes of a text (the second NUL for a text of one
  // byte), or Walk where a longer key may still come first: one look for most lookups.
  std::vector<std::uint32_t> pairAnswer;
  std::vector<Continuation> continuations;
  // A byte that every lookup at it removes, whatever follows (its own key with an empty
  // value), so that a pass can drop it without a lookup; NUL when there is none.
  char droppedByte = '\0';

  // The entry number that matches, the walk standing at start with at to go.
  std::uint32_t walkFrom(const Node& start, const unsigned char* at) const {
    const Node* node = &start;
    while (node->below < node->best && *at != 0) {
      const std::uint32_t next = childOf(*node, *at++);
      if (next == None) break;
      node = &nodes[next];
    }
    return node->best;
  }

  // True when the answer for text (NUL-terminated) is the same whatever follows its first
  // available bytes: the walk ends before it would look further.
  bool resolvesWithin(const char* text, std::size_t available) const {
    const Node* node = &nodes[0];
    for (std::size_t at = 0; node->below < node->best; ++at) {
      if (at == available) return false;
      const std::uint32_t next = childOf(*node, static_cast<unsigned char>(text[at]));
      if (next == None) return true;
      node = &nodes[next];
    }
    return true;
  }

  std::uint32_t childOf(const Node& node, unsigned char byte) const {
    if (node.denseRow != None) return rows[node.denseRow].child[byte];
    const Edge* edge = edges.data() + node.firstChild;
    for (const Edge* end = edge + node.childCount; edge != end; ++edge) {
      if (edge->byte == byte) return edge->node;
    }
    return None;
  }
};

// The trie of table, built when the table was indexed (or now, when it has changed since).
const KeyTrie& trieOf(const KeyTable& table);

// Lookups in one table, its trie found once for a whole pass; the table must stay as it
// is while the finder is in use. The finder keeps the trie's arrays at hand itself, so a
// pass that writes bytes between lookups need not fetch them again.
class KeyFinder {
 public:
  explicit KeyFinder(const KeyTable& table)
      : trie_(trieOf(table)), pairAnswer_(trie_.pairAnswer.data()), matches_(trie_.matches.data()) {}

  // The first entry in file order whose whole key begins text (NUL-terminated), as a read
  // of the table from its top finds it; nullptr when none does.
  const KeyMatch* find(const char* text) const {
    const unsigned char first = static_cast<unsigned char>(text[0]);
    const unsigned char second = first == 0 ? 0 : static_cast<unsigned char>(text[1]);
    std::uint32_t answer = pairAnswer_[first << 8 | second];
    if (answer < KeyTrie::ContinueBase) return matches_ + answer;
    if (answer == KeyTrie::None) return nullptr;
    if (answer == KeyTrie::Walk) return walk(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    answer = trie_.continuations[answer - KeyTrie::ContinueBase].answerFor(bytes + 2);
    if (answer != KeyTrie::None && answer >= KeyTrie::ContinueBase) {
      answer = trie_.walkFrom(trie_.nodes[answer - KeyTrie::ContinueBase], bytes + 4);
    }
    return answer == KeyTrie::None ? nullptr : matches_ + answer;
  }
  // KeyTrie::droppedByte of the table.
  char droppedByte() const { return trie_.droppedByte; }
  // The entry number of what find gave.
  std::uint32_t entryOf(const KeyMatch* match) const { return static_cast<std::uint32_t>(match - matches_); }
  const KeyTrie& trie() const { return trie_; }

 private:

  const KeyMatch* walk(const char* text) const {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    const KeyTrie::DenseRow* row = &trie_.rows[0];
    for (;; ++at) {
      const std::uint32_t answer = row->answer[*at];
      if (answer != KeyTrie::Walk) return answer == KeyTrie::None ? nullptr : &trie_.matches[answer];
      const std::uint32_t childRow = row->childRow[*at];
      if (childRow == KeyTrie::None) {
        const std::uint32_t found = trie_.walkFrom(trie_.nodes[row->child[*at]], at + 1);
        return found == KeyTrie::None ? nullptr : &trie_.matches[found];
      }
      row = &trie_.rows[childRow];
    }
  }

  const KeyTrie& trie_;
  const std::uint32_t* const pairAnswer_;
  const KeyMatch* const matches_;
};

// Builds the lookup indexes of table from its entries and firstEmptyKey.
void indexKeyTable(KeyTable& table);
