// kana/morph.cpp - the morphological analyser (MeCab) behind a narrow interface.
#include "kana/morph.h"

#include <mecab.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include "kana/word_class.h"
#include "platform/byte_file.h"

namespace {

enum class Layout { UniDic, Ipadic };

constexpr std::size_t UniDicFields = 26;  // a known word has at least this many
constexpr std::size_t IpadicFields = 9;


// Walks the fields of a feature string once, copying field i into targets[i] where one is
// given (quotes taken off, "*" as empty); returns the number of fields, or targetCount
// when targets are given (the walk stops there). Quoted fields may hold commas.
std::size_t walkFeature(const char* feature, std::string* const* targets, std::size_t targetCount) {
  std::size_t index = 0;
  for (const char* start = feature;; ++index) {
    // A quoted field opens with its quote; commas are looked for after the closing one.
    const char* from = start;
    if (*start == '"') {
      const char* close = std::strchr(start + 1, '"');
      from = close != nullptr ? close + 1 : start + 1;
    }
    const char* comma = std::strchr(from, ',');
    const char* end = comma != nullptr ? comma : from + std::strlen(from);
    if (index < targetCount && targets != nullptr && targets[index] != nullptr) {
      std::string_view field(start, static_cast<std::size_t>(end - start));
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      if (field != "*") targets[index]->assign(field);
    }
    if (comma == nullptr) return index + 1;
    if (targets != nullptr && index + 1 >= targetCount) return index + 1;  // the rest is not wanted
    start = comma + 1;
  }
}

std::string dicdirFromRc(const std::string& path) {
  std::string text;
  if (!readWholeFile(path.c_str(), text)) return "";
  std::istringstream rc(text);
  std::string line;
  while (std::getline(rc, line)) {
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == ';' || eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key != "dicdir") continue;
    std::string value = line.substr(eq + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    return value;
  }
  return "";
}

// IPADIC's parts of speech under the names the rules use (UniDic's).
void mapIpadicPos(Token& t) {
  if (t.pos1 == "接頭詞") {
    t.pos1 = "接頭辞";
  } else if (t.pos1 == "名詞" && t.pos2 == "接尾") {
    t.pos1 = "接尾辞";
    t.pos2 = "名詞的";
  } else if (t.pos1 == "名詞" && t.pos2 == "数") {
    t.pos2 = "数詞";
  } else if (t.pos1 == "名詞" && t.pos2 == "非自立" && (t.surface == "の" || t.surface == "ん")) {
    t.pos1 = "助詞";
    t.pos2 = "準体助詞";
  } else if (t.pos1 == "名詞" && t.pos2 == "固有名詞" && t.pos3 == "地域") {
    t.pos3 = "地名";
  } else if (t.pos1 == "動詞" && t.pos2 == "接尾") {
    t.pos1 = "助動詞";
  } else if (t.pos1 == "記号") {
    t.pos1 = t.pos2 == "空白" ? "空白" : "補助記号";
    if (t.pos2 == "括弧開") t.pos2 = "括弧開";
  }
}

}  // namespace

// The fields of one feature string the rules use.
struct Features {
  std::string pos1, pos2, pos3, pos4, cForm, kana, pron, goshu, iForm;
  bool complete = false;  // the reading field was reached: a known word
  std::uint32_t cls = 0;  // word class bits, once a token of the word has been seen
};

struct Morph::Engine {
  // Features of dictionary words by the address of their feature string, which stays
  // the same for a word: prose says the same words again and again. Cleared when full.
  static constexpr std::size_t CacheLimit = 1 << 17;
  std::unordered_map<const char*, Features> cache;

  MeCab::Model* model = nullptr;
  MeCab::Tagger* tagger = nullptr;
  MeCab::Lattice* lattice = nullptr;
  Layout layout = Layout::UniDic;

  ~Engine() {
    delete lattice;
    delete tagger;
    delete model;
  }

  Features parse(const char* feature) const {
    Features f;
    std::string* const uniDic[] = {&f.pos1, &f.pos2, &f.pos3, &f.pos4, nullptr, &f.cForm, nullptr, nullptr, nullptr,
                                   &f.pron, nullptr, nullptr, &f.goshu, nullptr, &f.iForm, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, &f.kana};
    std::string* const ipadic[] = {&f.pos1, &f.pos2, &f.pos3, &f.pos4, nullptr, &f.cForm, nullptr, &f.kana, &f.pron};
    const bool isUniDic = layout == Layout::UniDic;
    const std::size_t count = isUniDic ? std::size(uniDic) : std::size(ipadic);
    // An unknown word has six or seven fields: its reading field is never reached.
    f.complete = walkFeature(feature, isUniDic ? uniDic : ipadic, count) >= count;
    return f;
  }

  Features& featuresOf(const MeCab::Node* node) {
    if (cache.size() >= CacheLimit) cache.clear();
    const auto found = cache.find(node->feature);
    if (found != cache.end()) return found->second;
    return cache.emplace(node->feature, parse(node->feature)).first->second;
  }

