// The engine for JavaScript (WebAssembly): the analysis of the input texts
// (with its picture page and penetration study when asked), the input and
// sounding readers and writers, and the penetration study, with plain
// JavaScript objects and arrays in and out (names as in the C++ API).
// Nothing here reads a file or a clock: the caller passes the texts and the
// report time, as to the C++ functions.
//
// Texts are bytes, as the engine reads and writes them: every text crosses as
// a JavaScript string of one character (U+0000 to U+00FF) per byte, the way
// Node reads a file with 'latin1', so a title that is not UTF-8 comes back
// byte for byte. A character beyond U+00FF passes as its UTF-8 bytes.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"
#include "zirpo/input_fields.hpp"
#include "zirpo/penetration.hpp"
#include "zirpo/pictures.hpp"

using emscripten::val;

namespace {

// --- Texts as bytes. Embind hands a JavaScript string over as its UTF-8
// and takes a std::string back as UTF-8 (as web/outcome.js decodes the
// report's and the plot data's bytes): characters U+0080 to U+00FF are two
// bytes there (0xC2 or 0xC3 and one more), each of which stands for one byte.

std::string bytesFromJs(const std::string& utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(utf8[k]);
    const bool oneByte = (c == 0xc2 || c == 0xc3) && k + 1 < utf8.size() &&
                         (static_cast<unsigned char>(utf8[k + 1]) & 0xc0) == 0x80;
    if (oneByte) {
      bytes += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[k + 1]) & 0x3f));
      ++k;
    } else {
      bytes += utf8[k];
    }
  }
  return bytes;
}

std::string bytesToJs(const std::string& bytes) {
  std::size_t high = 0;
  for (const char c : bytes) high += static_cast<unsigned char>(c) >= 0x80 ? 1 : 0;
  if (high == 0) return bytes;
  std::string utf8;
  utf8.reserve(bytes.size() + high);
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xc0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3f));
    }
  }
  return utf8;
}

val text(const std::string& bytes) { return val(bytesToJs(bytes)); }

// --- From JavaScript: a field left out keeps the C++ default.

// A code of the input is the number the file holds.
template <typename T>
void take(const val& from, const char* name, T& to) {
  const val field = from[name];
  if (field.isUndefined() || field.isNull()) return;
  if constexpr (std::is_enum_v<T>) {
    to = static_cast<T>(field.as<int>());
  } else {
    to = field.as<T>();
  }
}

void take(const val& from, const char* name, std::string& to) {
  const val field = from[name];
  if (!field.isUndefined() && !field.isNull()) to = bytesFromJs(field.as<std::string>());
}

// Callers name T themselves, since it appears only in the result and cannot be deduced. The read
// function turns one element into a T and is called in index order, so the list keeps the order of
// the array.
template <typename T, typename Read>
std::vector<T> listOf(const val& from, const char* name, Read read) {
  std::vector<T> list;
  const val array = from[name];
  // A missing array and an empty one both give an empty list. A caller that has to keep a default
  // must therefore test the result for emptiness, as inputFromJs does for methodSwitches.
  if (array.isUndefined() || array.isNull()) return list;
  const unsigned size = array["length"].as<unsigned>();
  for (unsigned k = 0; k < size; ++k) list.push_back(read(array[k]));
  return list;
}

zirpo::Sources sourcesFrom(const val& from) {
  zirpo::Sources s;
  take(from, "input", s.input);
  take(from, "cpt", s.cpt);
  take(from, "inputFile", s.inputFile);
  take(from, "cptFile", s.cptFile);
  take(from, "version", s.version);
  take(from, "folder", s.folder);
  take(from, "inputName", s.inputName);
  take(from, "outputName", s.outputName);
  take(from, "plotName", s.plotName);
  const val time = from["time"];
  if (!time.isUndefined() && !time.isNull()) {
    zirpo::ReportTime t;
    take(time, "year", t.year);
    take(time, "month", t.month);
    take(time, "day", t.day);
    take(time, "hour", t.hour);
    take(time, "minute", t.minute);
    take(time, "second", t.second);
    s.time = t;
  }
  return s;
}

