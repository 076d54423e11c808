// Fixed-format fields for the report and plot lines.
//
// Every number the engine prints goes through these functions so that the
// text is the same on every host: fields are built with std::to_chars only,
// never with printf or iostreams, so the process locale cannot change them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zirpo::internal {

// F w.d: value rounded to d decimals (correctly rounded, ties to even),
// right-aligned in w columns. Always "0." before a fraction; d = 0 keeps the
// trailing point ("3."). w asterisks if it does not fit or is not finite.
std::string fieldF(double value, int w, int d);

// E w.d in the form 0.dddE+ee, right-aligned in w columns. Exponents of
// three digits drop the letter ("0.100+101"). w asterisks if it does not
// fit, is not finite, or d < 1.
std::string fieldE(double value, int w, int d);

// I w.m: at least m digits (leading zeros), minus sign before the zeros,
// right-aligned in w. I w.0 of zero is w blanks. w asterisks if too wide.
std::string fieldI(long long value, int w, int m = 1);

// A w: the first w characters of text, blank padded on the right.
std::string fieldA(std::string_view text, int w);

// text without its trailing blanks (a text field written at its length).
std::string trimRight(std::string_view text);

// Builds one line left to right:
//   Line().x(11).f(L, 7, 2).x(6).f(qs, 8, 1).view()
// The text lives in a buffer of the line itself (no allocation for the
// widths a report prints), in a string beyond that. The room not yet used is
// blank, so blanks and right-aligned fields cost only their characters.
class Line {
 public:
  Line();
  Line& x(int n) {                      // n blanks: room handed out blank
    room(n > 0 ? static_cast<std::size_t>(n) : 0);
    return *this;
  }
  Line& t(std::string_view literal);    // literal text, trailing blanks kept
  Line& f(double v, int w, int d);
  Line& e(double v, int w, int d);
  Line& i(long long v, int w, int m = 1);
  Line& a(std::string_view s, int w);
  std::string_view view() const;        // no line feed; the writer adds it
  std::string str() const { return std::string(view()); }

  // Room for n more characters at the end of the line, blank; the caller
  // writes what is not to stay blank.
  char* room(std::size_t n) {
    if (!isLonger_ && size_ + n <= Room) {
      char* p = buffer_ + size_;
      size_ += n;
      return p;
    }
    return roomInLonger(n);
  }

 private:
  char* roomInLonger(std::size_t n);

  // The report's lines are at most 86 characters; only header lines naming
  // long paths outgrow this (and take the string). Every line blanks it.
  static constexpr std::size_t Room = 128;
  char buffer_[Room];
  std::size_t size_ = 0;
  std::string longer_;  // used instead of the buffer once a line outgrows it
  bool isLonger_ = false;
};

}  // namespace zirpo::internal
