// tables/first_matching_key.cpp - the index of a key table: its keys as a trie, known
// to nothing outside this file.
//
// Rows of answers by the next byte, the answers for the first two bytes and a look-up of
// the next two let most lookups end in a few looks instead of a walk down the trie.
#include "tables/first_matching_key.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The keys of a table as a trie. Every key that begins a text lies on the one path the
// text spells out, so the first match in file order is the lowest entry number met on
// that path. Each node knows that lowest number so far (best) and the lowest of the keys
// that run on below it; once those come no earlier, the answer is known.
struct KeyIndex {
  static constexpr std::uint32_t None = KeyTable::None;
  static constexpr std::uint32_t Walk = None - 1;  // an answer row's "go on to the child"
  // A continuation's answer from here up (below Walk) names the node a walk goes on from;
  // answers that name an entry stay below it.
  static constexpr std::uint32_t ContinueBase = 0x80000000U;
  static constexpr std::uint32_t Undecided = ContinueBase - 1;  // a continuation leaves the pair's answer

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
  // small kana, say): the answers by all four bytes, in one slot of a table whose hash
  // gives every such four a slot of its own. Every lookup reads its slot, mostly one that
  // decides nothing: that costs less than telling beforehand which lookups need it. An
  // answer from ContinueBase up is the node the walk goes on from, where a longer key may
  // still come first.
  struct Continuation {
    std::uint32_t four = 0;  // first byte highest; 0 in an empty slot, which no four with a continuation is
    std::uint32_t answer = Undecided;
  };
  static std::uint32_t slotOf(std::uint32_t four, std::uint32_t multiplier, int shift) {
    return (four * multiplier) >> shift;
  }

  std::vector<Node> nodes;  // nodes[0] is the root, the empty path
  std::vector<Edge> edges;
  std::vector<DenseRow> rows;
  std::string values;             // every value, each followed by ValueSlack NUL bytes
  std::vector<KeyMatch> matches;  // by entry number, pointing into values
  // The answer for every first two bytes of a text (the second NUL for a text of one
  // byte), unless their continuation decides by the next two; Walk where a longer key
  // may still come first and no continuation was made.
  std::vector<std::uint32_t> pairAnswer;
  std::vector<Continuation> continuations;  // by slotOf the four bytes
  std::uint32_t multiplier = 1;
  int shift = 32;
  // A byte that every lookup at it removes, whatever follows (its own key with an empty
  // value), so that a pass can drop it without a lookup; NUL when there is none.
  char removedByte = '\0';
  // A byte that every lookup at it gives back as it is (its own key with itself as the
  // value), so that a pass can keep it without a lookup; NUL when there is none.
  char keptByte = '\0';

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

  std::uint32_t childOf(const Node& node, unsigned char byte) const {
    if (node.denseRow != None) return rows[node.denseRow].child[byte];
    const Edge* edge = edges.data() + node.firstChild;
    for (const Edge* end = edge + node.childCount; edge != end; ++edge) {
      if (edge->byte == byte) return edge->node;
    }
    return None;
  }

  // The first entry whose whole key begins text: most lookups end at the answers of the
  // first two bytes and the next two.
  const KeyMatch* find(const char* text) const {
    const unsigned char first = static_cast<unsigned char>(text[0]);
    const unsigned char second = first == 0 ? 0 : static_cast<unsigned char>(text[1]);
    const unsigned pair = first << 8 | second;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::uint32_t answer = pairAnswer[pair];
    if (second != 0) {  // only two bytes that are there have a continuation; none is read past the NUL
      const unsigned third = bytes[2];
      const std::uint32_t four = pair << 16 | third << 8 | (third == 0 ? 0 : bytes[3]);
      const Continuation& slot = continuations[slotOf(four, multiplier, shift)];
      if (slot.four == four && slot.answer != Undecided) answer = slot.answer;  // an empty slot leaves it
    }
    return matchOf(answer, text);
  }

