// tables/key_lookup.cpp - building the trie of a key table, and the tries of the tables in use.
#include "tables/key_lookup.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int ByteValues = 256;
constexpr std::uint32_t None = KeyTable::None;
constexpr std::size_t DenseFrom = 12;  // children found through a row of 256 from this many on

using TrieNode = KeyTrie::Node;
using TrieEdge = KeyTrie::Edge;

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
void flatten(const BuildNode& root, KeyTrie& trie) {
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
std::uint32_t answerAt(const KeyTrie& trie, const TrieNode& node, unsigned char byte) {
  const std::uint32_t child = trie.childOf(node, byte);
  if (child == None) return node.best;
  const TrieNode& next = trie.nodes[child];
  return next.below < next.best ? KeyTrie::Walk : next.best;
}

// The root always gets a row, the first, and so does every node with many children.
void addDenseRows(KeyTrie& trie) {
  for (TrieNode& node : trie.nodes) {
    if (&node != &trie.nodes[0] && node.childCount < DenseFrom) continue;
    node.denseRow = static_cast<std::uint32_t>(trie.rows.size());
    trie.rows.emplace_back();
  }
  for (const TrieNode& node : trie.nodes) {
    if (node.denseRow == None) continue;
    KeyTrie::DenseRow& row = trie.rows[node.denseRow];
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
std::uint32_t answerAfterTwo(const KeyTrie& trie, unsigned char first, unsigned char second) {
  const TrieNode* node = &trie.nodes[0];
  for (const unsigned char byte : {first, second}) {
    if (node->below >= node->best || byte == 0) return node->best;
    const std::uint32_t child = trie.childOf(*node, byte);
    if (child == None) return node->best;
    node = &trie.nodes[child];
  }
  return node->below < node->best ? KeyTrie::Walk : node->best;
}

// The node the first two bytes lead to, when the walk has to go on there.
const TrieNode& nodeAfterTwo(const KeyTrie& trie, unsigned char first, unsigned char second) {
  return trie.nodes[trie.childOf(trie.nodes[trie.childOf(trie.nodes[0], first)], second)];
}

// The answers two bytes further on from node, when no key below it is three bytes long
// and few are four: where a longer key may still come first, the answer is the walk
// from the node after those two bytes. False when the walk has to be made from node.
bool continueFrom(const KeyTrie& trie, const TrieNode& node, KeyTrie::Continuation& out) {
  std::vector<std::pair<std::uint16_t, std::uint32_t>> answers;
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
        if (last.node >= KeyTrie::Walk - KeyTrie::ContinueBase) return false;
        answers.push_back({next, KeyTrie::ContinueBase + last.node});
      } else if (fourth.best != node.best) {
        answers.push_back({next, fourth.best});
      }
    }
  }
  if (answers.empty() || answers.size() > KeyTrie::Continuation::Size) return false;
  std::sort(answers.begin(), answers.end());  // edges come sorted already; kept for clarity of the search
  for (std::size_t at = 0; at < KeyTrie::Continuation::Size; ++at) {
    const auto& [next, answer] = answers[at < answers.size() ? at : answers.size() - 1];
    out.next[at] = next;
    out.answer[at] = answer;
  }
  out.otherwise = node.best;
  out.sharedFirst = static_cast<unsigned char>(answers.front().first >> 8);
  out.bySecond.fill(node.best);
  for (const auto& [next, answer] : answers) {
    if ((next >> 8) != out.sharedFirst) {
      out.sharedFirst = 0;
      break;
    }
    out.bySecond[next & 0xFF] = answer;
  }
  return true;
}

std::uint32_t asPairAnswer(std::uint32_t answer) {
  return answer != None && answer >= KeyTrie::ContinueBase ? KeyTrie::Walk : answer;  // found by the walk
}

void answerPairs(KeyTrie& trie) {
  trie.pairAnswer.resize(ByteValues * ByteValues);
  for (int first = 0; first < ByteValues; ++first) {
    // Most first bytes decide the answer alone: the second need not be looked at.
    const std::uint32_t byFirst = trie.rows[0].answer[first];
    if (byFirst != KeyTrie::Walk) {
      std::fill_n(trie.pairAnswer.begin() + (first << 8), ByteValues, asPairAnswer(byFirst));
      continue;
    }
    for (int second = 0; second < ByteValues; ++second) {
      const auto a = static_cast<unsigned char>(first);
      const auto b = static_cast<unsigned char>(second);
      std::uint32_t answer = answerAfterTwo(trie, a, b);
      KeyTrie::Continuation further;
      if (answer == KeyTrie::Walk && continueFrom(trie, nodeAfterTwo(trie, a, b), further)) {
        answer = KeyTrie::ContinueBase + static_cast<std::uint32_t>(trie.continuations.size());
        trie.continuations.push_back(further);
      } else {
        answer = asPairAnswer(answer);
      }
      trie.pairAnswer[first << 8 | second] = answer;
    }
  }
}

// Every value in one block, with room to read past its end.
void storeValues(const KeyTable& table, KeyTrie& trie) {
  std::vector<std::size_t> offsets;
  for (const KeyTable::Entry& entry : table.entries) {
    offsets.push_back(trie.values.size());
    trie.values += entry.value;
    trie.values.append(ValueSlack, '\0');
  }
  for (std::size_t number = 0; number < table.entries.size(); ++number) {
    const KeyTable::Entry& entry = table.entries[number];
    trie.matches.push_back({static_cast<std::uint32_t>(entry.key.size()), static_cast<std::uint32_t>(entry.value.size()),
                            trie.values.data() + offsets[number]});
  }
}

void findDroppedByte(KeyTrie& trie) {
  for (int byte = 1; byte < ByteValues; ++byte) {
    const std::uint32_t answer = trie.rows[0].answer[byte];
    if (answer == None || answer == KeyTrie::Walk) continue;
    if (trie.matches[answer].keyLength != 1 || trie.matches[answer].valueLength != 0) continue;
    trie.droppedByte = static_cast<char>(byte);
    return;
  }
}

void buildTrie(const KeyTable& table, KeyTrie& trie) {
  BuildNode root;
  root.match = table.firstEmptyKey;  // the empty key matches wherever the walk begins
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (!key.empty()) insertKey(root, key, number);
  }
  trie = KeyTrie{};
  flatten(root, trie);
  addDenseRows(trie);
  answerPairs(trie);
  storeValues(table, trie);
  findDroppedByte(trie);
  static std::uint64_t builds = 0;
  trie.generation = ++builds;
  trie.table = &table;
  trie.entries = table.entries.data();
  trie.entryCount = table.entries.size();
}

// One trie for each table the program keeps (three), and room for tables of tests.
constexpr int TrieSlots = 8;
std::array<KeyTrie, TrieSlots> tries;
int nextSlot = 0;

bool isBuiltFrom(const KeyTrie& trie, const KeyTable& table) {
  return trie.table == &table && trie.entries == table.entries.data() && trie.entryCount == table.entries.size();
}

KeyTrie& slotOf(const KeyTable& table) {
  for (KeyTrie& trie : tries) {
    if (trie.table == &table) return trie;
  }
  KeyTrie& trie = tries[nextSlot];
  nextSlot = (nextSlot + 1) % TrieSlots;
  return trie;
}


}  // namespace

const KeyTrie& trieOf(const KeyTable& table) {
  KeyTrie& trie = slotOf(table);
  if (!isBuiltFrom(trie, table)) buildTrie(table, trie);  // a table changed without being indexed
  return trie;
}

void indexKeyTable(KeyTable& table) { buildTrie(table, slotOf(table)); }
