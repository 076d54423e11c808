#include "model/InputWriter.h"

#include "model/DecimalText.h"

#include <cstdint>
#include <initializer_list>

namespace zirpo::internal {
namespace {

// A record of free-form values, one blank between them. A real is written as
// the shortest text that reads back to it, independent of the locale; its
// exponent form ("1e-05") is one the reader takes.
class RecordText {
 public:
  explicit RecordText(std::string& out) : out_(out) {}
  RecordText& r(double value) { return put(shortestText(value)); }
  RecordText& i(std::int32_t value) { return put(std::to_string(value)); }
  void end() { out_.push_back('\n'); }

 private:
  RecordText& put(const std::string& text) {
    if (!first_) out_.push_back(' ');
    first_ = false;
    out_ += text;
    return *this;
  }
  std::string& out_;
  bool first_ = true;
};

// A text record: the text up to its first line feed, cut to its width. The
// reader drops a carriage return that ends a line (CRLF files): one that
// ends the text is kept by a blank after it, past the columns read.
void textLine(std::string& out, const std::string& text) {
  const std::string line =
      text.substr(0, text.find('\n')).substr(0, static_cast<std::size_t>(TitleWidth));
  out += line;
  if (!line.empty() && line.back() == '\r') out.push_back(' ');
  out.push_back('\n');
}

// A count as written: the number of the records that follow it.
std::int32_t countOf(std::size_t size) { return static_cast<std::int32_t>(size); }

}  // namespace

std::string writeInputRecords(const InputRecords& r) {
  std::string out;
  // The reader drops a byte-order mark at the start of the file: a title
  // that starts with one keeps it behind a mark of the file's own.
  if (r.title.compare(0, 3, "\xEF\xBB\xBF") == 0) out += "\xEF\xBB\xBF";
  textLine(out, r.title);
  textLine(out, r.designer);
  textLine(out, r.jobNumber);
  RecordText(out).i(r.unitCode).i(r.printInterval).i(countOf(r.soil.size()))
      .i(r.tipCondition).end();
  RecordText(out).r(r.perimeter).r(r.tipArea).r(r.outsideDiameter).r(r.insideDiameter)
      .r(r.modulus).r(r.totalLength).r(r.stickupLength).end();
  RecordText(out).r(r.enhancedEndLength).r(r.enhancedEndInsideDiameter).r(r.batter).end();
  RecordText(out).r(r.zeroFrictionLength).r(r.incrementLength).i(r.pileType).r(r.taperAngle)
      .i(r.loadTransferMethod).i(r.cptSwitch).i(r.factoredSideFriction).end();
  {
    RecordText switches(out);
    for (int k = 1; k <= MethodSwitchCount; ++k) switches.i(r.methodSwitch(k));
    switches.end();
  }
  RecordText(out).r(r.deepestDepth).r(r.sectionArea).end();
  for (const SoilRecordValues& layer : r.soil) {
    RecordText first(out);
    first.r(layer.depth);
    for (int k = 1; k <= 5; ++k) first.r(layer.property(k));
    first.end();
    RecordText second(out);
    for (int k = 6; k <= SoilPropertyCount; ++k) second.r(layer.property(k));
    second.end();
  }
  // The depths are read only with the switch at 1; their count then follows.
  RecordText(out).i(r.tzCurveSwitch).end();
  if (r.tzCurveSwitch == 1) {
    RecordText(out).i(countOf(r.tzDepth.size())).end();
    for (double depth : r.tzDepth) RecordText(out).r(depth).end();
  }
  RecordText(out).i(r.loadingType).r(r.tensionReductionFactor).end();
  RecordText(out).i(r.icpClayCondition).i(r.plugCondition).i(r.usaceLongPile).end();
  RecordText(out).i(countOf(r.section.size())).i(r.areaOption).end();
  for (const SectionPointValues& point : r.section) RecordText(out).r(point.distance).r(point.area).end();
  RecordText(out).i(r.criticalDepthMethod).r(r.criticalDepth).end();
  return out;
}

std::string writeCptRecords(const CptRecords& r) {
  std::string out;
  RecordText(out).i(r.leadingValue).i(countOf(r.points.size())).end();
  for (const CptPointValues& point : r.points) RecordText(out).r(point.depth).r(point.qc).end();
  return out;
}

}  // namespace zirpo::internal