  // Fills t from the node: only the fields the rules use.
  void fill(Token& t, const MeCab::Node* node) {
    t.surface.assign(node->surface, node->length);
    // Unknown words share one feature string whatever their surface: not remembered.
    Features parsed = node->stat == MECAB_UNK_NODE ? parse(node->feature) : Features();
    Features& f = node->stat == MECAB_UNK_NODE ? parsed : featuresOf(node);
    t.pos1 = f.pos1;
    t.pos2 = f.pos2;
    t.pos3 = f.pos3;
    t.pos4 = f.pos4;
    t.cForm = f.cForm;
    t.goshu = f.goshu;
    t.iForm = f.iForm;
    t.known = f.complete && node->stat != MECAB_UNK_NODE;
    if (t.known) {
      t.kana = f.kana;
      t.pron = f.pron;
    }
    if (layout == Layout::Ipadic) mapIpadicPos(t);
    // The bits depend on the surface, which a UniDic feature names (its orth field) and an
    // IPADIC one does not.
    if (node->stat == MECAB_UNK_NODE || layout != Layout::UniDic) return;
    if (f.cls == 0) f.cls = classOf(t);
    t.cls = f.cls;
  }

  // The readings of the other dictionary entries that cover exactly the node's span; for
  // a word unknown to the dictionary, the reading of the longest known words that spell it.
  void addOtherReadings(Token& t, const MeCab::Node* node) {
    const auto start = static_cast<std::size_t>(node->surface - lattice->sentence()) - (node->rlength - node->length);
    if (node->stat == MECAB_UNK_NODE) {
      addSpelledReading(t, start + (node->rlength - node->length), start + node->rlength);
      return;
    }
    for (const MeCab::Node* other = lattice->begin_nodes(start); other != nullptr; other = other->bnext) {
      if (other == node || other->length != node->length || other->stat == MECAB_UNK_NODE) continue;
      const Features& f = featuresOf(other);
      if (!f.complete || f.kana.empty() || f.kana == t.kana) continue;
      const std::pair<std::string, std::string> reading{f.kana, f.pron};
      if (std::find(t.otherReadings.begin(), t.otherReadings.end(), reading) == t.otherReadings.end()) {
        t.otherReadings.push_back(reading);
      }
    }
  }

  void addSpelledReading(Token& t, std::size_t from, std::size_t end) {
    std::string kana, pron;
    while (from < end) {
      const MeCab::Node* best = nullptr;
      for (const MeCab::Node* n = lattice->begin_nodes(from); n != nullptr; n = n->bnext) {
        if (n->stat == MECAB_UNK_NODE || n->rlength != n->length || from + n->length > end) continue;
        if (best == nullptr || n->length > best->length) best = n;
      }
      if (best == nullptr) return;
      const Features& f = featuresOf(best);
      if (!f.complete || f.kana.empty()) return;
      kana += f.kana;
      pron += f.pron.empty() ? f.kana : f.pron;
      from += best->length;
    }
    if (!kana.empty()) t.otherReadings.emplace_back(kana, pron);
  }
};

