// SPDX-License-Identifier: Zlib
// The form designer's text notation of a form resource:
//
//   object Form1: TForm1
//     Caption = 'Zaj'#281'cie'
//     Font.Style = [fsBold]
//     object Timer1: TTimer
//       Interval = 10
//     end
//   end
//
// One header, property or 'end' per line. Strings come out in code page
// 1250: quoted bytes as they are, #NNN codes up to 255 as that byte, larger
// codes as Unicode code points. Item lists ( ), binary data { } and
// collections < > are refused as unsupported.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A property's value as the resource writes it. Its name is public (a
// form class's own property writers take one, FormClass.h), its members
// are not: they are the reader's.
namespace sferon {

struct FormValue {
  enum class Kind { Integer, Float, String, Identifier, Set };
  Kind kind = Kind::Integer;
  long long integer = 0;           // Integer: decimal or $hex, either with a leading '-'
  double real = 0;                 // Float
  std::string text;                // String: code page 1250 bytes; Identifier: the name
  std::vector<std::string> items;  // Set: the identifiers between [ ]
};

}  // namespace sferon

namespace platform::formtext {

using Value = sferon::FormValue;

struct Property {
  std::string name;  // dotted for a nested property: Font.Height
  Value value;
  int line = 0;
};

struct Object {
  std::string name;
  std::string className;
  std::vector<Property> properties;
  std::vector<Object> children;
  int line = 0;
};

// what() is "line N: " and what was wrong there.
struct ParseError : std::runtime_error {
  ParseError(int atLine, const std::string& problem);
  int line;
};

// Objects nested deeper than this are refused, so no input can exhaust the stack.
constexpr int kMaxNesting = 64;

// The one top-level object of `text`; throws ParseError on anything malformed.
Object Parse(std::string_view text);

}  // namespace platform::formtext
