// tables/key_lookup.cpp - first match in file order, found by one walk down a trie of the keys.
#include "tables/key_lookup.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int ByteValues = 256;
constexpr std::uint32_t None = KeyTable::None;
constexpr std::size_t DenseFrom = 12;  // children found through a row of 256 from this many on

// Every key that begins a text lies on the one path the text spells out, so the first match
// is the lowest entry number met on that path; the walk stops once nothing further down
// could come earlier than what it has.
struct TrieNode {
  std::uint32_t match = None;  // first entry whose whole key is the path to this node
  std::uint32_t below = None;  // first entry whose key runs on past this node
  std::uint32_t firstChild = 0;  // children: edges[firstChild] on, sorted by byte
  std::uint32_t childCount = 0;
  std::uint32_t denseRow = None;  // with many children: their row in denseRows
};

struct TrieEdge {
  unsigned char byte;
  std::uint32_t node;
};

}  // namespace

struct KeyTrie {
  // What the trie was built from, so that a table parsed again is never answered from it.
  const KeyTable* table = nullptr;
  const KeyTable::Entry* entries = nullptr;
  std::size_t entryCount = 0;
  std::vector<TrieNode> nodes;  // nodes[0] is the root, the empty path
  std::vector<TrieEdge> edges;
  std::vector<std::array<std::uint32_t, ByteValues>> denseRows;

  std::uint32_t childOf(const TrieNode& node, unsigned char byte) const {
    if (node.denseRow != None) return denseRows[node.denseRow][byte];
    const TrieEdge* edge = edges.data() + node.firstChild;
    for (const TrieEdge* end = edge + node.childCount; edge != end; ++edge) {
      if (edge->byte == byte) return edge->node;
    }
    return None;
  }
};

namespace {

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

// Breadth first, so the children of a node sit side by side in edges.
void flatten(const BuildNode& root, KeyTrie& trie) {
  std::vector<const BuildNode*> order{&root};
  trie.nodes.assign(1, TrieNode{});
  for (std::size_t at = 0; at < order.size(); ++at) {
    const BuildNode& from = *order[at];
    TrieNode node;
    node.match = from.match;
    node.below = from.below;
    node.firstChild = static_cast<std::uint32_t>(trie.edges.size());
    node.childCount = static_cast<std::uint32_t>(from.children.size());
    for (const auto& [byte, child] : from.children) {
      trie.edges.push_back({byte, static_cast<std::uint32_t>(order.size())});
      order.push_back(child.get());
      trie.nodes.emplace_back();
    }
    trie.nodes[at] = node;
  }
  for (TrieNode& node : trie.nodes) {
    if (&node != &trie.nodes[0] && node.childCount < DenseFrom) continue;  // the root is always dense
    node.denseRow = static_cast<std::uint32_t>(trie.denseRows.size());
    std::array<std::uint32_t, ByteValues>& row = trie.denseRows.emplace_back();
    row.fill(None);
    for (std::uint32_t i = 0; i < node.childCount; ++i) {
      const TrieEdge& edge = trie.edges[node.firstChild + i];
      row[edge.byte] = edge.node;
    }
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

const KeyTrie& trieOf(const KeyTable& table) {
  KeyTrie& trie = slotOf(table);
  if (!isBuiltFrom(trie, table)) buildTrie(table, trie);  // a table changed without being indexed
  return trie;
}

// The byte indexes of the table itself, kept as the parsed form documents them.
unsigned char byteAt(const std::string& text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

std::uint32_t alwaysMatchingEntry(const KeyTable& table, const std::vector<std::uint32_t>& bucket) {
  for (std::uint32_t number : bucket) {
    if (table.entries[number].key.size() == 1) return std::min(number, table.firstEmptyKey);
  }
  return table.firstEmptyKey;
}

void indexPairs(KeyTable& table, int first) {
  const std::uint32_t limit = table.alwaysMatches[first];
  std::vector<std::uint32_t> reachable;
  for (std::uint32_t number : table.byFirstByte[first]) {
    if (number < limit && table.entries[number].key.size() >= 2) reachable.push_back(number);
  }
  if (reachable.empty()) return;
  std::vector<std::uint32_t>& start = table.pairStart[first];
  start.assign(ByteValues + 1, 0);
  for (std::uint32_t number : reachable) ++start[byteAt(table.entries[number].key, 1) + 1];
  for (int second = 0; second < ByteValues; ++second) start[second + 1] += start[second];
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  std::vector<std::uint32_t>& grouped = table.pairEntries[first];
  grouped.resize(reachable.size());
  for (std::uint32_t number : reachable) grouped[next[byteAt(table.entries[number].key, 1)]++] = number;
}

void indexByteBuckets(KeyTable& table) {
  for (auto& bucket : table.byFirstByte) bucket.clear();
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (!key.empty()) table.byFirstByte[byteAt(key, 0)].push_back(number);
  }
  for (int first = 0; first < ByteValues; ++first) {
    table.pairStart[first].clear();
    table.pairEntries[first].clear();
    table.alwaysMatches[first] = alwaysMatchingEntry(table, table.byFirstByte[first]);
    indexPairs(table, first);
  }
}

}  // namespace

KeyFinder::KeyFinder(const KeyTable& table) : table_(table), trie_(trieOf(table)) {}

const KeyTable::Entry* KeyFinder::find(const char* text) const {
  std::uint32_t best = table_.firstEmptyKey;
  const TrieNode* node = trie_.nodes.data();
  // Keys hold no NUL, so the walk ends at the end of the text at the latest.
  for (const char* at = text; node->below < best && *at != '\0'; ++at) {
    const std::uint32_t child = trie_.childOf(*node, static_cast<unsigned char>(*at));
    if (child == None) break;
    node = &trie_.nodes[child];
    best = std::min(best, node->match);
  }
  return best == None ? nullptr : &table_.entries[best];
}

const KeyTable::Entry* findKey(const KeyTable& table, const char* text) { return KeyFinder(table).find(text); }

void indexKeyTable(KeyTable& table) {
  indexByteBuckets(table);
  buildTrie(table, slotOf(table));
}