  // The same for a text with at least four bytes before its NUL, read as one word.
  const KeyMatch* findInFour(const char* text) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::uint32_t four = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                               std::uint32_t{bytes[2]} << 8 | bytes[3];
    std::uint32_t answer = pairAnswer[four >> 16];
    const Continuation& slot = continuations[slotOf(four, multiplier, shift)];
    if (slot.four == four && slot.answer != Undecided) answer = slot.answer;
    return matchOf(answer, text);
  }

  // The entry an answer of the first four bytes stands for, walking on where it says so.
  const KeyMatch* matchOf(std::uint32_t answer, const char* text) const {
    if (answer < ContinueBase) return matches.data() + answer;
    if (answer == None) return nullptr;
    if (answer == Walk) return walk(text);
    answer = walkFrom(nodes[answer - ContinueBase], reinterpret_cast<const unsigned char*>(text) + 4);
    return answer == None ? nullptr : matches.data() + answer;
  }

  const KeyMatch* walk(const char* text) const {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    const DenseRow* row = &rows[0];
    for (;; ++at) {
      const std::uint32_t answer = row->answer[*at];
      if (answer != Walk) return answer == None ? nullptr : &matches[answer];
      const std::uint32_t childRow = row->childRow[*at];
      if (childRow == None) {
        const std::uint32_t found = walkFrom(nodes[row->child[*at]], at + 1);
        return found == None ? nullptr : &matches[found];
      }
      row = &rows[childRow];
    }
  }
};

namespace {

constexpr int ByteValues = 256;
constexpr std::uint32_t None = KeyTable::None;
constexpr std::size_t DenseFrom = 12;  // children found through a row of 256 from this many on
constexpr std::size_t MaxContinued = 256;  // fours behind one pair answered by their slots, at most

using TrieNode = KeyIndex::Node;
using TrieEdge = KeyIndex::Edge;

// The keys as nested maps first; flattened afterwards so that a walk touches few cache lines.
struct BuildNode {
  std::uint32_t match = None;
  std::uint32_t below = None;
  std::map<unsigned char, std::unique_ptr<BuildNode>> children;
};

void insertKey(BuildNode& root, const std::string& key, std::uint32_t number) {
  BuildNode* node = &root;
  for (const char c : key) {
    node->below = std::min(node->below, number);
    std::unique_ptr<BuildNode>& child = node->children[static_cast<unsigned char>(c)];
    if (child == nullptr) child = std::make_unique<BuildNode>();
    node = child.get();
  }
  node->match = std::min(node->match, number);
}

// Breadth first, so the children of a node sit side by side in edges; a node's best is
// the lowest match on its path, its parent's best included.
void flatten(const BuildNode& root, KeyIndex& trie) {
  std::vector<const BuildNode*> order{&root};
  trie.nodes.assign(1, TrieNode{});
  trie.nodes[0].best = root.match;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const BuildNode& from = *order[at];
    TrieNode node = trie.nodes[at];
    node.below = from.below;
    node.firstChild = static_cast<std::uint32_t>(trie.edges.size());
    node.childCount = static_cast<std::uint32_t>(from.children.size());
    for (const auto& [byte, child] : from.children) {
      trie.edges.push_back({byte, static_cast<std::uint32_t>(order.size())});
      order.push_back(child.get());
      TrieNode& added = trie.nodes.emplace_back();
      added.best = std::min(node.best, child->match);
    }
    trie.nodes[at] = node;
  }
}

// What the walk answers when it stands at node and the next byte is byte.
std::uint32_t answerAt(const KeyIndex& trie, const TrieNode& node, unsigned char byte) {
  const std::uint32_t child = trie.childOf(node, byte);
  if (child == None) return node.best;
  const TrieNode& next = trie.nodes[child];
  return next.below < next.best ? KeyIndex::Walk : next.best;
}

// The root always gets a row, the first, and so does every node with many children.
void addDenseRows(KeyIndex& trie) {
  for (TrieNode& node : trie.nodes) {
    if (&node != &trie.nodes[0] && node.childCount < DenseFrom) continue;
    node.denseRow = static_cast<std::uint32_t>(trie.rows.size());
    trie.rows.emplace_back();
  }
  for (const TrieNode& node : trie.nodes) {
    if (node.denseRow == None) continue;
    KeyIndex::DenseRow& row = trie.rows[node.denseRow];
    row.child.fill(None);
    for (std::uint32_t i = 0; i < node.childCount; ++i) {
      const TrieEdge& edge = trie.edges[node.firstChild + i];
      row.child[edge.byte] = edge.node;
    }
    for (int byte = 0; byte < ByteValues; ++byte) {
      const std::uint32_t child = row.child[byte];
      row.childRow[byte] = child == None ? None : trie.nodes[child].denseRow;
      row.answer[byte] = answerAt(trie, node, static_cast<unsigned char>(byte));
    }
  }
}

