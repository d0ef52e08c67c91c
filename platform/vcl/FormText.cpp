// SPDX-License-Identifier: Zlib
#include "vcl/FormText.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "text/Codepage.h"

namespace platform::formtext {

ParseError::ParseError(int atLine, const std::string& problem)
    : std::runtime_error("line " + std::to_string(atLine) + ": " + problem), line(atLine) {}

namespace {

[[noreturn]] void Fail(int line, const std::string& problem) { throw ParseError(line, problem); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A number as the resource writes it, '.' for the decimal point whatever
// the C locale says; false when it is out of range or has more after it.
// The browser build's C++ library (libc++ of clang 14) reads no
// floating-point numbers with from_chars; its C library (musl) reads '.'
// in every locale, so strtod does there.
bool ReadReal(std::string_view number, double& out) {
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), out);
  return error == std::errc() && end == number.data() + number.size();
#elif defined(__EMSCRIPTEN__)
  const std::string text(number);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && errno != ERANGE && end == text.c_str() + text.size();
#else
#error "no locale-independent reading of floating-point numbers for this C++ library"
#endif
}

std::string DescribeByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > ' ' && byte < 0x7F) return std::string("character '") + c + "'";
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

enum class TokenKind { EndOfText, Identifier, Integer, Float, String, Symbol };

struct Token {
  TokenKind kind = TokenKind::EndOfText;
  int line = 1;
  std::string text;  // Identifier: the name; String: the decoded bytes
  long long integer = 0;
  double real = 0;
  char symbol = 0;
};

// Cuts the text into tokens on demand, one ahead of the parser, so a bad
// character is reported only after everything before it was accepted.
// No token spans a line break.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  const Token& Peek() {
    if (!ahead_) ahead_ = Lex();
    return *ahead_;
  }
  Token Next() {
    Peek();
    Token taken = std::move(*ahead_);
    ahead_.reset();
    lastTakenLine_ = taken.line;
    return taken;
  }
  int LastTakenLine() const { return lastTakenLine_; }

 private:
  bool At(char c, std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() && text_[pos_ + ahead] == c;
  }
  bool DigitAt(std::size_t ahead) const {
    return pos_ + ahead < text_.size() && IsDigit(text_[pos_ + ahead]);
  }

  // Every control byte but NUL is a blank; CR LF, LF and a lone CR end a line.
  void SkipBlanks() {
    for (; pos_ < text_.size(); ++pos_) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '\n' || (c == '\r' && !At('\n', 1)))
        ++line_;
      else if (c == 0 || c > ' ')
        return;
    }
  }

  Token Lex() {
    SkipBlanks();
    Token t;
    if (pos_ >= text_.size()) {
      t.line = lastLexedLine_;  // a missing token is missing where the text stops
      return t;
    }
    t.line = lastLexedLine_ = line_;
    const char c = text_[pos_];
    if (IsLetter(c)) {
      LexIdentifier(t);
    } else if (IsDigit(c) || c == '$' || (c == '-' && (DigitAt(1) || At('$', 1)))) {
      LexNumber(t);
    } else if (c == '\'' || c == '#') {
      LexString(t);
    } else if (c != '\0' && std::strchr(":=[],+(){}<>", c)) {
      t.kind = TokenKind::Symbol;
      t.symbol = c;
      ++pos_;
    } else {
      Fail(line_, "unexpected " + DescribeByte(c));
    }
    return t;
  }

  // A name, or names joined by dots: Font.Height, Form2.Button1.
  void LexIdentifier(Token& t) {
    const std::size_t start = pos_;
    for (;;) {
      while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
      if (!(At('.') && pos_ + 1 < text_.size() && IsLetter(text_[pos_ + 1]))) break;
      ++pos_;
    }
    t.kind = TokenKind::Identifier;
    t.text = std::string(text_.substr(start, pos_ - start));
  }

  void LexNumber(Token& t) {
    const std::size_t start = pos_;
    const bool negative = At('-');
    if (negative) ++pos_;
    t.kind = TokenKind::Integer;
    if (At('$')) {
      ++pos_;
      std::uint64_t value = 0;
      int digits = 0;
      for (; pos_ < text_.size() && HexValue(text_[pos_]) >= 0; ++pos_, ++digits)
        value = value * 16 + std::uint64_t(HexValue(text_[pos_]));
      if (digits == 0) Fail(line_, "expected hexadecimal digits after '$'");
      if (digits > 16) Fail(line_, "hexadecimal number wider than 64 bits");
      // Sixteen digits are the bits of a 64-bit integer, as the designer writes them.
      t.integer = static_cast<long long>(negative ? 0 - value : value);
      return;
    }
    while (DigitAt(0)) ++pos_;
    bool isFloat = false;
    if (At('.') && DigitAt(1)) {
      isFloat = true;
      ++pos_;
      while (DigitAt(0)) ++pos_;
    }
    if ((At('e') || At('E')) && (DigitAt(1) || ((At('+', 1) || At('-', 1)) && DigitAt(2)))) {
      isFloat = true;
      pos_ += DigitAt(1) ? 1 : 2;
      while (DigitAt(0)) ++pos_;
    }
    const std::string_view number = text_.substr(start, pos_ - start);
    if (isFloat) {
      if (!ReadReal(number, t.real)) Fail(line_, "number out of range");
      t.kind = TokenKind::Float;
      return;
    }
    const std::uint64_t limit = negative ? std::uint64_t(LLONG_MAX) + 1 : std::uint64_t(LLONG_MAX);
    std::uint64_t value = 0;
    for (const char c : number.substr(negative ? 1 : 0)) {
      const auto digit = std::uint64_t(c - '0');
      if (value > (limit - digit) / 10) Fail(line_, "integer out of range");
      value = value * 10 + digit;
    }
    t.integer = negative ? (value == limit ? LLONG_MIN : -static_cast<long long>(value))
                         : static_cast<long long>(value);
  }

  // Quoted runs and #codes written together make one string: 'Zaj'#281'cie'.
  void LexString(Token& t) {
    t.kind = TokenKind::String;
    while (At('\'') || At('#')) {
      if (At('\''))
        QuotedRun(t.text);
      else
        CharacterCode(t.text);
    }
  }

  void QuotedRun(std::string& out) {
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size() || At('\r') || At('\n')) Fail(line_, "unterminated string");
      if (At('\'')) {
        if (!At('\'', 1)) {
          ++pos_;
          return;
        }
        out += '\'';  // '' inside quotes is one quote
        pos_ += 2;
        continue;
      }
      out += text_[pos_++];
    }
  }

  void CharacterCode(std::string& out) {
    ++pos_;
    const bool hex = At('$');
    if (hex) ++pos_;
    std::uint32_t code = 0;
    bool tooLarge = false;
    int digits = 0;
    for (; pos_ < text_.size() && (hex ? HexValue(text_[pos_]) >= 0 : IsDigit(text_[pos_]));
         ++pos_, ++digits) {
      if (tooLarge) continue;
      code = code * (hex ? 16 : 10) + std::uint32_t(HexValue(text_[pos_]));
      tooLarge = code > 0x10FFFF;
    }
    if (digits == 0) Fail(line_, "expected a character code after '#'");
    if (tooLarge) Fail(line_, "character code past U+10FFFF");
    // Codes up to 255 are already bytes of the code page; larger ones are Unicode.
    if (code <= 0xFF) {
      out += static_cast<char>(code);
    } else if (const auto byte = UnicodeToCp1250(code)) {
      out += static_cast<char>(*byte);
    } else {
      Fail(line_, "character #" + std::to_string(code) + " has no code page 1250 byte");
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int lastLexedLine_ = 1;
  int lastTakenLine_ = 1;
  std::optional<Token> ahead_;
};

std::string Describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::EndOfText: return "the end of the text";
    case TokenKind::Identifier: return "'" + t.text + "'";
    case TokenKind::Integer:
    case TokenKind::Float: return "a number";
    case TokenKind::String: return "a string";
    case TokenKind::Symbol: return std::string("'") + t.symbol + "'";
  }
  return "?";
}

