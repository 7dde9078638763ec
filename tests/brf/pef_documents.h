// tests/brf/pef_documents.h - small PEF documents and their import, for the PEF tests.
#pragma once

#include <string>

#include "brf/pef_import.h"
#include "platform/console.h"
#include "support/files.h"

// A PEF document with its head and these volumes in its body; the body begins on line 3.
inline std::string pefWith(const std::string& volumes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pef version=\"2008-1\" xmlns=\"http://www.daisy.org/ns/2008/pef\">"
         "<head><meta xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>application/x-pef+xml</dc:format>"
         "<dc:identifier>x</dc:identifier></meta></head>\n<body>" +
         volumes + "</body></pef>\n";
}

struct PefImport {
  int status = -1;
  std::string file;      // the BASE file written, "(none)" when there is none
  PefReadCounts counts;  // the work of reading it
};

// The document imported in a fresh directory; layout 0 takes the document's.
inline PefImport importPefDocument(const std::string& pef, int layout = 0) {
  TempDir dir;
  writeFile(dir.file("IN.PEF"), pef);
  const std::string in = dir.file("IN.PEF"), base = dir.file("OUT.BSE");
  std::string out;
  consoleUseForTest("", &out);
  PefImportOptions options;
  options.pefPath = in.c_str();
  options.basePath = base.c_str();
  options.layoutCode = layout;
  PefImport result;
  options.counts = &result.counts;
  result.status = importPef(options);
  result.file = fileExists(base) ? readFile(base) : "(none)";
  return result;
}
