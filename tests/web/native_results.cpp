// The results of one analysis by the native engine, every field under the
// name and nesting the WebAssembly module's analyse() gives it, one line each:
//   tables[0].rows[3].capacity<TAB>1234.5678901234567
// (numbers with 17 significant digits, so they read back to the same double;
// an array's length as its ".length"; texts as JSON strings). The report and
// the plot data are left out: the golden files hold their bytes.
//   native_results INPUT CPT [CPT_FILE VERSION FOLDER]
// with the report time the golden files were made with.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zirpo/analysis.hpp"

namespace {

// Binary mode keeps line endings as they are in the file, so the engine gets the exact bytes. A
// path that cannot be opened gives an empty text, not an error.
std::string readText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One record of the output. The value must hold no tab, line feed or NUL: the first two would
// break the record's layout, and the last would cut it short at c_str(). The text overload of put
// escapes all three before it calls this.
void line(const std::string& path, const std::string& value) {
  std::printf("%s\t%s\n", path.c_str(), value.c_str());
}

// The overload of put is chosen by the field's C++ type. A bare string literal would pick bool
// rather than std::string, so texts must arrive as std::string.
void put(const std::string& path, double v) {
  // Non-finite values are spelled as JavaScript spells them; printf would write nan and inf.
  if (std::isnan(v)) return line(path, "NaN");
  if (std::isinf(v)) return line(path, v > 0 ? "Infinity" : "-Infinity");
  // The longest result, such as -1.2345678901234567e-308, takes 24 characters and the closing NUL.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  line(path, text);
}
void put(const std::string& path, int v) { line(path, std::to_string(v)); }
void put(const std::string& path, bool v) { line(path, v ? "true" : "false"); }
void put(const std::string& path, const std::string& v) {
  std::string json = "\"";
  for (const char c : v) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  line(path, json + "\"");
}

// The length comes first, so an empty list still leaves a line. Two warnings give warnings.length,
// warnings[0] and warnings[1]; putItem gets each indexed path and extends it for the item's own
// fields.
template <typename T, typename Put>
void putList(const std::string& path, const std::vector<T>& list, Put putItem) {
  put(path + ".length", static_cast<int>(list.size()));
  for (std::size_t k = 0; k < list.size(); ++k) putItem(path + "[" + std::to_string(k) + "]", list[k]);
}

void putRow(const std::string& p, const zirpo::CapacityRow& r) {
  put(p + ".length", r.length);
  put(p + ".depth", r.depth);
  put(p + ".sideResistance", r.sideResistance);
  put(p + ".endBearing", r.endBearing);
  put(p + ".capacity", r.capacity);
  put(p + ".plugControlsTip", r.plugControlsTip);
  put(p + ".coreLength", r.coreLength);
  put(p + ".unitSideFriction", r.unitSideFriction);
  put(p + ".printed", r.printed);
}

// Shared by the t-z, tip and verification curves, whose points have the same two fields.
void putCurve(const std::string& path, const std::vector<zirpo::CurvePoint>& points) {
  putList(path, points, [](const std::string& p, const zirpo::CurvePoint& c) {
    put(p + ".movement", c.movement);
    put(p + ".load", c.load);
  });
}

// Enumerations are written as their integer codes, as the WebAssembly module hands them over. A
// field added to the module's outcome needs its line here under the same name.
void putOutcome(const zirpo::Outcome& o) {
  put("status", static_cast<int>(o.status));
  put("console", o.console);
  put("message", o.message);
  putList("warnings", o.warnings, [](const std::string& p, const std::string& w) { put(p, w); });
  put("units.system", o.units.system ? static_cast<int>(*o.units.system) : 0);  // 0: not read, as in JavaScript
  put("units.length", o.units.length);
  put("units.force", o.units.force);
  put("units.stress", o.units.stress);
  put("units.movement", o.units.movement);
  put("units.loadTransfer", o.units.loadTransfer);
  put("units.tipCurveLoad", o.units.tipCurveLoad);
  putList("tables", o.tables, [](const std::string& p, const zirpo::CapacityResult& t) {
    put(p + ".method", static_cast<int>(t.method));
    put(p + ".name", t.name);
    put(p + ".title", t.title);
    put(p + ".tension", t.tension);
    put(p + ".twoLengths", t.twoLengths);
    put(p + ".coreColumns", t.coreColumns);
    putList(p + ".rows", t.rows, putRow);
  });
  put("loadTransferMethod", static_cast<int>(o.loadTransferMethod));
  putList("loadSettlement", o.loadSettlement, [](const std::string& p, const zirpo::SettlementPoint& s) {
    put(p + ".headLoad", s.headLoad);
    put(p + ".headMovement", s.headMovement);
    put(p + ".tipLoad", s.tipLoad);
    put(p + ".tipMovement", s.tipMovement);
  });
  putList("loadDistribution", o.loadDistribution, [](const std::string& p, const zirpo::LoadDistribution& d) {
    put(p + ".tipMovement", d.tipMovement);
    // The inner path q already holds the outer index, as in loadDistribution[2].segments[0].load.
    putList(p + ".segments", d.segments, [](const std::string& q, const zirpo::DistributionPoint& s) {
      put(q + ".distance", s.distance);
      put(q + ".load", s.load);
      put(q + ".movement", s.movement);
      put(q + ".converged", s.converged);
    });
  });
  putList("tzCurves", o.tzCurves, [](const std::string& p, const zirpo::TzCurve& c) {
    put(p + ".depth", c.depth);
    putCurve(p + ".points", c.points);
  });
  putCurve("tipCurve", o.tipCurve);
  putList("verificationCurves", o.verificationCurves, [](const std::string& p, const zirpo::VerificationCurve& c) {
    put(p + ".depth", c.depth);
    put(p + ".inRange", c.inRange);
    putCurve(p + ".points", c.points);
  });
  putList("messages", o.messages, [](const std::string& p, const zirpo::RunMessage& m) {
    put(p + ".kind", static_cast<int>(m.kind));
    put(p + ".text", m.text);
    put(p + ".method", static_cast<int>(m.method));
    put(p + ".increment", m.increment);
    put(p + ".tipMovement", m.tipMovement);
    put(p + ".segment", m.segment);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // The three optional arguments come together or not at all; without them those fields keep the
  // defaults of Sources.
  if (argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: native_results INPUT CPT [CPT_FILE VERSION FOLDER]\n");
    return 64;
  }
  zirpo::Sources sources;
  sources.input = readText(argv[1]);
  sources.cpt = readText(argv[2]);
  if (argc == 6) {
    sources.cptFile = argv[3];
    sources.version = argv[4];
    sources.folder = argv[5];
  }
  // A fixed time rather than the clock, so that repeated runs get the same input.
  sources.time = zirpo::ReportTime{2016, 3, 5, 14, 7, 9};
  // The exit status is 0 whatever the analysis returned; its own result is the status line,
  // printed first.
  putOutcome(zirpo::analyse(sources));
  return 0;
}