bool IsKeyword(const Token& t, const char* lowercase) {
  if (t.kind != TokenKind::Identifier || t.text.size() != std::strlen(lowercase)) return false;
  for (std::size_t i = 0; i < t.text.size(); ++i) {
    char c = t.text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lowercase[i]) return false;
  }
  return true;
}

bool IsHeader(const Token& t) {
  return IsKeyword(t, "object") || IsKeyword(t, "inherited") || IsKeyword(t, "inline");
}

bool IsSymbol(const Token& t, char symbol) { return t.kind == TokenKind::Symbol && t.symbol == symbol; }

bool IsPlainName(const Token& t) {
  return t.kind == TokenKind::Identifier && t.text.find('.') == std::string::npos;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

  Object Text() {
    const Token& first = lexer_.Peek();
    if (!IsHeader(first))
      Fail(first.line, "expected 'object', 'inherited' or 'inline' but found " + Describe(first));
    Object root = ObjectHere(1);
    const Token& rest = lexer_.Peek();
    if (rest.kind != TokenKind::EndOfText)
      Fail(rest.line, "unexpected " + Describe(rest) + " after the final 'end'");
    return root;
  }

 private:
  // header, properties and children, up to and with the object's 'end'.
  Object ObjectHere(int depth) {
    const Token head = lexer_.Next();
    if (depth > kMaxNesting)
      Fail(head.line, "objects nested more than " + std::to_string(kMaxNesting) + " deep");
    Object object;
    object.line = head.line;
    object.name =
        ExpectOnLine(head.line, IsPlainName, "expected an object name after '" + head.text + "'").text;
    ExpectOnLine(
        head.line, [](const Token& t) { return IsSymbol(t, ':'); },
        "expected ':' and a class name after '" + object.name + "'");
    object.className = ExpectOnLine(head.line, IsPlainName, "expected a class name after ':'").text;
    EndOfLine("the header of " + object.name);
    for (;;) {
      const Token& t = lexer_.Peek();
      if (IsKeyword(t, "end")) {
        lexer_.Next();
        EndOfLine("'end'");
        return object;
      }
      if (IsHeader(t)) {
        object.children.push_back(ObjectHere(depth + 1));
      } else if (t.kind == TokenKind::Identifier) {
        object.properties.push_back(PropertyHere());
      } else if (t.kind == TokenKind::EndOfText) {
        Fail(t.line, "expected 'end' of " + object.name + " (line " + std::to_string(object.line) +
                         ") before the end of the text");
      } else {
        Fail(t.line, "expected a property, 'object' or 'end' but found " + Describe(t));
      }
    }
  }

  Property PropertyHere() {
    Property property;
    const Token name = lexer_.Next();
    property.name = name.text;
    property.line = name.line;
    ExpectOnLine(
        name.line, [](const Token& t) { return IsSymbol(t, '='); },
        "expected '=' after property name '" + name.text + "'");
    property.value = ValueOnLine(name.line);
    EndOfLine("the value of " + property.name);
    return property;
  }

  // A value begins on its property's line; a string or a set may go on.
  Value ValueOnLine(int line) {
    const Token& t = lexer_.Peek();
    if (t.kind == TokenKind::EndOfText || t.line != line) Fail(line, "expected a value after '='");
    Value value;
    switch (t.kind) {
      case TokenKind::Integer:
        value.kind = Value::Kind::Integer;
        value.integer = lexer_.Next().integer;
        return value;
      case TokenKind::Float:
        value.kind = Value::Kind::Float;
        value.real = lexer_.Next().real;
        return value;
      case TokenKind::Identifier:
        value.kind = Value::Kind::Identifier;
        value.text = lexer_.Next().text;
        return value;
      case TokenKind::String:
        value.kind = Value::Kind::String;
        value.text = JoinedStrings();
        return value;
      default: break;
    }
    if (IsSymbol(t, '[')) {
      value.kind = Value::Kind::Set;
      value.items = SetItems();
      return value;
    }
    if (IsSymbol(t, '(')) Fail(t.line, "item lists ( ... ) are unsupported");
    if (IsSymbol(t, '{')) Fail(t.line, "binary data { ... } is unsupported");
    if (IsSymbol(t, '<')) Fail(t.line, "collections < ... > are unsupported");
    Fail(t.line, "expected a value after '=' but found " + Describe(t));
  }

  // 'first part ' + (line break) 'second part'
  std::string JoinedStrings() {
    std::string text = lexer_.Next().text;
    while (IsSymbol(lexer_.Peek(), '+')) {
      lexer_.Next();
      const Token& part = lexer_.Peek();
      if (part.kind != TokenKind::String) Fail(part.line, "expected a string after '+'");
      text += lexer_.Next().text;
    }
    return text;
  }

  std::vector<std::string> SetItems() {
    const int opened = lexer_.Next().line;
    std::vector<std::string> items;
    if (IsSymbol(lexer_.Peek(), ']')) {
      lexer_.Next();
      return items;
    }
    for (;;) {
      const Token& item = lexer_.Peek();
      if (item.kind != TokenKind::Identifier || IsHeader(item) || IsKeyword(item, "end"))
        Fail(item.line,
             "expected a name in the set of line " + std::to_string(opened) + " but found " + Describe(item));
      items.push_back(lexer_.Next().text);
      const Token& after = lexer_.Peek();
      if (IsSymbol(after, ']')) {
        lexer_.Next();
        return items;
      }
      if (!IsSymbol(after, ','))
        Fail(after.line, "expected ',' or ']' in the set of line " + std::to_string(opened) + " but found " +
                             Describe(after));
      lexer_.Next();
    }
  }

  template <class Accept>
  Token ExpectOnLine(int line, Accept accept, const std::string& problem) {
    const Token& t = lexer_.Peek();
    if (t.kind == TokenKind::EndOfText || t.line != line || !accept(t)) Fail(line, problem);
    return lexer_.Next();
  }

  // Whatever follows a complete header, property or 'end' must start a new line.
  void EndOfLine(const std::string& after) {
    const Token& t = lexer_.Peek();
    if (t.kind != TokenKind::EndOfText && t.line == lexer_.LastTakenLine())
      Fail(t.line, "unexpected " + Describe(t) + " after " + after);
  }

  Lexer lexer_;
};

}  // namespace

Object Parse(std::string_view text) { return Parser(text).Text(); }

}  // namespace platform::formtext