// --- To JavaScript.

template <typename List, typename Write>
val arrayOf(const List& list, Write write) {
  val array = val::array();
  for (const auto& item : list) array.call<void>("push", write(item));
  return array;
}

val stringsOf(const std::vector<std::string>& list) {
  return arrayOf(list, [](const std::string& s) { return text(s); });
}

// Shared by the capacity tables of outcomeOf and the tips of penetrationStudy, so a row has the
// same keys in both results. Renaming a key here changes both.
val rowOf(const zirpo::CapacityRow& r) {
  val o = val::object();
  o.set("length", r.length);
  o.set("depth", r.depth);
  o.set("sideResistance", r.sideResistance);
  o.set("endBearing", r.endBearing);
  o.set("capacity", r.capacity);
  o.set("plugControlsTip", r.plugControlsTip);
  o.set("coreLength", r.coreLength);
  o.set("unitSideFriction", r.unitSideFriction);
  o.set("printed", r.printed);
  return o;
}

// The long lists of an analysis (capacity rows, load-settlement points,
// load distributions, curve points) leave as one Float64Array each, a
// record's fields one after another in the order below, true and false as 1
// and 0: setting thousands of objects field by field through embind would
// take several times as long as the analysis. web/outcome.js, which the
// module runs in its analyse(), builds the objects again under these names.
template <typename T, std::size_t N>
val packed(const std::vector<T>& list, std::array<double, N> (*fields)(const T&)) {
  std::vector<double> values;
  values.reserve(list.size() * N);
  for (const T& item : list) {
    const std::array<double, N> record = fields(item);
    values.insert(values.end(), record.begin(), record.end());
  }
  // A copy: the view on the module's memory lasts only until it next grows.
  return val(emscripten::typed_memory_view(values.size(), values.data())).call<val>("slice");
}

double flag(bool b) { return b ? 1.0 : 0.0; }

std::array<double, 9> rowFields(const zirpo::CapacityRow& r) {
  return {r.length, r.depth, r.sideResistance, r.endBearing, r.capacity,
          flag(r.plugControlsTip), r.coreLength, r.unitSideFriction, flag(r.printed)};
}

std::array<double, 4> settlementFields(const zirpo::SettlementPoint& p) {
  return {p.headLoad, p.headMovement, p.tipLoad, p.tipMovement};
}

std::array<double, 4> distributionFields(const zirpo::DistributionPoint& p) {
  return {p.distance, p.load, p.movement, flag(p.converged)};
}

std::array<double, 2> curveFields(const zirpo::CurvePoint& p) { return {p.movement, p.load}; }

val curveOf(const std::vector<zirpo::CurvePoint>& points) { return packed(points, curveFields); }

// The report's and the plot data's bytes, hundreds of kilobytes, as a
// Uint8Array that web/outcome.js decodes as embind decodes a std::string:
// embind looks at each byte in JavaScript before decoding. A byte from 0x80
// goes as its two UTF-8 bytes, so that the decoded text has one character
// per byte as every other text has.
val bytesOf(const std::string& bytes) {
  const std::string utf8 = bytesToJs(bytes);
  return val(emscripten::typed_memory_view(utf8.size(), reinterpret_cast<const unsigned char*>(utf8.data())))
      .call<val>("slice");
}

val unitsOf(const zirpo::QuantityUnits& u) {
  val o = val::object();
  o.set("system", u.system ? static_cast<int>(*u.system) : 0);
  o.set("length", u.length);
  o.set("force", u.force);
  o.set("stress", u.stress);
  o.set("movement", u.movement);
  o.set("loadTransfer", u.loadTransfer);
  o.set("tipCurveLoad", u.tipCurveLoad);
  return o;
}