Morph::Morph(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
Morph::~Morph() = default;

std::string defaultDictionaryDir() {
  if (const char* rc = std::getenv("MECABRC"); rc != nullptr && *rc != '\0') return dicdirFromRc(rc);
  if (const char* home = std::getenv("HOME"); home != nullptr) {
    const std::string dir = dicdirFromRc(std::string(home) + "/.mecabrc");
    if (!dir.empty()) return dir;
  }
  return dicdirFromRc("/etc/mecabrc");
}

std::unique_ptr<Morph> Morph::open(const std::string& dicdir, std::string& error) {
  const std::string dir = dicdir.empty() ? defaultDictionaryDir() : dicdir;
  const std::string tried = dir.empty() ? "(no dicdir in MeCab's settings)" : dir;
  const std::string hint = "install the Debian package unidic-mecab (or mecab-ipadic-utf8), or name a dictionary with -d DIR";
  if (dir.empty()) {
    error = "no MeCab dictionary: " + tried + "; " + hint;
    return nullptr;
  }
  // MeCab's own settings file is not read: it could name a user dictionary of another layout.
  std::string rcArg = "-r/dev/null", dirArg = "-d" + dir;
  char* argv[] = {const_cast<char*>("tactiko-kana"), rcArg.data(), dirArg.data()};
  auto engine = std::make_unique<Engine>();
  engine->model = MeCab::Model::create(3, argv);
  if (engine->model == nullptr) {
    error = "cannot open the MeCab dictionary in " + tried + " (" + MeCab::getLastError() + "); " + hint;
    return nullptr;
  }
  const MeCab::DictionaryInfo* info = engine->model->dictionary_info();
  const std::string charset = info != nullptr && info->charset != nullptr ? info->charset : "";
  if (charset != "utf8" && charset != "UTF-8" && charset != "utf-8") {
    error = "the MeCab dictionary in " + tried + " is in " + charset + ", not UTF-8; " + hint;
    return nullptr;
  }
  engine->tagger = engine->model->createTagger();
  engine->lattice = engine->model->createLattice();
  if (engine->tagger == nullptr || engine->lattice == nullptr) {
    error = "cannot start MeCab on " + tried + "; " + hint;
    return nullptr;
  }
  // The layout is told by the fields of a word every dictionary knows.
  engine->lattice->set_sentence("日本");
  engine->tagger->parse(engine->lattice);
  const MeCab::Node* probe = engine->lattice->bos_node()->next;
  const std::size_t fields = probe != nullptr ? walkFeature(probe->feature, nullptr, 0) : 0;
  if (fields >= UniDicFields) {
    engine->layout = Layout::UniDic;
  } else if (fields == IpadicFields) {
    engine->layout = Layout::Ipadic;
  } else {
    error = "the MeCab dictionary in " + tried + " has " + std::to_string(fields) +
            " fields a word, neither UniDic's nor IPADIC's; " + hint;
    return nullptr;
  }
  std::unique_ptr<Morph> morph(new Morph(std::move(engine)));
  morph->description_ = tried + " (" + (morph->engine_->layout == Layout::UniDic ? "UniDic" : "IPADIC") +
                        ", version " + std::to_string(info->version) + ")";
  return morph;
}

namespace {

void setSentence(MeCab::Lattice* lattice, std::string_view sentence, const std::vector<WordMatch>& spans) {
  lattice->set_sentence(sentence.data(), sentence.size());
  for (const WordMatch& span : spans) {
    lattice->set_boundary_constraint(span.begin, MECAB_TOKEN_BOUNDARY);
    for (std::size_t at = span.begin + 1; at < span.end; ++at) lattice->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    lattice->set_boundary_constraint(span.end, MECAB_TOKEN_BOUNDARY);
  }
}

constexpr int OtherPaths = 8;  // next-best analyses looked through for other readings of a word

}  // namespace

// The readings the next-best analyses give each token's span where they cut the sentence
// at its two ends (十分 read as 十 and 分: ジップン).
void Morph::addPathReadings(std::string_view sentence, const std::vector<WordMatch>& spans, std::size_t base,
                            TokenTable& tokens, std::size_t first) {
  MeCab::Lattice* lattice = engine_->lattice;
  setSentence(lattice, sentence, spans);
  lattice->set_request_type(MECAB_NBEST);
  const bool parsed = engine_->tagger->parse(lattice);
  for (int path = 0; parsed && path < OtherPaths && lattice->next(); ++path) {
    struct Piece { std::size_t begin, end; const Features* f; };
    std::vector<Piece> pieces;
    for (const MeCab::Node* n = lattice->bos_node()->next; n != nullptr && n->stat != MECAB_EOS_NODE; n = n->next) {
      const auto begin = base + static_cast<std::size_t>(n->surface - lattice->sentence());
      pieces.push_back({begin, begin + n->length, n->stat == MECAB_UNK_NODE ? nullptr : &engine_->featuresOf(n)});
    }
    for (std::size_t i = first; i < tokens.size(); ++i) {
      Token& t = tokens[i];
      const std::size_t end = t.offset + t.surface.size();
      std::string kana, pron;
      bool cut = false;
      for (const Piece& p : pieces) {
        if (p.end <= t.offset) continue;
        if (p.begin < t.offset || p.end > end || p.f == nullptr || !p.f->complete || p.f->kana.empty()) break;
        kana += p.f->kana;
        pron += p.f->pron.empty() ? p.f->kana : p.f->pron;
        if (p.end == end) {
          cut = p.begin != t.offset || kana != p.f->kana;  // a path of more than one word
          break;
        }
      }
      const std::pair<std::string, std::string> reading{kana, pron};
      if (cut && kana != t.kana &&
          std::find(t.otherReadings.begin(), t.otherReadings.end(), reading) == t.otherReadings.end()) {
        t.otherReadings.push_back(reading);
      }
    }
  }
  lattice->set_request_type(MECAB_ONE_BEST);
}

void Morph::analyse(std::string_view sentence, const std::vector<WordMatch>& spans, std::size_t base,
                    TokenTable& tokens) {
  MeCab::Lattice* lattice = engine_->lattice;
  setSentence(lattice, sentence, spans);
  const std::size_t first = tokens.size();
  if (!engine_->tagger->parse(lattice)) return;
  for (const MeCab::Node* node = lattice->bos_node()->next; node != nullptr && node->stat != MECAB_EOS_NODE;
       node = node->next) {
    Token t;
    engine_->fill(t, node);
    if (otherReadings_) engine_->addOtherReadings(t, node);
    t.offset = base + static_cast<std::size_t>(node->surface - lattice->sentence());
    // MeCab passes over blanks; they break units, so they become tokens of their own.
    if (node->rlength > node->length) {
      Token blank;
      blank.surface = "\xE3\x80\x80";
      blank.pos1 = "空白";
      blank.offset = t.offset;
      tokens.push_back(blank);
    }
    tokens.push_back(std::move(t));
  }
  if (otherReadings_) addPathReadings(sentence, spans, base, tokens, first);
}
