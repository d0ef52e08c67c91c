// SPDX-License-Identifier: Zlib
// Strings, exceptions and number text of the class library.
//
// AnsiString holds 8-bit text in code page 1250, as the program's units are
// compiled; it becomes UTF-8 only where it reaches the window system.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

class AnsiString {
 public:
  AnsiString() = default;
  AnsiString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit like the original
  AnsiString(const unsigned char* text) : AnsiString(reinterpret_cast<const char*>(text)) {}
  AnsiString(std::string text) : text_(std::move(text)) {}  // NOLINT

  const char* c_str() const { return text_.c_str(); }
  const std::string& str() const { return text_; }
  bool IsEmpty() const { return text_.empty(); }

  AnsiString& operator+=(const AnsiString& other) {
    text_ += other.text_;
    return *this;
  }
  friend AnsiString operator+(AnsiString a, const AnsiString& b) { return a += b; }
  friend AnsiString operator+(AnsiString a, const char* b) { return a += AnsiString(b); }
  friend AnsiString operator+(AnsiString a, const unsigned char* b) { return a += AnsiString(b); }
  friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) += b; }
  friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.text_ == b.text_; }
  friend bool operator!=(const AnsiString& a, const AnsiString& b) { return a.text_ != b.text_; }

 private:
  std::string text_;
};

// The root of the class library's exceptions: a message shown by the
// application object when it escapes.
class Exception : public std::exception {
 public:
  explicit Exception(const AnsiString& message) : Message(message) {}
  const char* what() const noexcept override { return Message.c_str(); }
  AnsiString Message;
};

// A text that cannot be made a number, or a Format whose arguments do not
// fit it.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The separators number text is written with, as the class library keeps
// them: the user's, read from the locale settings when the application
// starts (on Linux LC_ALL, LC_NUMERIC or LANG, as a C program's
// setlocale(LC_NUMERIC, "") would take them; on Windows the user's
// regional settings), '.' and ',' before that and where the settings say
// nothing that code page 1250 can write (a thin space between thousands
// becomes a no-break space). The C library's own locale, set by
// setlocale, never reaches number text. A program may set them itself.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
};
extern TFormatSettings FormatSettings;

// General format, 15 significant digits; whole numbers without a fraction.
// The decimal point is FormatSettings.DecimalSeparator.
AnsiString FloatToStr(long double value);

// Number text, like FloatToStr with FormatSettings' DecimalSeparator for
// the decimal point and ThousandSeparator between thousands. Both start from the
// 15 significant digits FloatToStr shows and round them, a tie away from
// zero: 2.675 with two decimals is "2.68".
//
// FormatFloat lays a number out by a picture:
//   0      a digit, 0 where the number has none there
//   #      a digit, nothing where the number has none there
//   .      the decimal point (the first one; shown only with digits after it)
//   ,      anywhere among the places before the point: a ',' between
//          each three digits of the whole part
//   E+ E- e+ e-   scientific: the exponent follows, with its sign always
//          (+) or only when negative (-), and at least as many digits as
//          the '0's after it (up to 4)
//   'x' "x"       the text between the quotes, as it is
//   ;      separates a picture for positive numbers, one for negative
//          ones (written without a minus of its own) and one for zero
// The whole part always shows all its digits, the first place taking
// those there are no places for. A number that rounds to zero takes the
// zero picture if there is one, and has no minus sign. An empty picture,
// NaN and the infinities give FloatToStr's text, as do numbers of 10^18
// and beyond in a picture without an exponent.
//   FormatFloat("0.00", 3.14159)          "3.14"
//   FormatFloat("#,##0.0", 1234567.89)    "1,234,567.9"
//   FormatFloat("0.###E+00", 12345)       "1.235E+04"
//   FormatFloat("0.0;(0.0);'zero'", -2)   "(2.0)"
AnsiString FormatFloat(const AnsiString& format, long double value);

