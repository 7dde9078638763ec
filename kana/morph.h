// kana/morph.h - the morphological analyser (MeCab) behind a narrow interface.
//
// The only file that knows MeCab: it gives the rule layer tables of tokens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kana/token.h"
#include "kana/word_list.h"

class Morph {
 public:
  ~Morph();
  Morph(const Morph&) = delete;
  Morph& operator=(const Morph&) = delete;

  // Opens the dictionary in dicdir, or, when it is empty, the one MeCab's settings name
  // (MECABRC, ~/.mecabrc, /etc/mecabrc). On failure returns null with a message that
  // names the directory tried in error.
  static std::unique_ptr<Morph> open(const std::string& dicdir, std::string& error);

  // The dictionary in use: its directory, kind and version, for standard error.
  const std::string& description() const { return description_; }

  // When on, each known token also gets the other readings the dictionary holds for its
  // span (Token::otherReadings), for the proofreading record.
  void collectOtherReadings(bool on) { otherReadings_ = on; }

  // Analyses one sentence (UTF-8) into tokens; spans are forced to be one token each.
  // Offsets of the tokens count from the start of sentence plus base.
  void analyse(std::string_view sentence, const std::vector<WordMatch>& spans, std::size_t base,
               TokenTable& tokens);

 private:
  struct Engine;
  explicit Morph(std::unique_ptr<Engine> engine);
  void addPathReadings(std::string_view sentence, const std::vector<WordMatch>& spans, std::size_t base,
                       TokenTable& tokens, std::size_t first);
  std::unique_ptr<Engine> engine_;
  std::string description_;
  bool otherReadings_ = false;
};

// The directory MeCab's settings name for its dictionary, "" when none says.
std::string defaultDictionaryDir();