val outcomeOf(const zirpo::Outcome& r) {
  val o = val::object();
  o.set("status", static_cast<int>(r.status));
  o.set("console", text(r.console));
  o.set("report", bytesOf(r.report));
  o.set("plotData", bytesOf(r.plotData));
  o.set("message", text(r.message));
  o.set("warnings", stringsOf(r.warnings));
  o.set("units", unitsOf(r.units));
  o.set("tables", arrayOf(r.tables, [](const zirpo::CapacityResult& t) {
          val table = val::object();
          table.set("method", static_cast<int>(t.method));
          table.set("name", text(t.name));
          table.set("title", text(t.title));
          table.set("tension", t.tension);
          table.set("twoLengths", t.twoLengths);
          table.set("coreColumns", t.coreColumns);
          table.set("rows", packed(t.rows, rowFields));
          return table;
        }));
  o.set("loadTransferMethod", static_cast<int>(r.loadTransferMethod));
  o.set("loadSettlement", packed(r.loadSettlement, settlementFields));
  o.set("loadDistribution", arrayOf(r.loadDistribution, [](const zirpo::LoadDistribution& d) {
          val distribution = val::object();
          distribution.set("tipMovement", d.tipMovement);
          distribution.set("segments", packed(d.segments, distributionFields));
          return distribution;
        }));
  o.set("tzCurves", arrayOf(r.tzCurves, [](const zirpo::TzCurve& c) {
          val curve = val::object();
          curve.set("depth", c.depth);
          curve.set("points", curveOf(c.points));
          return curve;
        }));
  o.set("tipCurve", curveOf(r.tipCurve));
  o.set("verificationCurves", arrayOf(r.verificationCurves, [](const zirpo::VerificationCurve& c) {
          val curve = val::object();
          curve.set("depth", c.depth);
          curve.set("inRange", c.inRange);
          curve.set("points", curveOf(c.points));
          return curve;
        }));
  o.set("messages", arrayOf(r.messages, [](const zirpo::RunMessage& m) {
          val message = val::object();
          message.set("kind", static_cast<int>(m.kind));
          message.set("text", text(m.text));
          message.set("method", static_cast<int>(m.method));
          message.set("increment", m.increment);
          message.set("tipMovement", m.tipMovement);
          message.set("segment", m.segment);
          return message;
        }));
  return o;
}

// --- The input file as an object, field by field both ways.

