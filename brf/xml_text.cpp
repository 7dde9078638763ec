// brf/xml_text.cpp - escaping for XML and HTML, names taken as UTF-8 or else Shift-JIS.
#include "brf/xml_text.h"

#include "platform/shift_jis.h"
#include "platform/utf8_to_sjis.h"

namespace {

bool isUtf8(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    const int length = utf8SequenceLength(data + i, bytes.size() - i);
    if (length <= 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

std::string xmlText(const std::string& bytes) {
  std::string utf8;
  if (isUtf8(bytes)) {
    utf8 = bytes;
  } else {
    appendShiftJisAsUtf8(bytes.data(), bytes.size(), true, utf8);
  }
  std::string text;
  for (const char c : utf8) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&apos;"; break;
      default: text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return text;
}

std::string fileNameOf(const char* path, bool dropExtension) {
  std::string name(path);
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dropExtension && dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}
