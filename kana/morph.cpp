// kana/morph.cpp - the morphological analyser (MeCab) behind a narrow interface.
#include "kana/morph.h"

#include <mecab.h>

#include <cstdlib>
#include <fstream>

namespace {

enum class Layout { UniDic, Ipadic };

constexpr std::size_t UniDicFields = 26;  // a known word has at least this many
constexpr std::size_t IpadicFields = 9;

// Fields of a node's feature string; quoted fields may hold commas.
std::vector<std::string_view> splitFeature(const char* feature) {
  std::vector<std::string_view> fields;
  const std::string_view text(feature);
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ',' && !quoted)) {
      std::string_view field = text.substr(start, i - start);
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      fields.push_back(field == "*" ? std::string_view() : field);
      start = i + 1;
    }
  }
  return fields;
}

std::string field(const std::vector<std::string_view>& fields, std::size_t i) {
  return i < fields.size() ? std::string(fields[i]) : std::string();
}

std::string dicdirFromRc(const std::string& path) {
  std::ifstream rc(path);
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

struct Morph::Engine {
  MeCab::Model* model = nullptr;
  MeCab::Tagger* tagger = nullptr;
  MeCab::Lattice* lattice = nullptr;
  Layout layout = Layout::UniDic;

  ~Engine() {
    delete lattice;
    delete tagger;
    delete model;
  }

  Token tokenOf(const MeCab::Node* node) const {
    Token t;
    t.surface.assign(node->surface, node->length);
    const std::vector<std::string_view> f = splitFeature(node->feature);
    t.pos1 = field(f, 0);
    t.pos2 = field(f, 1);
    t.pos3 = field(f, 2);
    t.pos4 = field(f, 3);
    t.cForm = field(f, 5);
    if (layout == Layout::UniDic) {
      t.known = f.size() >= UniDicFields && node->stat != MECAB_UNK_NODE;
      t.pron = field(f, 9);
      t.goshu = field(f, 12);
      t.iForm = field(f, 14);
      t.kana = field(f, 20);
    } else {
      t.known = f.size() >= IpadicFields && node->stat != MECAB_UNK_NODE;
      t.kana = field(f, 7);
      t.pron = field(f, 8);
      mapIpadicPos(t);
    }
    if (!t.known) t.kana = t.pron = "";
    return t;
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
  const std::size_t fields = probe != nullptr ? splitFeature(probe->feature).size() : 0;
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

void Morph::analyse(std::string_view sentence, const std::vector<WordMatch>& spans, std::size_t base,
                    TokenTable& tokens) {
  MeCab::Lattice* lattice = engine_->lattice;
  lattice->clear();
  lattice->set_sentence(sentence.data(), sentence.size());
  for (const WordMatch& span : spans) {
    lattice->set_boundary_constraint(span.begin, MECAB_TOKEN_BOUNDARY);
    for (std::size_t at = span.begin + 1; at < span.end; ++at) lattice->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    lattice->set_boundary_constraint(span.end, MECAB_TOKEN_BOUNDARY);
  }
  if (!engine_->tagger->parse(lattice)) return;
  for (const MeCab::Node* node = lattice->bos_node()->next; node != nullptr && node->stat != MECAB_EOS_NODE;
       node = node->next) {
    Token t = engine_->tokenOf(node);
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
}
