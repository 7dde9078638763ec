// services/proof_record.cpp - the proofreading record beside a book (BOOK.BSE.proof).
#include "services/proof_record.h"

#include <algorithm>
#include <map>
#include <set>

using json = nlohmann::ordered_json;

namespace {

constexpr const char* StateNames[] = {"none", "校正済み", "要確認"};
// Keys this module reads into fields; any other key of a line object is kept in extra.
constexpr const char* LineKeys[] = {"page", "line", "cells", "source", "print", "role", "doubts"};

// Text that is not valid UTF-8 (a damaged print line) is written with U+FFFD, never refused.
std::string dumpLine(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

json doubtJson(const ProofDoubt& doubt) {
  json alternatives = json::array();
  for (const ProofAlternative& a : doubt.alternatives) alternatives.push_back({{"reading", a.reading}, {"cells", a.cells}});
  return {{"cell", doubt.cell},       {"length", doubt.length}, {"word", doubt.word},
          {"reading", doubt.reading}, {"reason", doubt.reason}, {"alternatives", alternatives}};
}

json lineJson(const ProofLine& line) {
  json doubts = json::array();
  for (const ProofDoubt& d : line.doubts) doubts.push_back(doubtJson(d));
  json object = {{"page", line.page},     {"line", line.line}, {"cells", line.cells}, {"source", line.source},
                 {"print", line.print},   {"role", line.role}, {"doubts", doubts}};
  if (line.extra.is_object()) {
    for (auto it = line.extra.begin(); it != line.extra.end(); ++it) {
      if (!object.contains(it.key())) object[it.key()] = it.value();
    }
  }
  return object;
}

constexpr long long MaxCount = 1000000;  // pages, lines and cells beyond any book

// A whole number from 1 to MaxCount: larger ones would not fit the int they are read into.
bool isCount(const json& value) {
  return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= MaxCount;
}

bool stringAt(const json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;  // absent keys keep their defaults
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// A doubt as the record holds it; false when a key is missing, of the wrong kind, or the
// cells it names are not on a line of cellCount cells.
bool readDoubt(const json& value, std::size_t cellCount, ProofDoubt& doubt) {
  if (!value.is_object() || !isCount(value.value("cell", json())) || !value.contains("length") ||
      !(isCount(value["length"]) || value["length"] == 0)) {
    return false;
  }
  doubt.cell = value["cell"].get<int>();
  doubt.length = value["length"].get<int>();
  if (doubt.length < 0 || static_cast<std::size_t>(doubt.cell - 1 + doubt.length) > cellCount) return false;
  if (!stringAt(value, "word", doubt.word) || !stringAt(value, "reading", doubt.reading) ||
      !stringAt(value, "reason", doubt.reason)) {
    return false;
  }
  const json alternatives = value.value("alternatives", json::array());
  if (!alternatives.is_array()) return false;
  for (const json& a : alternatives) {
    ProofAlternative alt;
    if (!a.is_object() || !stringAt(a, "reading", alt.reading) || !stringAt(a, "cells", alt.cells)) return false;
    doubt.alternatives.push_back(alt);
  }
  return true;
}

class Reader {
 public:
  Reader(const BookText& book, const std::string& name, ProofReading& out) : book_(book), name_(name), out_(out) {}

  void header(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object() || !value.contains("version")) {
      problem(1, "not a proofreading record (its first line names no version); the record is not used");
      return;
    }
    if (value["version"] != ProofRecordVersion) {
      problem(1, "a record of version " + value["version"].dump() + "; this program reads version " +
                     std::to_string(ProofRecordVersion) + "; the record is not used");
      return;
    }
    out_.usable = true;
    // Keys of the wrong kind (or given twice, the last one read) make another book.
    const json recorded = value.value("book", json::object());
    const json size = recorded.is_object() ? recorded.value("size", json()) : json();
    std::string hash;
    if (!recorded.is_object() || !stringAt(recorded, "hash", hash)) hash.clear();
    out_.record.book = book_.identity;
    out_.sameBook = size.is_number_integer() && size.get<long long>() == book_.identity.size && hash == book_.identity.hash;
    if (!out_.sameBook) {
      problem(1, "the book changed since the record was written; only lines that still hold the cells recorded are used");
    }
  }

  void entry(std::size_t number, const std::string& text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
      problem(number, "not a JSON object; left out");
      return;
    }
    if (!isCount(value.value("page", json()))) {
      problem(number, "no page number; left out");
      return;
    }
    if (value.contains("line")) readLine(number, value);
    else readPage(number, value);
  }

  void finish() {
    // Page objects stand only where the book is the recorded one or every line of the page is.
    for (const auto& [page, entry] : pages_) {
      const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(book_.linesPerPage);
      const std::size_t onPage = first >= book_.lines.size()
                                     ? 0
                                     : std::min<std::size_t>(book_.linesPerPage, book_.lines.size() - first);
      const bool whole = onPage > 0 && linesOnPage_[page] == onPage;
      if (out_.sameBook ? onPage > 0 : whole) out_.record.pages.push_back(entry.second);
      else problem(entry.first, "page " + std::to_string(page) + " is not as recorded; its state and note are left out");
    }
    std::sort(out_.record.lines.begin(), out_.record.lines.end(), [](const ProofLine& a, const ProofLine& b) {
      return a.page != b.page ? a.page < b.page : a.line < b.line;
    });
  }

 private:
  void problem(std::size_t number, const std::string& message) {
    out_.problems.push_back(name_ + ":" + std::to_string(number) + ": " + message);
  }

  void readLine(std::size_t number, const json& value) {
    ProofLine line;
    line.page = value["page"].get<int>();
    const std::string where = "page " + std::to_string(line.page) + " line ";
    if (!isCount(value["line"]) || !value.contains("cells") || !value["cells"].is_string()) {
      problem(number, "a line object without its line number or cells; left out");
      return;
    }
    line.line = value["line"].get<int>();
    line.cells = value["cells"].get<std::string>();
    const std::string here = where + std::to_string(line.line);
    const std::size_t index = static_cast<std::size_t>(line.page - 1) * static_cast<std::size_t>(book_.linesPerPage) +
                              static_cast<std::size_t>(line.line - 1);
    if (line.line > book_.linesPerPage || index >= book_.lines.size()) {
      problem(number, here + " is not in the book; left out");
      return;
    }
    if (book_.lines[index] != line.cells) {
      problem(number, here + " no longer holds the cells recorded; left out");
      return;
    }
    if (!seen_.insert(index).second) {
      problem(number, here + " is recorded twice; the later one left out");
      return;
    }
    const json source = value.value("source", json(0));
    if (!stringAt(value, "print", line.print) || !stringAt(value, "role", line.role) || !source.is_number_integer()) {
      problem(number, here + ": print, role or source of the wrong kind; left out");
      seen_.erase(index);
      return;
    }
    line.source = source.get<long>();
    const json doubts = value.value("doubts", json::array());
    for (const json& d : doubts.is_array() ? doubts : json::array()) {
      ProofDoubt doubt;
      if (readDoubt(d, line.cells.size(), doubt)) line.doubts.push_back(doubt);
      else problem(number, here + ": a doubt that is not on the line's cells; that doubt left out");
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (std::find(std::begin(LineKeys), std::end(LineKeys), it.key()) == std::end(LineKeys)) line.extra[it.key()] = it.value();
    }
    ++linesOnPage_[line.page];
    out_.record.lines.push_back(std::move(line));
  }

  void readPage(std::size_t number, const json& value) {
    ProofPage page;
    page.page = value["page"].get<int>();
    std::string state = "none";
    if (!stringAt(value, "state", state) || !stringAt(value, "note", page.note)) {
      problem(number, "page " + std::to_string(page.page) + ": state or note of the wrong kind; left out");
      return;
    }
    const auto known = std::find(std::begin(StateNames), std::end(StateNames), state);
    if (known == std::end(StateNames)) {
      problem(number, "page " + std::to_string(page.page) + ": no such state \"" + state + "\"; left out");
      return;
    }
    page.state = static_cast<PageState>(known - std::begin(StateNames));
    if (pages_.count(page.page) != 0) {
      problem(number, "page " + std::to_string(page.page) + " is recorded twice; the later one left out");
      return;
    }
    pages_[page.page] = {number, page};
  }

  const BookText& book_;
  const std::string& name_;
  ProofReading& out_;
  std::set<std::size_t> seen_;                                 // body lines already given a record
  std::map<int, std::size_t> linesOnPage_;                      // lines of each page found to match
  std::map<int, std::pair<std::size_t, ProofPage>> pages_;      // page objects and their line numbers
};

}  // namespace

