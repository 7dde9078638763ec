// brf/pef_format.h - what a PEF 1.0 file (Portable Embosser Format) is made of.
#pragma once

constexpr char PefNamespace[] = "http://www.daisy.org/ns/2008/pef";
constexpr char DublinCoreNamespace[] = "http://purl.org/dc/elements/1.1/";
constexpr char PefVersion[] = "2008-1";
constexpr char PefMimeType[] = "application/x-pef+xml";

constexpr char32_t FirstPattern = 0x2800;  // the blank braille pattern; dot bits are added
constexpr char32_t LastSixDotPattern = 0x283F;
constexpr char32_t LastPattern = 0x28FF;   // patterns past the six-dot ones raise dot 7 or 8