// Each field of a struct named once for both directions, in
// zirpo/input_fields.hpp.
struct ToJs {
  val& o;
  template <typename T>
  void operator()(const char* name, const T& value) {
    if constexpr (std::is_enum_v<T>) {
      o.set(name, static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      o.set(name, text(value));
    } else {
      o.set(name, value);
    }
  }
};
// The counterpart of ToJs. It goes through take, so a field missing from the object leaves the
// member as it was.
struct FromJs {
  const val& o;
  template <typename T>
  void operator()(const char* name, T& value) { take(o, name, value); }
};

int countOf(std::size_t size) { return static_cast<int>(size); }

// The counts of the lists stand beside the fields for JavaScript: each is its
// list's length (given to writeInput, a count is not read: the list is written).
struct CountToJs {
  val& o;
  void operator()(const char* name, std::size_t size) { o.set(name, countOf(size)); }
};
void ignoreCount(const char*, std::size_t) {}

val inputToJs(const zirpo::InputData& d) {
  val o = val::object();
  val titles = val::object();
  zirpo::forEachTitleField(d.titles, ToJs{titles});
  o.set("titles", titles);
  zirpo::forEachInputField(d, ToJs{o}, CountToJs{o});
  val pile = val::object();
  zirpo::forEachPileField(d.pile, ToJs{pile});
  o.set("pile", pile);
  val options = val::object();
  zirpo::forEachOptionField(d.options, ToJs{options});
  options.set("methodSwitches", arrayOf(d.options.methodSwitches, [](int s) { return val(s); }));
  o.set("options", options);
  o.set("soil", arrayOf(d.soil, [](const zirpo::SoilRecord& s) {
          val record = val::object();
          zirpo::forEachSoilField(s, ToJs{record});
          return record;
        }));
  o.set("tzDepths", arrayOf(d.tzDepths, [](double depth) { return val(depth); }));
  o.set("section", arrayOf(d.section, [](const zirpo::SectionPoint& p) {
          val point = val::object();
          zirpo::forEachSectionPointField(p, ToJs{point});
          return point;
        }));
  return o;
}

zirpo::InputData inputFromJs(const val& o) {
  zirpo::InputData d;
  const val titles = o["titles"];
  if (!titles.isUndefined() && !titles.isNull()) zirpo::forEachTitleField(d.titles, FromJs{titles});
  zirpo::forEachInputField(d, FromJs{o}, ignoreCount);
  const val pile = o["pile"];
  if (!pile.isUndefined() && !pile.isNull()) zirpo::forEachPileField(d.pile, FromJs{pile});
  const val options = o["options"];
  if (!options.isUndefined() && !options.isNull()) {
    zirpo::forEachOptionField(d.options, FromJs{options});
    // The file has nine switches: those past the ninth are not written, missing ones are off.
    const std::vector<int> switches = listOf<int>(options, "methodSwitches", [](const val& v) { return v.as<int>(); });
    if (!switches.empty()) {
      d.options.methodSwitches = {};
      const std::size_t given = std::min(switches.size(), d.options.methodSwitches.size());
      std::copy_n(switches.begin(), given, d.options.methodSwitches.begin());
    }
  }
  d.soil = listOf<zirpo::SoilRecord>(o, "soil", [](const val& v) {
    zirpo::SoilRecord s;
    zirpo::forEachSoilField(s, FromJs{v});
    return s;
  });
  d.tzDepths = listOf<double>(o, "tzDepths", [](const val& v) { return v.as<double>(); });
  d.section = listOf<zirpo::SectionPoint>(o, "section", [](const val& v) {
    zirpo::SectionPoint p;
    zirpo::forEachSectionPointField(p, FromJs{v});
    return p;
  });
  return d;
}

val cptToJs(const zirpo::CptData& c) {
  val o = val::object();
  zirpo::forEachCptField(c, ToJs{o}, CountToJs{o});
  o.set("points", arrayOf(c.points, [](const zirpo::CptPoint& p) {
          val point = val::object();
          zirpo::forEachCptPointField(p, ToJs{point});
          return point;
        }));
  return o;
}

zirpo::CptData cptFromJs(const val& o) {
  zirpo::CptData c;
  zirpo::forEachCptField(c, FromJs{o}, ignoreCount);
  c.points = listOf<zirpo::CptPoint>(o, "points", [](const val& v) {
    zirpo::CptPoint p;
    zirpo::forEachCptPointField(p, FromJs{v});
    return p;
  });
  return c;
}

// A reader's answer: {data} or {error}, the reader's message naming file,
// record and value.
template <typename Read>
val readOrError(Read read) {
  val o = val::object();
  try {
    o.set("data", read());
  } catch (const std::exception& error) {
    o.set("error", text(error.what()));
  }
  return o;
}

// --- The functions.

val analyse(const val& sources) { return outcomeOf(zirpo::analyse(sourcesFrom(sources))); }

val studyOf(const zirpo::PenetrationStudy& study);

// The study at the given lengths, or at the printed nodes when `lengths` is
// not an array.
zirpo::PenetrationStudy studyAt(const zirpo::Sources& sources, const val& lengths) {
  if (!lengths.isArray()) return zirpo::penetrationStudy(sources);
  const unsigned size = lengths["length"].as<unsigned>();
  std::vector<double> list;
  for (unsigned k = 0; k < size; ++k) list.push_back(lengths[k].as<double>());
  return zirpo::penetrationStudy(sources, list);
}

// The plot data file's name as `zirpo run --plots` heads its page: the last
// part of the path.
std::string plotFileName(const std::string& plotName) {
  const std::size_t slash = plotName.find_last_of("/\\");
  return slash == std::string::npos ? plotName : plotName.substr(slash + 1);
}

// analyse(sources, options): options {pictures: true} adds `svg`, the
// picture page of a completed run (no `svg` for a run that did not
// complete), the same bytes as `zirpo run --plots` writes; {penetration:
// "printed" or [lengths...]} adds `penetration`, the study as
// penetrationStudy gives it, drawn on the page when both are asked.
val analyseWith(const val& sources, const val& options) {
  if (options.isUndefined() || options.isNull()) return analyse(sources);
  const zirpo::Sources s = sourcesFrom(sources);
  const zirpo::Outcome outcome = zirpo::analyse(s);
  val o = outcomeOf(outcome);
  const val asked = options["penetration"];
  zirpo::PenetrationStudy study;
  if (!asked.isUndefined() && !asked.isNull()) {
    study = studyAt(s, asked);
    o.set("penetration", studyOf(study));
  }
  const val pictures = options["pictures"];
  if (!pictures.isUndefined() && pictures.as<bool>() && outcome.status == zirpo::Status::Completed) {
    // As bytes, as the report: web/outcome.js decodes them.
    o.set("svg", bytesOf(zirpo::picturePage(outcome, zirpo::PageFormat::Svg, plotFileName(s.plotName), study)));
  }
  return o;
}

val readInput(const std::string& input, const std::string& fileName) {
  return readOrError([&] { return inputToJs(zirpo::readInput(bytesFromJs(input), bytesFromJs(fileName))); });
}

val writeInput(const val& input) { return text(zirpo::writeInput(inputFromJs(input))); }

val readCpt(const std::string& cpt, const std::string& fileName) {
  return readOrError([&] { return cptToJs(zirpo::readCpt(bytesFromJs(cpt), bytesFromJs(fileName))); });
}

val writeCpt(const val& cpt) { return text(zirpo::writeCpt(cptFromJs(cpt))); }

val studyOf(const zirpo::PenetrationStudy& study) {
  val o = val::object();
  o.set("status", static_cast<int>(study.status));
  o.set("message", text(study.message));
  o.set("warnings", stringsOf(study.warnings));
  o.set("units", unitsOf(study.units));
  o.set("points", arrayOf(study.points, [](const zirpo::PenetrationPoint& p) {
          val point = val::object();
          point.set("length", p.length);
          point.set("status", static_cast<int>(p.status));
          point.set("message", text(p.message));
          point.set("warnings", stringsOf(p.warnings));
          point.set("tips", arrayOf(p.tips, [](const zirpo::TipCapacity& t) {
                      val tip = val::object();
                      tip.set("method", static_cast<int>(t.method));
                      tip.set("name", text(t.name));
                      tip.set("tension", t.tension);
                      tip.set("tip", rowOf(t.tip));
                      return tip;
                    }));
          return point;
        }));
  return o;
}

// The study at the given lengths, or at the printed nodes when `lengths` is
// not an array.
val penetrationStudy(const val& sources, const val& lengths) {
  return studyOf(studyAt(sourcesFrom(sources), lengths));
}

// The qualification matters: an unqualified call would find this wrapper and recurse without end.
// The same goes for the other wrappers that share their name with a C++ function.
std::string version() { return zirpo::version(); }

}  // namespace

EMSCRIPTEN_BINDINGS(zirpo) {
  // analyse() itself is web/module-outcome.js, which unpacks the lists;
  // analysePacked(sources) and analysePacked(sources, options), told apart
  // by embind by their number of arguments.
  emscripten::function("analysePacked", &analyse);
  emscripten::function("analysePacked", &analyseWith);
  emscripten::function("readInput", &readInput);
  emscripten::function("writeInput", &writeInput);
  emscripten::function("readCpt", &readCpt);
  emscripten::function("writeCpt", &writeCpt);
  emscripten::function("penetrationStudy", &penetrationStudy);
  emscripten::function("version", &version);
}