const char* pageStateName(PageState state) { return StateNames[static_cast<int>(state)]; }

std::string proofRecordText(const ProofRecord& record) {
  std::string text = dumpLine({{"version", ProofRecordVersion},
                               {"book", {{"size", record.book.size}, {"time", record.book.time}, {"hash", record.book.hash}}}});
  std::size_t nextPage = 0;
  auto pagesUpTo = [&](int page) {
    for (; nextPage < record.pages.size() && record.pages[nextPage].page <= page; ++nextPage) {
      const ProofPage& p = record.pages[nextPage];
      text += dumpLine({{"page", p.page}, {"state", pageStateName(p.state)}, {"note", p.note}});
    }
  };
  for (const ProofLine& line : record.lines) {
    pagesUpTo(line.page - 1);
    text += dumpLine(lineJson(line));
  }
  pagesUpTo(1 << 30);
  return text;
}

std::string proofRecordPath(const std::string& bookPath) { return bookPath + ".proof"; }

ProofReading readProofRecord(const std::string& text, const BookText& book, const std::string& name) {
  ProofReading out;
  Reader reader(book, name, out);
  std::size_t from = 0, number = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      reader.header(line);
      if (!out.usable) return out;
    } else if (line.find_first_not_of(" \t") != std::string::npos) {
      reader.entry(number, line);
    }
  }
  if (number == 0) out.problems.push_back(name + ":1: empty; the record is not used");
  reader.finish();
  return out;
}

ProofLine* findProofLine(ProofRecord& record, int page, int line) {
  for (ProofLine& l : record.lines) {
    if (l.page == page && l.line == line) return &l;
  }
  return nullptr;
}

const ProofLine* findProofLine(const ProofRecord& record, int page, int line) {
  return findProofLine(const_cast<ProofRecord&>(record), page, line);
}

ProofPage* findProofPage(ProofRecord& record, int page, bool make) {
  const auto at = std::lower_bound(record.pages.begin(), record.pages.end(), page,
                                   [](const ProofPage& p, int n) { return p.page < n; });
  if (at != record.pages.end() && at->page == page) return &*at;
  if (!make) return nullptr;
  ProofPage fresh;
  fresh.page = page;
  return &*record.pages.insert(at, fresh);
}
