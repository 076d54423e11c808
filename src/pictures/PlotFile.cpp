#include "pictures/PlotFile.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/DecimalText.h"
#include "model/TextLine.h"
#include "pictures/Text.h"

namespace zirpo::internal::pictures {
namespace {

// One field of a fixed-column line: the blanks before it, its width, what it
// holds and its Fortran edit descriptor (for messages).
struct FieldSpec {
  int blanks;
  int width;
  const char* what;
  const char* format;
};

// The fixed-column records, field by field.
constexpr FieldSpec CapacityRowFields[] = {
    {2, 7, "length along the pile", "F7.2"},
    {2, 8, "total skin friction", "F8.1"},
    {2, 8, "end bearing or self weight", "F8.1"},
    {2, 9, "ultimate capacity", "F9.1"},
    {2, 9, "unit side friction", "F9.3"},
};
constexpr FieldSpec CurveHeadingFields[] = {
    {8, 5, "curve number", "I5"},
    {0, 11, "number of points", "I11"},
    {0, 16, "depth", "E16.4"},
};
constexpr FieldSpec CurvePointFields[] = {
    {40, 17, "unit load transfer", "E17.4"},
    {0, 16, "movement", "E16.4"},
};
constexpr FieldSpec TipCurveFields[] = {
    {0, 18, "tip force", "E18.4"},
    {0, 19, "tip movement", "E19.4"},
};
constexpr FieldSpec DistributionFields[] = {
    {3, 10, "distance from the pile head", "E10.3"},
    {3, 10, "load", "E10.3"},
    {3, 10, "movement", "E10.3"},
};
constexpr FieldSpec SettlementFields[] = {
    {0, 17, "top load", "E17.4"},
    {0, 16, "top movement", "E16.4"},
    {0, 16, "tip load", "E16.4"},
    {0, 16, "tip movement", "E16.4"},
};

// Points of each tip-curve block: the file gives no count for it.
constexpr int TipCurvePointCount = 10;
// Result tables a run can print: one per capacity method.
constexpr int MaxTableCount = 9;
constexpr int MaxMethodPosition = 9;

// A found text as a message shows it: at most 60 characters, anything that
// is not printable as '?'.
std::string shown(std::string_view text) {
  constexpr std::size_t MaxShown = 60;
  std::string out;
  for (std::size_t k = 0; k < text.size() && k < MaxShown; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (text.size() > MaxShown) out += "...";
  return out;
}

std::string columns(int first, int last) {
  return first == last ? "column " + std::to_string(first)
                       : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

template <std::size_t N>
std::string layoutText(const FieldSpec (&fields)[N]) {
  std::string text;
  for (const FieldSpec& field : fields) {
    if (!text.empty()) text += ", ";
    if (field.blanks > 0) text += std::to_string(field.blanks) + "X, ";
    text += field.format;
  }
  return text;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent field whose exponent needs three digits drops its E, as the
// engine writes it: "0.5000-123" is 0.5000E-123. The token with the E put
// back, or empty when it is not of that form.
std::string withExponentLetter(std::string_view token) {
  constexpr std::size_t ExponentDigits = 3;
  if (token.size() < ExponentDigits + 2) return {};
  const std::size_t sign = token.size() - ExponentDigits - 1;
  if (token[sign] != '+' && token[sign] != '-') return {};
  if (!isDigit(token[sign - 1]) && token[sign - 1] != '.') return {};
  for (std::size_t k = sign + 1; k < token.size(); ++k) {
    if (!isDigit(token[k])) return {};
  }
  return std::string(token.substr(0, sign)) + 'E' + std::string(token.substr(sign));
}

// A number the engine writes, correctly rounded: [-] digits [. [digits]] |
// [-] . digits, then an optional exponent (e|E) [sign] digits; false for
// any other text and for a value too large for a double or too small to be
// told from zero.
bool readNumber(std::string_view token, double& value) {
  return !token.empty() && token.front() != '+' && isDecimalForm(token) &&
         readDecimal(token, value) == DecimalRead::Done;
}

// A finite number filling the whole token; "+" is allowed before it.
bool parseNumber(std::string_view token, double& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  if (readNumber(token, value)) return true;
  const std::string lettered = withExponentLetter(token);
  return !lettered.empty() && readNumber(lettered, value);
}

bool parseInteger(std::string_view token, long long& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  const char* end = token.data() + token.size();
  const auto result = std::from_chars(token.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

class Reader {
 public:
  Reader(std::istream& in, std::string name) : name_(std::move(name)) {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (lines_.empty()) dropByteOrderMark(line);
      lines_.push_back(std::move(line));
    }
  }

  // True when nothing but blank lines is left.
  bool atEnd() const {
    for (std::size_t k = next_; k < lines_.size(); ++k) {
      if (!isBlank(lines_[k])) return false;
    }
    return true;
  }

  void skipBlankLines() {
    while (next_ < lines_.size() && isBlank(lines_[next_])) ++next_;
  }

  [[noreturn]] void fail(const std::string& message) const {
    throw PlotFileError(name_ + ":" + std::to_string(lineNumber()) + ": " + message);
  }

  // The next line of a record the file must still hold.
  std::string_view take(const std::string& what) {
    if (next_ >= lines_.size()) {
      ++next_;  // messages name the line after the last one
      fail("the file ends here; expected " + what);
    }
    return lines_[next_++];
  }

  // A free-format record of exactly `count` integers.
  std::vector<long long> integers(std::size_t count, const std::string& what) {
    const std::string_view line = take(what);
    std::vector<long long> values;
    std::size_t k = 0;
    bool wellFormed = true;
    while (k < line.size()) {
      const std::size_t start = line.find_first_not_of(" \t,", k);
      if (start == std::string_view::npos) break;
      std::size_t end = line.find_first_of(" \t,", start);
      if (end == std::string_view::npos) end = line.size();
      long long value = 0;
      if (!parseInteger(line.substr(start, end - start), value)) wellFormed = false;
      values.push_back(value);
      k = end;
    }
    if (!wellFormed || values.size() != count) {
      fail("expected " + what + ", found \"" + shown(line) + "\"");
    }
    return values;
  }

  // A fixed-column line: every field a finite number or, for a value too
  // wide for its field, asterisks (NaN); the blanks between fields blank.
  template <std::size_t N>
  std::vector<double> fixed(const FieldSpec (&fields)[N], const std::string& what) {
    const std::string_view line = take(what + " (" + layoutText(fields) + ")");
    std::vector<double> values;
    int column = 0;  // columns used so far
    int needed = 0;
    for (const FieldSpec& field : fields) needed += field.blanks + field.width;
    if (static_cast<int>(line.size()) < needed) {
      fail(what + ": the line has " + std::to_string(line.size()) + " columns, the record needs " +
           std::to_string(needed) + " (" + layoutText(fields) + ")");
    }
    for (const FieldSpec& field : fields) {
      const std::string_view gap = line.substr(static_cast<std::size_t>(column),
                                               static_cast<std::size_t>(field.blanks));
      if (!isBlank(gap)) {
        fail(what + ": " + columns(column + 1, column + field.blanks) + " should be blank, found \"" +
             shown(gap) + "\"");
      }
      column += field.blanks;
      const std::string_view text = line.substr(static_cast<std::size_t>(column),
                                                static_cast<std::size_t>(field.width));
      const std::string_view token = trimmed(text, " ");
      double value = 0.0;
      if (!token.empty() && token.find_first_not_of('*') == std::string_view::npos) {
        value = std::numeric_limits<double>::quiet_NaN();
      } else if (!parseNumber(token, value)) {
        fail(what + ": " + columns(column + 1, column + field.width) + " (" + field.what + ", " +
             field.format + ") should hold a number, found \"" + shown(text) + "\"");
      }
      values.push_back(value);
      column += field.width;
    }
    const std::string_view rest = line.substr(static_cast<std::size_t>(column));
    if (!isBlank(rest)) {
      fail(what + ": unexpected text after column " + std::to_string(column) + ": \"" +
           shown(rest) + "\"");
    }
    return values;
  }

  // The line the reader is on (the last one taken), 1-based.
  std::size_t lineNumber() const { return next_ == 0 ? 1 : next_; }

 private:
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

std::string ordinal(std::size_t k, std::size_t count, const char* what) {
  return std::string(what) + " " + std::to_string(k) + " of " + std::to_string(count);
}

// A curve heading and its points, as the t-z table and the verification
// curves write them.
TransferCurve readCurve(Reader& reader, std::size_t k, std::size_t count, const char* what) {
  const std::string curve = ordinal(k, count, what);
  const std::vector<double> heading = reader.fixed(CurveHeadingFields, "the heading line of " + curve);
  const double number = heading[0];
  const double points = heading[1];
  if (!(number == std::floor(number)) || !(points == std::floor(points))) {
    reader.fail("the heading line of " + curve + ": the curve number and the number of points must be integers");
  }
  if (!(points >= 1.0 && points <= 1000.0)) {
    reader.fail("the heading line of " + curve + ": expected from 1 to 1000 points, found " +
                std::to_string(static_cast<long long>(points)));
  }
  if (std::isnan(heading[2])) reader.fail("the heading line of " + curve + ": the depth is not a number");
  TransferCurve result;
  result.number = static_cast<int>(number);
  result.depth = heading[2];
  const std::size_t pointCount = static_cast<std::size_t>(points);
  for (std::size_t p = 1; p <= pointCount; ++p) {
    const std::vector<double> values = reader.fixed(
        CurvePointFields, "point " + std::to_string(p) + " of " + std::to_string(pointCount) + " of " + curve);
    result.points.push_back({values[0], values[1]});
  }
  return result;
}

std::vector<TransferCurve> readCurves(Reader& reader, const char* countWhat, const char* what) {
  const long long count = reader.integers(1, std::string("one integer, ") + countWhat)[0];
  if (count < 0) reader.fail(std::string(countWhat) + " is negative: " + std::to_string(count));
  std::vector<TransferCurve> curves;
  const std::size_t n = static_cast<std::size_t>(count);
  for (std::size_t k = 1; k <= n; ++k) curves.push_back(readCurve(reader, k, n, what));
  return curves;
}

void readHeaderAndTables(Reader& reader, PlotData& plot) {
  const std::vector<long long> header = reader.integers(
      4, "the header record: four integers (result tables, rows per table, unit code, method for "
         "unit load transfers)");
  if (header[0] < 0 || header[0] > MaxTableCount) {
    reader.fail("header record: " + std::to_string(header[0]) + " result tables; expected 0 to " +
                std::to_string(MaxTableCount));
  }
  if (header[1] < 1 || header[1] > std::numeric_limits<int>::max()) {
    reader.fail("header record: " + std::to_string(header[1]) + " rows per table; expected at least 1");
  }
  if (header[2] != 1 && header[2] != 2) {
    reader.fail("header record: unit code " + std::to_string(header[2]) +
                "; expected 1 (English) or 2 (SI)");
  }
  if (header[3] < 0 || header[3] > MaxMethodPosition) {
    reader.fail("header record: method for unit load transfers " + std::to_string(header[3]) +
                "; expected 0 to " + std::to_string(MaxMethodPosition));
  }
  plot.tableCount = static_cast<int>(header[0]);
  plot.rowCount = static_cast<int>(header[1]);
  plot.unitCode = static_cast<int>(header[2]);
  plot.loadTransferMethod = static_cast<int>(header[3]);

  const std::size_t tables = static_cast<std::size_t>(plot.tableCount);
  const std::size_t rows = static_cast<std::size_t>(plot.rowCount);
  for (std::size_t t = 1; t <= tables; ++t) {
    std::vector<CapacityRow> table;
    for (std::size_t r = 1; r <= rows; ++r) {
      const std::vector<double> v = reader.fixed(
          CapacityRowFields, "row " + std::to_string(r) + " of " + std::to_string(rows) +
                                 " of capacity table " + std::to_string(t) + " of " +
                                 std::to_string(tables));
      table.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    plot.tables.push_back(std::move(table));
  }
}

void readLoadSettlement(Reader& reader, PlotData& plot) {
  plot.layerCurves = readCurves(reader, "the number of t-z curves", "t-z curve");
  plot.hasLayerCurves = true;
  if (reader.atEnd()) return;

  for (int k = 1; k <= TipCurvePointCount; ++k) {
    const std::vector<double> v = reader.fixed(
        TipCurveFields, "point " + std::to_string(k) + " of " + std::to_string(TipCurvePointCount) +
                            " of the tip curve");
    plot.tipCurve.push_back({v[0], v[1]});
  }
  plot.hasTipCurve = true;
  if (reader.atEnd()) return;

  const long long movements = reader.integers(1, "one integer, the number of tip movements")[0];
  if (movements < 1) {
    reader.fail("the number of tip movements is " + std::to_string(movements) + "; expected at least 1");
  }
  const std::size_t m = static_cast<std::size_t>(movements);
  const std::size_t rows = static_cast<std::size_t>(plot.rowCount);
  for (std::size_t j = 1; j <= m; ++j) {
    std::vector<DistributionRow> block;
    for (std::size_t s = 1; s <= rows; ++s) {
      const std::vector<double> v = reader.fixed(
          DistributionFields, "load distribution row " + std::to_string(s) + " of " +
                                  std::to_string(rows) + " for tip movement " + std::to_string(j) +
                                  " of " + std::to_string(m));
      block.push_back({v[0], v[1], v[2]});
    }
    plot.distribution.push_back(std::move(block));
  }
  plot.hasDistribution = true;
  if (reader.atEnd()) return;

  for (std::size_t j = 1; j <= m; ++j) {
    const std::vector<double> v = reader.fixed(
        SettlementFields, "point " + std::to_string(j) + " of " + std::to_string(m) +
                              " of the load-settlement curve");
    plot.settlement.push_back({v[0], v[1], v[2], v[3]});
  }
  plot.hasSettlement = true;
  if (reader.atEnd()) return;

  plot.verification = readCurves(reader, "the number of verification curves", "verification curve");
  plot.hasVerification = true;
}

}  // namespace

PlotData readPlotFile(std::istream& in, const std::string& name) {
  Reader reader(in, name);
  PlotData plot;
  if (reader.atEnd()) {
    reader.fail("the file is empty; expected the header record (the run that wrote it may have "
                "stopped before its results)");
  }
  readHeaderAndTables(reader, plot);
  if (!reader.atEnd()) readLoadSettlement(reader, plot);
  if (!reader.atEnd()) {
    reader.skipBlankLines();
    reader.take("");
    reader.fail("unexpected text after the verification curves");
  }
  return plot;
}

}  // namespace zirpo::internal::pictures