// One argument of Format: a number of one of C++'s kinds, or a text.
class TVarRec {
 public:
  enum TKind { vtInteger, vtInt64, vtExtended, vtString };
  TVarRec(int v) : Kind(vtInteger), Int(v) {}                                  // NOLINT: implicit, as a list
  TVarRec(long v) : Kind(vtInt64), Int(v) {}                                   // NOLINT
  TVarRec(long long v) : Kind(vtInt64), Int(v) {}                              // NOLINT
  TVarRec(unsigned v) : Kind(vtInt64), Int(v) {}                               // NOLINT
  TVarRec(unsigned long v) : Kind(vtInt64), Int(static_cast<long long>(v)) {}  // NOLINT
  TVarRec(unsigned long long v) : Kind(vtInt64), Int(static_cast<long long>(v)) {}  // NOLINT
  TVarRec(double v) : Kind(vtExtended), Float(v) {}                                 // NOLINT
  TVarRec(long double v) : Kind(vtExtended), Float(v) {}                            // NOLINT
  TVarRec(const char* v) : Kind(vtString), Text(v) {}                               // NOLINT
  TVarRec(const AnsiString& v) : Kind(vtString), Text(v) {}                         // NOLINT
  TVarRec(float v) : TVarRec(static_cast<double>(v)) {}                             // NOLINT
  TKind Kind;
  long long Int = 0;
  long double Float = 0;
  AnsiString Text;
};

// Text with arguments put in, as the class library's Format does it:
//   Format("%d of %d, %.1f%%", {3, 8, 37.5})   "3 of 8, 37.5%"
// Each specifier is %[index:][-][width][.precision]type; width and
// precision may be '*', taken from the next argument (an integer). Index n
// takes the n-th argument (from 0) and goes on from there. A width pads
// with spaces on the left, or on the right after '-'. The types:
//   d   an integer in decimal; the precision is the least number of digits
//   u   the same, the integer taken as unsigned (32 bits for an int)
//   x   an integer in hexadecimal, upper case (two's complement when
//       negative); the precision is the least number of digits
//   f   a number with `precision` decimals (2 if none)
//   n   the same with ',' between thousands
//   e   scientific, "-d.ddd...E+ddd": `precision` significant digits (15
//       if none), the exponent with its sign and at least 3 digits
//   g   the shorter of plain and scientific with `precision` significant
//       digits (15 if none), as FloatToStr writes it
//   s   a text; the precision is the most characters taken
//   %%  a '%'
// The number types take integers and floating-point numbers alike; d, u
// and x take only integers, and s only texts. A specifier with no
// argument left, an argument of a kind its type does not take, or a type
// not in the list throws EConvertError.
AnsiString Format(const AnsiString& format, std::initializer_list<TVarRec> args);

// Decimal, with a minus sign for negative numbers and nothing else: no
// grouping, whatever the locale. One for each signed type that a 64-bit
// number may be (std::int64_t is long here, the class library's __int64 is
// long long), so that none of them is ambiguous.
AnsiString IntToStr(int value);
AnsiString IntToStr(long value);
AnsiString IntToStr(long long value);

// The program's command line, in code page 1250 like every text:
// ParamStr(0) is the program as it was started (argv[0]), ParamStr(1) to
// ParamStr(ParamCount()) its arguments, each exactly as it came, with no
// quotes to take off. Any other index gives an empty string. On Linux (and
// in a web page) they are the arguments platform::RunProgram got: every
// index gives an empty string in a program not started by it, and before
// it starts. On Windows they are the process's own command line, however
// it was started. They may be asked at any time, from a static object's
// constructor or destructor too.
int ParamCount();
AnsiString ParamStr(int index);
// The same argument as a file name, exactly as the system gave it, for
// names that code page 1250 cannot hold (ParamStr's would have lost a
// letter): the bytes of argv on Linux, the wide command line on Windows.
// std::ifstream and std::filesystem open it as it is:
//   std::ifstream in(ParamPath(1));
// An empty path for any other index, and on Linux in a program not started
// by RunProgram.
std::filesystem::path ParamPath(int index);
