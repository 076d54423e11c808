#include "PenetrationCsv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/DecimalText.h"

namespace zirpo::cli {
namespace {

// A field that holds a separator, a quote or a line break goes in quotes,
// its quotes doubled (RFC 4180); line breaks become blanks first, so that
// every row is one line.
std::string csvField(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string number(double value) { return std::isfinite(value) ? internal::shortestText(value) : std::string(); }

std::string withUnit(const std::string& name, const std::string& unit) { return name + " (" + unit + ")"; }

// The methods in the order the analyses report them, each with a tip of its
// own (for its name and loading).
std::vector<const TipCapacity*> methodsOf(const PenetrationStudy& study) {
  std::vector<const TipCapacity*> methods;
  for (const PenetrationPoint& point : study.points) {
    for (const TipCapacity& tip : point.tips) {
      const bool known = std::any_of(methods.begin(), methods.end(),
                                     [&](const TipCapacity* m) { return m->method == tip.method; });
      if (!known) methods.push_back(&tip);
    }
  }
  return methods;
}

const TipCapacity* tipOf(const PenetrationPoint& point, Method method) {
  for (const TipCapacity& tip : point.tips) {
    if (tip.method == method) return &tip;
  }
  return nullptr;
}

}  // namespace

std::string penetrationCsv(const PenetrationStudy& study) {
  const std::string& length = study.units.length;
  const std::string& force = study.units.force;
  const std::vector<const TipCapacity*> methods = methodsOf(study);
  std::string csv = withUnit("depth", length) + ",status,message," + withUnit("tip_length", length) + "," +
                    withUnit("tip_depth", length);
  for (const TipCapacity* m : methods) {
    csv += "," + csvField(withUnit(m->name + " side_resistance", force));
    csv += "," + csvField(withUnit(m->name + (m->tension ? " self_weight" : " end_bearing"), force));
    csv += "," + csvField(withUnit(m->name + " capacity", force));
  }
  csv += "\n";
  for (const PenetrationPoint& point : study.points) {
    const CapacityRow* tip = point.tips.empty() ? nullptr : &point.tips.front().tip;
    csv += number(point.length) + "," + std::to_string(static_cast<int>(point.status)) + "," +
           csvField(point.message) + "," + (tip ? number(tip->length) : "") + "," +
           (tip ? number(tip->depth) : "");
    for (const TipCapacity* m : methods) {
      const TipCapacity* at = tipOf(point, m->method);
      csv += "," + (at ? number(at->tip.sideResistance) : "");
      csv += "," + (at ? number(at->tip.endBearing) : "");
      csv += "," + (at ? number(at->tip.capacity) : "");
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace zirpo::cli
