// services/book_file.cpp - writing a laid-out volume as a BASE file, and the record of its lines.
#include "services/book_file.h"

#include <cstdlib>

#include "frame/run_state.h"
#include "pagefile/header.h"
#include "services/tool_output.h"

namespace {

struct RoleName {
  LineRole role;
  const char* name;
};

constexpr RoleName RoleNames[] = {
    {LineRole::PageLine, "page"},        {LineRole::Blank, "blank"},
    {LineRole::Heading, "heading"},      {LineRole::HeadingMore, "heading-more"},
    {LineRole::Paragraph, "paragraph"},  {LineRole::ParagraphMore, "paragraph-more"},
    {LineRole::Contents, "contents"},    {LineRole::Title, "title"},
    {LineRole::TitleVolume, "title-volume"}, {LineRole::Filler, "filler"},
};

// The number behind "key": in a record line, 0 when the key is not there.
long numberAt(const std::string& line, const char* key) {
  const std::string quoted = std::string("\"") + key + "\":";
  const std::size_t at = line.find(quoted);
  return at == std::string::npos ? 0 : std::strtol(line.c_str() + at + quoted.size(), nullptr, 10);
}

bool roleAt(const std::string& line, LineRole& role) {
  const std::string key = "\"role\":\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return false;
  const std::size_t end = line.find('"', at + key.size());
  if (end == std::string::npos) return false;
  const std::string name = line.substr(at + key.size(), end - at - key.size());
  for (const RoleName& entry : RoleNames) {
    if (name == entry.name) {
      role = entry.role;
      return true;
    }
  }
  return false;
}

}  // namespace

bool writeBookBase(const std::string& path, int layoutCode, const std::vector<BookPage>& pages, std::string& error) {
  TextStream& file = state.brailleFile;
  state.layoutCode = static_cast<std::int16_t>(layoutCode);
  if (!openToolOutput(file, path.c_str(), "w+") || readOrCreateHeader() != 0) {
    finishToolOutput(file, false);
    error = path + ": cannot create the BASE file";
    return false;
  }
  std::string body;
  for (const BookPage& page : pages) {
    for (const BookLine& line : page) body += line.cells + "\n";
  }
  file.write(body.data(), body.size());
  updatePageCount();
  if (finishToolOutput(file, true)) return true;  // half a book would be taken for the whole: none instead
  error = path + ": cannot write the BASE file";
  return false;
}

std::string bookRecordText(const std::vector<BookPage>& pages) {
  std::string text;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (std::size_t l = 0; l < pages[p].size(); ++l) {
      const BookLine& line = pages[p][l];
      const char* name = "blank";
      for (const RoleName& entry : RoleNames) {
        if (entry.role == line.role) name = entry.name;
      }
      text += "{\"page\":" + std::to_string(p + 1) + ",\"line\":" + std::to_string(l) + ",\"role\":\"" + name + "\"";
      if (line.level > 0) text += ",\"level\":" + std::to_string(line.level);
      if (line.printPage > 0) text += ",\"print\":" + std::to_string(line.printPage);
      if (line.cutBlanks > 0) text += ",\"cut\":" + std::to_string(line.cutBlanks);
      if (line.volume > 0) text += ",\"volume\":" + std::to_string(line.volume) + ",\"volumes\":" + std::to_string(line.volumes);
      text += "}\n";
    }
  }
  return text;
}

bool readBookRecord(const std::string& text, std::vector<BookLine>& lines) {
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    if (line.empty() || line == "\r") continue;
    BookLine entry;
    if (!roleAt(line, entry.role)) return false;
    entry.level = static_cast<int>(numberAt(line, "level"));
    entry.printPage = numberAt(line, "print");
    entry.cutBlanks = static_cast<int>(numberAt(line, "cut"));
    entry.volume = static_cast<int>(numberAt(line, "volume"));
    entry.volumes = static_cast<int>(numberAt(line, "volumes"));
    lines.push_back(entry);
  }
  return true;
}

std::string bookRecordPath(const std::string& basePath) { return basePath + ".proof"; }