// The answer after at most two bytes, or Walk when the node reached still has earlier keys below.
std::uint32_t answerAfterTwo(const KeyIndex& trie, unsigned char first, unsigned char second) {
  const TrieNode* node = &trie.nodes[0];
  for (const unsigned char byte : {first, second}) {
    if (node->below >= node->best || byte == 0) return node->best;
    const std::uint32_t child = trie.childOf(*node, byte);
    if (child == None) return node->best;
    node = &trie.nodes[child];
  }
  return node->below < node->best ? KeyIndex::Walk : node->best;
}

// The node the first two bytes lead to, when the walk has to go on there.
const TrieNode& nodeAfterTwo(const KeyIndex& trie, unsigned char first, unsigned char second) {
  return trie.nodes[trie.childOf(trie.nodes[trie.childOf(trie.nodes[0], first)], second)];
}

// The answers two bytes further on from node, when no key below it is three bytes long
// and few are four: where a longer key may still come first, the answer is the walk
// from the node after those two bytes. False when the walk has to be made from node.
bool continueFrom(const KeyIndex& trie, const TrieNode& node,
                  std::vector<std::pair<std::uint16_t, std::uint32_t>>& answers) {
  answers.clear();
  for (std::uint32_t i = 0; i < node.childCount; ++i) {
    const TrieEdge& edge = trie.edges[node.firstChild + i];
    const TrieNode& third = trie.nodes[edge.node];
    if (third.best != node.best) return false;  // a key of three bytes
    if (third.below >= third.best) continue;
    for (std::uint32_t j = 0; j < third.childCount; ++j) {
      const TrieEdge& last = trie.edges[third.firstChild + j];
      const TrieNode& fourth = trie.nodes[last.node];
      const auto next = static_cast<std::uint16_t>(edge.byte << 8 | last.byte);
      if (fourth.below < fourth.best) {
        if (last.node >= KeyIndex::Walk - KeyIndex::ContinueBase) return false;
        answers.push_back({next, KeyIndex::ContinueBase + last.node});
      } else if (fourth.best != node.best) {
        answers.push_back({next, fourth.best});
      }
    }
  }
  return !answers.empty() && answers.size() <= MaxContinued;
}

// A table of slots in which no two of the fours fall together: a power of two at least
// four times their number, and the first multiplier of a fixed row that parts them all.
void placeContinuations(KeyIndex& trie, const std::vector<KeyIndex::Continuation>& found) {
  int bits = 1;
  while ((std::size_t{1} << bits) < 4 * found.size()) ++bits;
  std::uint32_t multiplier = 0x9E3779B1U;
  for (int tries = 0;; ++tries) {
    if (tries == 64) {
      ++bits;  // rare: a larger table
      tries = 0;
    }
    const int shift = 32 - bits;
    std::vector<KeyIndex::Continuation> slots(std::size_t{1} << bits);
    bool parted = true;
    for (const KeyIndex::Continuation& entry : found) {
      KeyIndex::Continuation& slot = slots[KeyIndex::slotOf(entry.four, multiplier, shift)];
      if (slot.four != 0) {
        parted = false;
        break;
      }
      slot = entry;
    }
    if (parted) {
      trie.continuations = std::move(slots);
      trie.multiplier = multiplier;
      trie.shift = shift;
      return;
    }
    multiplier = multiplier * 0x2C1B3C6DU + 0x297A2D39U;
    multiplier |= 1;
  }
}

std::uint32_t asPairAnswer(std::uint32_t answer) {
  return answer != None && answer >= KeyIndex::ContinueBase ? KeyIndex::Walk : answer;  // found by the walk
}

