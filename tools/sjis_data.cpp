// tools/sjis_data.cpp - build-time converter from readable UTF-8 sources to Shift-JIS bytes.
//
//   sjis_data --dat IN OUT      UTF-8, LF text  ->  Shift-JIS (CP932), CR LF file
//   sjis_data --header IN OUT   "Name = text" lines  ->  C++ header of Shift-JIS string constants
//
// A character that Shift-JIS cannot hold stops the build with its line number, so a
// shipped table never silently loses an entry.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Converts one whole string in a single call. On failure it returns false and leaves out
// untouched, so a half-converted line never reaches a caller; an empty string succeeds and gives
// an empty out.
bool toShiftJis(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // CP932 spends at most two bytes on a character and UTF-8 at least one, so twice the input
  // always has room and no loop for a full buffer is needed.
  std::vector<char> buffer(utf8.size() * 2 + 16);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return false;
  out.assign(buffer.data(), outPtr);
  return true;
}

// Splits at LF only, and blank lines stay in the result, so index + 1 is the line number that
// error messages give. ok tells whether the file opened.
std::vector<std::string> readLines(const char* path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  ok = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int fail(const char* path, size_t lineNo, const char* why) {
  std::cerr << path << ":" << lineNo << ": " << why << "\n";
  return 1;
}

int writeDat(const char* inPath, const char* outPath) {
  bool ok = false;
  const std::vector<std::string> lines = readLines(inPath, ok);
  if (!ok) return fail(inPath, 0, "cannot read");
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string sjis;
    if (!toShiftJis(lines[i], sjis)) return fail(inPath, i + 1, "not representable in Shift-JIS");
    out += sjis;
    out += "\r\n";
  }
  // Opened only after every line has converted, because truncating earlier would destroy the
  // previous output when a line is refused.
  std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
  file << out;
  return file ? 0 : fail(outPath, 0, "cannot write");
}

// "\n", "\t", "\\" and "\"" in message texts; everything else as written.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

std::string cLiteral(const std::string& bytes) {
  std::string out = "\"";
  char octal[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      // Always three octal digits: the escape ends there, so a digit that follows in the text
      // cannot be drawn into it. The bytes 82 A0 become \202\240.
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

int writeHeader(const char* inPath, const char* outPath) {
  bool ok = false;
  const std::vector<std::string> lines = readLines(inPath, ok);
  if (!ok) return fail(inPath, 0, "cannot read");
  std::ostringstream out;
  out << "// Generated from " << inPath << ": console texts in Shift-JIS.\n#pragma once\n\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    // The first " = " divides the line, so the text may itself contain " = ".
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) return fail(inPath, i + 1, "expected 'Name = text'");
    const std::string name = line.substr(0, eq);
    const std::string text = line.substr(eq + 3);
    std::string sjis;
    // Escapes are resolved before conversion, since the second byte of a Shift-JIS character can
    // be 5C, the backslash.
    if (!toShiftJis(unescape(text), sjis)) return fail(inPath, i + 1, "not representable in Shift-JIS");
    out << "inline constexpr char " << name << "[] = " << cLiteral(sjis) << ";  // " << text << "\n";
  }
  std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
  file << out.str();
  return file ? 0 : fail(outPath, 0, "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--dat") return writeDat(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--header") return writeHeader(argv[2], argv[3]);
  std::cerr << "usage: sjis_data --dat|--header IN OUT\n";
  // 2 marks a wrong command line, apart from the 1 of a failed conversion.
  return 2;
}
