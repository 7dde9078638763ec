// brf/xml_text.h - file names and rendered text as escaped UTF-8 for XML and HTML.
#pragma once

#include <string>

// XML text: the five special characters as references, control characters (which XML
// cannot carry) as "?". Bytes that are no UTF-8 are taken for Shift-JIS, as the program's
// own names and texts are; what that cannot read becomes "?" too.
std::string xmlText(const std::string& bytes);

// The file name without its folders, and without its last extension too when asked.
std::string fileNameOf(const char* path, bool dropExtension);