void answerPairs(KeyIndex& trie) {
  trie.pairAnswer.resize(ByteValues * ByteValues);
  std::vector<KeyIndex::Continuation> found;
  std::vector<std::pair<std::uint16_t, std::uint32_t>> further;
  for (int first = 0; first < ByteValues; ++first) {
    // Most first bytes decide the answer alone: the second need not be looked at.
    const std::uint32_t byFirst = trie.rows[0].answer[first];
    if (byFirst != KeyIndex::Walk) {
      std::fill_n(trie.pairAnswer.begin() + (first << 8), ByteValues, asPairAnswer(byFirst));
      continue;
    }
    for (int second = 0; second < ByteValues; ++second) {
      const auto a = static_cast<unsigned char>(first);
      const auto b = static_cast<unsigned char>(second);
      std::uint32_t answer = answerAfterTwo(trie, a, b);
      if (answer == KeyIndex::Walk && continueFrom(trie, nodeAfterTwo(trie, a, b), further)) {
        answer = nodeAfterTwo(trie, a, b).best;  // unless the next two bytes decide
        for (const auto& [next, nextAnswer] : further) {
          found.push_back({static_cast<std::uint32_t>(first) << 24 | static_cast<std::uint32_t>(second) << 16 | next, nextAnswer});
        }
      } else {
        answer = asPairAnswer(answer);
      }
      trie.pairAnswer[first << 8 | second] = answer;
    }
  }
  placeContinuations(trie, found);
}

// Every value in one block, with room to read past its end.
void storeValues(const KeyTable& table, KeyIndex& trie) {
  std::vector<std::size_t> offsets;
  for (const KeyTable::Entry& entry : table.entries) {
    offsets.push_back(trie.values.size());
    trie.values += entry.value;
    trie.values.append(ValueSlack, '\0');
  }
  for (std::size_t number = 0; number < table.entries.size(); ++number) {
    const KeyTable::Entry& entry = table.entries[number];
    trie.matches.push_back({static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(entry.key.size()),
                            static_cast<std::uint32_t>(entry.value.size()), trie.values.data() + offsets[number]});
  }
}

// The first byte of each kind, where its own key decides every lookup at it.
void findSettledBytes(KeyIndex& trie) {
  for (int byte = 1; byte < ByteValues; ++byte) {
    const std::uint32_t answer = trie.rows[0].answer[byte];
    if (answer == None || answer == KeyIndex::Walk || trie.matches[answer].keyLength != 1) continue;
    const KeyMatch& match = trie.matches[answer];
    if (match.valueLength == 0 && trie.removedByte == '\0') trie.removedByte = static_cast<char>(byte);
    if (match.valueLength == 1 && match.value[0] == static_cast<char>(byte) && trie.keptByte == '\0') {
      trie.keptByte = static_cast<char>(byte);
    }
  }
}

void buildTrie(const KeyTable& table, KeyIndex& trie) {
  BuildNode root;
  root.match = table.firstEmptyKey;  // the empty key matches wherever the walk begins
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (!key.empty()) insertKey(root, key, number);
  }
  flatten(root, trie);
  addDenseRows(trie);
  answerPairs(trie);
  storeValues(table, trie);
  findSettledBytes(trie);
}

}  // namespace

void indexKeyTable(KeyTable& table) {
  auto index = std::make_shared<KeyIndex>();
  buildTrie(table, *index);
  table.index = std::move(index);
}

const KeyMatch* findFirstKey(const KeyTable& table, const char* text) { return table.index->find(text); }

ValueAt findFirstValue(const KeyTable& table, const char* text, std::size_t length) {
  const KeyIndex& index = *table.index;
  std::size_t at = 0;
  for (; at + 4 <= length; at += 2) {  // a text holds no NUL before its length
    const KeyMatch* match = index.findInFour(text + at);
    if (match != nullptr && match->valueLength > 0) return {at, match};
  }
  for (; at < length; at += 2) {
    const KeyMatch* match = index.find(text + at);
    if (match != nullptr && match->valueLength > 0) return {at, match};
  }
  return {at, nullptr};
}

char removedByte(const KeyTable& table) { return table.index->removedByte; }

char keptByte(const KeyTable& table) { return table.index->keptByte; }
