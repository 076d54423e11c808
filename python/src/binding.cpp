// The Python extension zirpo._zirpo: the C++ library (include/zirpo) seen
// from Python. Everything Python users see is in the zirpo package; this
// module only moves data across: texts in, the outcome held as C++ data and
// handed out as columns on request, input files as nested dicts whose keys
// are the Input dataclasses' field names.
//
// The analysis runs without the GIL, so analyses on several Python threads
// run at the same time.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"
#include "zirpo/input_fields.hpp"
#include "zirpo/penetration.hpp"
#include "zirpo/pictures.hpp"
#include "zirpo/report_time.hpp"

namespace py = pybind11;

namespace {

// Engine texts are bytes; reports hold what the input held (titles may carry
// any byte). UTF-8 with surrogateescape gives back every byte unchanged.
py::str textOf(const std::string& bytes) {
  // Length and pointer are passed, so a zero byte inside the text does not end it. A lone byte
  // 0xE9 becomes the code point U+DCE9, which bytesOf() turns back into 0xE9.
  PyObject* text = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()),
                                        "surrogateescape");
  // The decoder has already set the Python exception, and this carries it up. The check has to
  // come before the steal, which would otherwise wrap a null pointer in a py::str.
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

// Keeps the order of the list; an empty vector gives an empty list, not None.
py::list textsOf(const std::vector<std::string>& list) {
  py::list texts;
  for (const std::string& text : list) texts.append(textOf(text));
  return texts;
}

// A str (as UTF-8) or bytes (as they are) to the engine's text.
std::string bytesOf(const py::handle& text, const char* what) {
  // Bytes go through without a check that they are UTF-8, so an input file in another encoding
  // reaches the engine unchanged.
  if (py::isinstance<py::bytes>(text)) return text.cast<std::string>();
  if (py::isinstance<py::str>(text)) {
    // The error handler is the one textOf() uses, which is what makes the round trip exact: U+DCE9
    // comes out as the byte 0xE9. A surrogate outside U+DC80 to U+DCFF has no byte to go back to,
    // so encoding fails and the Python error is passed on.
    PyObject* encoded = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
    if (encoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::bytes>(encoded).cast<std::string>();
  }
  throw py::type_error(std::string(what) + " must be a str or bytes, not " +
                       std::string(py::str(py::type::of(text).attr("__name__"))));
}

// The report time when the caller gives none, taken as the zirpo command
// takes it (the engine's own reader): SOURCE_DATE_EPOCH when it is a date,
// else the clock, with a Python warning saying why the variable was ignored.
zirpo::ReportTime defaultReportTime() {
  // Stays empty when there is nothing to report, which is how the test below tells the two cases
  // apart.
  std::string warning;
  const zirpo::ReportTime time = zirpo::reportTimeFromEnvironment(&warning);
  // PyErr_WarnEx returns non-zero when the user's warning filter turns warnings into errors. A
  // Python exception is then set and has to be thrown here, or the call would go on with an error
  // pending. Level 2 places the warning at the caller of the Python function that called into this
  // module. This needs the GIL, so it runs before analyse lets go of it.
  if (!warning.empty() && PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 2) != 0) {
    throw py::error_already_set();
  }
  return time;
}

// The outcome of one analysis, kept in C++ until Python asks for a part.
struct HeldOutcome {
  zirpo::Outcome outcome;
  // Measured inside the block that runs without the GIL, so it leaves out the conversion of the
  // texts and the wait to get the GIL back.
  double engineSeconds = 0.0;  // the C++ call alone
  std::string plotName;        // the plot data file's name in the report header
};

// Builds one new numpy array of `size` elements by calling value(k) for k = 0 to size - 1. T is
// named by the caller and sets the dtype; F is deduced. The callable is used up before the
// function returns, so lambdas that capture locals by reference are fine here. Size 0 gives an
// empty array, so a column exists even when there are no rows.
template <class T, class F>
py::array_t<T> column(std::size_t size, F&& value) {
  py::array_t<T> array(static_cast<py::ssize_t>(size));
  T* out = array.mutable_data();
  for (std::size_t k = 0; k < size; ++k) out[k] = value(k);
  return array;
}

py::dict unitsOf(const zirpo::QuantityUnits& u) {
  py::dict d;
  // The system is optional: 0 stands for none, and any other case hands out the enum's own number.
  d["system"] = u.system ? static_cast<int>(*u.system) : 0;
  d["length"] = u.length;
  d["force"] = u.force;
  d["stress"] = u.stress;
  d["movement"] = u.movement;
  d["load_transfer"] = u.loadTransfer;
  d["tip_curve_load"] = u.tipCurveLoad;
  return d;
}

// Turns each table's rows into columns of equal length, entry k of every column being row k.
// outcomeToDraw() reads "method", "title", "tension" and the columns "length", "side_resistance",
// "end_bearing" and "capacity" back, so a key renamed here has to be renamed there too.
py::list tablesOf(const zirpo::Outcome& o) {
  py::list tables;
  for (const zirpo::CapacityResult& t : o.tables) {
    const auto& r = t.rows;
    py::dict columns;
    columns["length"] = column<double>(r.size(), [&](std::size_t k) { return r[k].length; });
    columns["depth"] = column<double>(r.size(), [&](std::size_t k) { return r[k].depth; });
    columns["side_resistance"] =
        column<double>(r.size(), [&](std::size_t k) { return r[k].sideResistance; });
    columns["end_bearing"] = column<double>(r.size(), [&](std::size_t k) { return r[k].endBearing; });
    columns["capacity"] = column<double>(r.size(), [&](std::size_t k) { return r[k].capacity; });
    columns["plug_controls_tip"] =
        column<bool>(r.size(), [&](std::size_t k) { return r[k].plugControlsTip; });
    columns["core_length"] = column<double>(r.size(), [&](std::size_t k) { return r[k].coreLength; });
    columns["unit_side_friction"] =
        column<double>(r.size(), [&](std::size_t k) { return r[k].unitSideFriction; });
    columns["printed"] = column<bool>(r.size(), [&](std::size_t k) { return r[k].printed; });
    py::dict table;
    table["method"] = static_cast<int>(t.method);
    table["name"] = t.name;
    table["title"] = t.title;
    table["tension"] = t.tension;
    table["two_lengths"] = t.twoLengths;
    table["core_columns"] = t.coreColumns;
    table["columns"] = columns;
    tables.append(table);
  }
  return tables;
}

// The four arrays have the same length, and entry k of each belongs to the same point of the
// curve.
py::dict loadSettlementOf(const zirpo::Outcome& o) {
  const auto& p = o.loadSettlement;
  py::dict d;
  d["head_load"] = column<double>(p.size(), [&](std::size_t k) { return p[k].headLoad; });
  d["head_movement"] = column<double>(p.size(), [&](std::size_t k) { return p[k].headMovement; });
  d["tip_load"] = column<double>(p.size(), [&](std::size_t k) { return p[k].tipLoad; });
  d["tip_movement"] = column<double>(p.size(), [&](std::size_t k) { return p[k].tipMovement; });
  return d;
}

// Long form: one row per segment of each imposed tip movement.
py::dict loadDistributionOf(const zirpo::Outcome& o) {
  // Four parallel vectors, one entry per output row. The pointers lead into `o`, which is const
  // and outlives this function, so no distribution or segment is copied.
  std::vector<int> step;
  std::vector<int> segment;
  std::vector<const zirpo::LoadDistribution*> of;
  std::vector<const zirpo::DistributionPoint*> at;
  // Two tip movements with 3 and 2 segments give step 1, 1, 1, 2, 2 and segment 1, 2, 3, 1, 2. A
  // movement without segments adds no row but still uses up its step number, so steps can have
  // gaps.
  for (std::size_t j = 0; j < o.loadDistribution.size(); ++j) {
    const zirpo::LoadDistribution& d = o.loadDistribution[j];
    for (std::size_t s = 0; s < d.segments.size(); ++s) {
      step.push_back(static_cast<int>(j + 1));
      segment.push_back(static_cast<int>(s + 1));
      of.push_back(&d);
      at.push_back(&d.segments[s]);
    }
  }
  const std::size_t n = at.size();
  py::dict d;
  d["step"] = column<int>(n, [&](std::size_t k) { return step[k]; });
  // Belongs to the whole distribution, so its value is repeated on each of that distribution's
  // segment rows.
  d["tip_movement"] = column<double>(n, [&](std::size_t k) { return of[k]->tipMovement; });
  d["segment"] = column<int>(n, [&](std::size_t k) { return segment[k]; });
  d["distance"] = column<double>(n, [&](std::size_t k) { return at[k]->distance; });
  d["load"] = column<double>(n, [&](std::size_t k) { return at[k]->load; });
  d["movement"] = column<double>(n, [&](std::size_t k) { return at[k]->movement; });
  d["converged"] = column<bool>(n, [&](std::size_t k) { return at[k]->converged; });
  return d;
}

// Long form of curves: one row per point; a curve without points (a
// verification depth outside the soil) has one row with point 0.
struct CurveRows {
  // All six vectors grow together, one entry each per row. columns() takes its length from `curve`
  // alone and indexes the others with it, so an add() that missed one of them would read past its
  // end.
  std::vector<int> curve, point;
  std::vector<double> depth, movement, load;
  std::vector<bool> inRange;
  // Appends one curve. `nan` is what the row of a curve without points holds as movement and load;
  // the caller picks it, and it need not be a NaN: tzCurvesOf() passes 0.0.
  void add(int c, double z, bool in, const std::vector<zirpo::CurvePoint>& points, double nan) {
    // No return is needed after this branch, since the loop below does not run for an empty list.
    // Real points count from 1, so point 0 marks the placeholder row.
    if (points.empty()) {
      curve.push_back(c); point.push_back(0); depth.push_back(z); inRange.push_back(in);
      movement.push_back(nan); load.push_back(nan);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
      curve.push_back(c); point.push_back(static_cast<int>(k + 1)); depth.push_back(z);
      inRange.push_back(in); movement.push_back(points[k].movement); load.push_back(points[k].load);
    }
  }
  // Callers whose curves have no range flag leave the column out with withRange false; the flag is
  // still stored, so that the vectors stay equally long.
  py::dict columns(bool withRange) const {
    const std::size_t n = curve.size();
    py::dict d;
    d["curve"] = column<int>(n, [&](std::size_t k) { return curve[k]; });
    d["depth"] = column<double>(n, [&](std::size_t k) { return depth[k]; });
    if (withRange) d["in_range"] = column<bool>(n, [&](std::size_t k) { return bool(inRange[k]); });
    d["point"] = column<int>(n, [&](std::size_t k) { return point[k]; });
    d["movement"] = column<double>(n, [&](std::size_t k) { return movement[k]; });
    d["load_transfer"] = column<double>(n, [&](std::size_t k) { return load[k]; });
    return d;
  }
};

py::dict tzCurvesOf(const zirpo::Outcome& o) {
  CurveRows rows;
  for (std::size_t c = 0; c < o.tzCurves.size(); ++c) {
    // Curves are numbered from 1 in the outcome's order: two curves of 2 points each give curve 1,
    // 1, 2, 2 and point 1, 2, 1, 2. The range flag is a filler here, as columns(false) drops it.
    rows.add(static_cast<int>(c + 1), o.tzCurves[c].depth, true, o.tzCurves[c].points, 0.0);
  }
  return rows.columns(false);
}

// Differs from tzCurvesOf() in keeping the range flag and in filling the row of an empty curve
// with NaN, so that it cannot be taken for a movement or load of zero.
py::dict verificationCurvesOf(const zirpo::Outcome& o) {
  CurveRows rows;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t c = 0; c < o.verificationCurves.size(); ++c) {
    const zirpo::VerificationCurve& v = o.verificationCurves[c];
    rows.add(static_cast<int>(c + 1), v.depth, v.inRange, v.points, nan);
  }
  return rows.columns(true);
}

// There is a single tip curve, so its rows need no curve or point number.
py::dict tipCurveOf(const zirpo::Outcome& o) {
  const auto& p = o.tipCurve;
  py::dict d;
  d["tip_movement"] = column<double>(p.size(), [&](std::size_t k) { return p[k].movement; });
  d["tip_load"] = column<double>(p.size(), [&](std::size_t k) { return p[k].load; });
  return d;
}

// One dict per message, in the order of the run. Kind and method cross as the numbers of their
// enums, since this module registers no enum types with Python.
py::list messagesOf(const zirpo::Outcome& o) {
  py::list list;
  for (const zirpo::RunMessage& m : o.messages) {
    py::dict d;
    d["kind"] = static_cast<int>(m.kind);
    d["text"] = textOf(m.text);
    d["method"] = static_cast<int>(m.method);
    d["increment"] = m.increment;
    d["tip_movement"] = m.tipMovement;
    d["segment"] = m.segment;
    list.append(d);
  }
  return list;
}

// ---- Input and CPT files as nested dicts -------------------------------

// A number of an input record; a value of the wrong type names the field.
template <class T>
T number(const py::handle& value, const std::string& name) {
  // The test for __index__ lets numpy integers through, which are not Python ints. A Python bool
  // is an int, so True passes as 1.
  const bool isInteger = py::isinstance<py::int_>(value) || py::hasattr(value, "__index__");
  const bool isNumber = isInteger || py::isinstance<py::float_>(value) || py::hasattr(value, "__float__");
  // The test depends on T: for an int field 3 passes and 3.0 is refused, even though it is whole;
  // for a double field both pass. Checking first gives a message with the field's name, which the
  // cast alone would not.
  if (std::is_integral<T>::value ? !isInteger : !isNumber) {
    throw py::type_error(name + " must be " + (std::is_integral<T>::value ? "an integer" : "a number") +
                         ", not " + std::string(py::str(py::type::of(value).attr("__name__"))));
  }
  try {
    // The type is right by now, so what normally fails here is the size: 2147483648 does not fit a
    // 32-bit int, and the cast error becomes a TypeError that names the field.
    return value.cast<T>();
  } catch (const py::cast_error&) {
    throw py::type_error(name + " is out of range for the input file");
  }
}

// `where` is the path in front of the key, with its dot: "pile." and key "x" report "pile.x". A
// missing key raises Python's KeyError from d[key] before number() is called.
template <class T>
T field(const py::dict& d, const char* key, const std::string& where) {
  return number<T>(d[key], where + key);
}

// Takes str but not bytes, unlike the file texts given to bytesOf(): the dicts of the read
// functions hold str, with odd bytes escaped, and bytesOf() restores those bytes.
std::string textField(const py::dict& d, const char* key, const std::string& where) {
  const py::object value = d[key];
  if (!py::isinstance<py::str>(value)) {
    throw py::type_error(where + key + " must be a str, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
  }
  return bytesOf(value, key);
}

// Lists and tuples are taken, other iterables refused. Without that test a str would be walked
// character by character.
py::list listField(const py::dict& d, const char* key, const std::string& where) {
  const py::object value = d[key];
  if (!py::isinstance<py::list>(value) && !py::isinstance<py::tuple>(value)) {
    throw py::type_error(where + key + " must be a list, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
  }
  // A list comes back as the same object with one more reference; a tuple is copied into a new
  // list.
  return py::list(value);
}

// Borrowing adds a reference to the caller's own dict, so no entries are copied. `where` comes
// without a trailing dot here, as it names the record itself.
py::dict dictAt(const py::handle& value, const std::string& where) {
  if (!py::isinstance<py::dict>(value)) throw py::type_error(where + " must be a record");
  return py::reinterpret_borrow<py::dict>(value);
}

// The dict keys are the Input dataclasses' field names: the C++ member's
// name (zirpo/input_fields.hpp) in snake_case, "totalLength" as "total_length".
std::string keyOf(const char* memberName) {
  // Each capital gets its own underscore, so "abCD" would become "ab_c_d"; digits and other
  // characters stay. PutField and TakeField both get their keys from here, which keeps reading and
  // writing on the same names.
  std::string key;
  for (const char* c = memberName; *c != '\0'; ++c) {
    if (*c >= 'A' && *c <= 'Z') {
      key += '_';
      key += static_cast<char>(*c - 'A' + 'a');
    } else {
      key += *c;
    }
  }
  return key;
}

// The counts stand in the file before their lists; Python has the lists.
void ignoreCount(const char*, std::size_t) {}

// Python sees a code of the input as the int the file holds.
struct PutField {
  // A reference, so the const call operator can still fill the dict, and a copy of the visitor
  // fills the same one. The dict has to outlive the visit.
  py::dict& d;
  template <class T>
  void operator()(const char* name, const T& value) const {
    const std::string key = keyOf(name);
    // The branch is chosen at compile time for each field type. An enum has to be turned into an
    // int first: pybind11 could not convert an enum type that was never registered.
    if constexpr (std::is_enum_v<T>) {
      d[key.c_str()] = static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      // pybind11's own string conversion decodes strictly and would throw on a title byte that is
      // not UTF-8.
      d[key.c_str()] = textOf(value);
    } else {
      d[key.c_str()] = value;
    }
  }
};

// The mirror of PutField: same keys, same three cases, the other direction. Both members are
// references, so it is built right in the call that uses it: the temporaries it is given, such as
// the dict from dictAt() or the string made from "pile.", live until that call has ended.
struct TakeField {
  const py::dict& d;
  const std::string& where;
  template <class T>
  void operator()(const char* name, T& value) const {
    const std::string key = keyOf(name);
    if constexpr (std::is_enum_v<T>) {
      // Read as an int, the form PutField gave it, so a value of the wrong type is reported as not
      // being an integer.
      value = static_cast<T>(field<int>(d, key.c_str(), where));
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = textField(d, key.c_str(), where);
    } else {
      value = field<T>(d, key.c_str(), where);
    }
  }
};

// A list of records as a list of dicts, and back; a record's fields are
// those forEachField(record, visit) visits.
template <class List, class ForEachField>
py::list recordsOf(const List& list, ForEachField forEachField) {
  // Each item gets a dict of its own. The list holds references, so one dict reused for all items
  // would show the last record in every place.
  py::list records;
  for (const auto& item : list) {
    py::dict record;
    forEachField(item, PutField{record});
    records.append(record);
  }
  return records;
}

// Reads d[key] as a list of records. Record has to be named by the caller, as it cannot be
// deduced; a field that forEachField does not visit keeps its default value.
template <class Record, class ForEachField>
std::vector<Record> recordsFrom(const py::dict& d, const char* key, ForEachField forEachField) {
  std::vector<Record> list;
  for (const py::handle item : listField(d, key, "")) {
    // The list's size before the push is the index of this item, so the third soil record reports
    // its fields as "soil[2]." plus the key.
    const std::string where = key + ("[" + std::to_string(list.size()) + "].");
    Record record;
    // The path loses its final dot for the check of the record itself: "soil[2] must be a record".
    forEachField(record, TakeField{dictAt(item, where.substr(0, where.size() - 1)), where});
    list.push_back(record);
  }
  return list;
}

// The fields of one soil record, one section point, one sounding point.
const auto soilFields = [](auto& s, auto&& visit) { zirpo::forEachSoilField(s, visit); };
// A function template cannot be passed as an argument, a generic lambda can. With auto& the same
// lambda takes the const records of recordsOf() and the writable ones of recordsFrom().
const auto sectionPointFields = [](auto& p, auto&& visit) { zirpo::forEachSectionPointField(p, visit); };
const auto cptPointFields = [](auto& p, auto&& visit) { zirpo::forEachCptPointField(p, visit); };

// The layout that inputData() reads back: the general fields stand in the outer dict, while
// titles, pile and options have dicts of their own and the soil and section records are lists of
// dicts. A change to one of the two functions needs the same change in the other.
py::dict inputDict(const zirpo::InputData& in) {
  py::dict d;
  py::dict titles;
  zirpo::forEachTitleField(in.titles, PutField{titles});
  d["titles"] = titles;
  zirpo::forEachInputField(in, PutField{d}, ignoreCount);
  py::dict pile;
  zirpo::forEachPileField(in.pile, PutField{pile});
  d["pile"] = pile;
  py::dict options;
  zirpo::forEachOptionField(in.options, PutField{options});
  // The switches are an array rather than a single value, so they are added to the options by
  // hand.
  py::list switches;
  for (int s : in.options.methodSwitches) switches.append(s);
  options["method_switches"] = switches;
  d["options"] = options;
  d["soil"] = recordsOf(in.soil, soilFields);
  py::list depths;
  for (double z : in.tzDepths) depths.append(z);
  d["tz_depths"] = depths;
  d["section"] = recordsOf(in.section, sectionPointFields);
  return d;
}

// Starts from a default InputData and fills it from the dict; the first missing key or wrong type
// ends it with a Python exception, and the half-filled data is dropped. Extra keys are not looked
// at.
zirpo::InputData inputData(const py::dict& d) {
  zirpo::InputData in;
  const py::dict titles = dictAt(d["titles"], "titles");
  zirpo::forEachTitleField(in.titles, TakeField{titles, "titles."});
  // The empty path is right for the outer dict: its fields are reported by their bare names.
  zirpo::forEachInputField(in, TakeField{d, ""}, ignoreCount);
  zirpo::forEachPileField(in.pile, TakeField{dictAt(d["pile"], "pile"), "pile."});
  const py::dict options = dictAt(d["options"], "options");
  zirpo::forEachOptionField(in.options, TakeField{options, "options."});
  // The file has nine switches: those past the ninth are not written, missing ones are off.
  std::size_t k = 0;
  // `k` counts past the array's end, so a tenth entry is still checked, under the name
  // "options.method_switches[9]", before it is left out. With a short list the remaining switches
  // keep the value of a default InputData.
  for (const py::handle s : listField(options, "method_switches", "options.")) {
    const int value = number<int>(s, "options.method_switches[" + std::to_string(k) + "]");
    if (k < in.options.methodSwitches.size()) in.options.methodSwitches[k] = value;
    ++k;
  }
  in.soil = recordsFrom<zirpo::SoilRecord>(d, "soil", soilFields);
  // The counter is used again for the depths, so it has to start over, or the first bad depth
  // would be reported with the index where the switches ended.
  k = 0;
  for (const py::handle z : listField(d, "tz_depths", "")) {
    in.tzDepths.push_back(number<double>(z, "tz_depths[" + std::to_string(k++) + "]"));
  }
  in.section = recordsFrom<zirpo::SectionPoint>(d, "section", sectionPointFields);
  return in;
}

// The general fields stand beside the list "points"; cptData() reads the same layout back.
py::dict cptDict(const zirpo::CptData& cpt) {
  py::dict d;
  zirpo::forEachCptField(cpt, PutField{d}, ignoreCount);
  d["points"] = recordsOf(cpt.points, cptPointFields);
  return d;
}

zirpo::CptData cptData(const py::dict& d) {
  zirpo::CptData cpt;
  zirpo::forEachCptField(cpt, TakeField{d, ""}, ignoreCount);
  cpt.points = recordsFrom<zirpo::CptPoint>(d, "points", cptPointFields);
  return cpt;
}

// ---- A penetration study as columns --------------------------------------

// One row per length; the methods in the order the analyses report them,
// NaN where a length has no result (refused, or without that table).
py::dict studyDict(const zirpo::PenetrationStudy& study) {
  // NaN rather than 0 marks a missing result, as 0 could be a real resistance. The arrays stay
  // doubles of one length.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto& points = study.points;
  const std::size_t n = points.size();
  // The tip node: the same in every table of one analysis.
  const auto tipOf = [&](std::size_t k) -> const zirpo::CapacityRow* {
    // Null when the point has no tips; both tip columns below test for it before they read.
    return points[k].tips.empty() ? nullptr : &points[k].tips.front().tip;
  };
  py::dict rows;
  // The length this point was asked for, while "tip_length" and "tip_depth" come from the result's
  // tip node and are NaN without one.
  rows["depth"] = column<double>(n, [&](std::size_t k) { return points[k].length; });
  rows["status"] = column<int>(n, [&](std::size_t k) { return static_cast<int>(points[k].status); });
  py::list messages;
  py::list warnings;
  for (const zirpo::PenetrationPoint& point : points) {
    messages.append(textOf(point.message));
    warnings.append(textsOf(point.warnings));
  }
  rows["message"] = messages;
  rows["tip_length"] = column<double>(n, [&](std::size_t k) { return tipOf(k) ? tipOf(k)->length : nan; });
  rows["tip_depth"] = column<double>(n, [&](std::size_t k) { return tipOf(k) ? tipOf(k)->depth : nan; });

  // Methods in the order they first turn up, each once: points with the tips A, B and then A, C
  // give A, B, C. A method that is missing at the first length is therefore still listed.
  std::vector<zirpo::Method> order;
  for (const zirpo::PenetrationPoint& point : points) {
    for (const zirpo::TipCapacity& tip : point.tips) {
      if (std::find(order.begin(), order.end(), tip.method) == order.end()) order.push_back(tip.method);
    }
  }
  py::list methods;
  for (const zirpo::Method method : order) {
    // One slot per length, null where this method has no tip there. That keeps each method's
    // columns in step with the rows, whatever its position in a point's list.
    std::vector<const zirpo::TipCapacity*> of(n, nullptr);
    const zirpo::TipCapacity* any = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
      for (const zirpo::TipCapacity& tip : points[k].tips) {
        if (tip.method == method) of[k] = any = &tip;
      }
    }
    py::dict m;
    m["method"] = static_cast<int>(method);
    // `any` cannot be null here: each method in `order` was taken from some tip of these same
    // points, so the loop above has met it at least once.
    m["name"] = any->name;
    m["tension"] = any->tension;
    m["side_resistance"] =
        column<double>(n, [&](std::size_t k) { return of[k] ? of[k]->tip.sideResistance : nan; });
    m["end_bearing"] = column<double>(n, [&](std::size_t k) { return of[k] ? of[k]->tip.endBearing : nan; });
    m["capacity"] = column<double>(n, [&](std::size_t k) { return of[k] ? of[k]->tip.capacity : nan; });
    methods.append(m);
  }

  py::dict d;
  d["status"] = static_cast<int>(study.status);
  d["message"] = textOf(study.message);
  d["warnings"] = textsOf(study.warnings);
  d["units"] = unitsOf(study.units);
  d["rows"] = rows;
  // Held beside the rows and not among them, since each entry is itself a list of texts, possibly
  // empty.
  d["row_warnings"] = warnings;
  d["methods"] = methods;
  return d;
}

// ---- The picture page ----------------------------------------------------

py::dict conesOf(const std::vector<zirpo::CptPoint>& points) {
  // conesFrom() reads these two keys back.
  py::dict d;
  d["depth"] = column<double>(points.size(), [&](std::size_t k) { return points[k].depth; });
  d["qc"] = column<double>(points.size(), [&](std::size_t k) { return points[k].qc; });
  return d;
}

std::vector<zirpo::CptPoint> conesFrom(const py::dict& d) {
  // The force-cast converts whatever numpy can turn into doubles, so plain lists or integer arrays
  // work as well as the arrays conesOf() made.
  const auto depth = d["depth"].cast<py::array_t<double, py::array::forcecast>>();
  const auto qc = d["qc"].cast<py::array_t<double, py::array::forcecast>>();
  std::vector<zirpo::CptPoint> points;
  // Stops at the end of the shorter array. The braces fill the point by position, depth first and
  // then qc, so they depend on the order of CptPoint's members.
  for (py::ssize_t k = 0; k < depth.size() && k < qc.size(); ++k) points.push_back({depth.at(k), qc.at(k)});
  return points;
}

// What the page takes from the input, for an outcome that leaves this
// process as plain values (a study on other processes) and is drawn there.
py::dict pictureInputsOf(const zirpo::Outcome& o) {
  // The four keys are the ones outcomeToDraw() looks up. The plot data and the tables travel
  // separately, as arguments of their own.
  py::dict d;
  d["title"] = textOf(o.title);
  d["tension"] = o.tension;
  d["sounding"] = conesOf(o.sounding);
  d["soil_record_cones"] = conesOf(o.soilRecordCones);
  return d;
}

// The outcome the page reads, rebuilt from those values: the plot data text,
// the capacity tables as tables() gives them and the picture inputs.
zirpo::Outcome outcomeToDraw(const py::handle& plotData, const py::list& tables, const py::dict& inputs) {
  zirpo::Outcome o;
  // The plain values carry no status, so the outcome is marked completed here.
  o.status = zirpo::Status::Completed;
  o.plotData = bytesOf(plotData, "plot_data");
  for (const py::handle item : tables) {
    const py::dict t = item.cast<py::dict>();
    zirpo::CapacityResult table;
    table.method = static_cast<zirpo::Method>(t["method"].cast<int>());
    table.title = bytesOf(t["title"], "title");
    table.tension = t["tension"].cast<bool>();
    const py::dict c = t["columns"].cast<py::dict>();
    // Looks up one column of this table as doubles; a missing column raises KeyError.
    const auto values = [&](const char* key) { return c[key].cast<py::array_t<double, py::array::forcecast>>(); };
    const auto length = values("length");
    const auto side = values("side_resistance");
    const auto end = values("end_bearing");
    const auto capacity = values("capacity");
    // The length column sets the number of rows. at() checks its index, so a shorter column raises
    // an IndexError instead of reading past its end. Fields of the row that are not set here keep
    // their defaults.
    for (py::ssize_t k = 0; k < length.size(); ++k) {
      zirpo::CapacityRow row;
      row.length = length.at(k);
      row.sideResistance = side.at(k);
      row.endBearing = end.at(k);
      row.capacity = capacity.at(k);
      table.rows.push_back(row);
    }
    o.tables.push_back(std::move(table));
  }
  o.title = bytesOf(inputs["title"], "title");
  o.tension = inputs["tension"].cast<bool>();
  o.sounding = conesFrom(inputs["sounding"].cast<py::dict>());
  o.soilRecordCones = conesFrom(inputs["soil_record_cones"].cast<py::dict>());
  return o;
}

// A penetration study as its chart draws it: per depth (status, tips), each
// tip (method, name, capacity, tip length); None for no study.
zirpo::PenetrationStudy studyToDraw(const py::handle& points) {
  zirpo::PenetrationStudy study;
  // No study is told by an empty PenetrationStudy, not by a null, so pageOf() can pass the result
  // on in both cases.
  if (points.is_none()) return study;
  study.status = zirpo::Status::Completed;
  for (const py::handle item : points) {
    // The cast converts as Python's tuple() does, so a list serves as well. Entries go by
    // position: 0 the status, 1 the tips, and within a tip 0 method, 1 name, 2 capacity, 3 length.
    const py::tuple point = item.cast<py::tuple>();
    zirpo::PenetrationPoint drawn;
    drawn.status = static_cast<zirpo::Status>(point[0].cast<int>());
    for (const py::handle t : point[1]) {
      const py::tuple tip = t.cast<py::tuple>();
      zirpo::TipCapacity capacity;
      capacity.method = static_cast<zirpo::Method>(tip[0].cast<int>());
      capacity.name = tip[1].cast<std::string>();
      capacity.tip.capacity = tip[2].cast<double>();
      capacity.tip.length = tip[3].cast<double>();
      drawn.tips.push_back(capacity);
    }
    study.points.push_back(std::move(drawn));
  }
  return study;
}

// Both picture_page functions end here, one with the held outcome and one with an outcome rebuilt
// from plain values.
py::str pageOf(const zirpo::Outcome& outcome, bool html, const std::string& plotFileName,
               const py::handle& penetration) {
  // Has to come before the GIL is let go, as it walks Python objects.
  const zirpo::PenetrationStudy study = studyToDraw(penetration);
  std::string page;
  {
    // Inside these braces nothing may touch a Python object. The GIL is taken back at the closing
    // brace, also when an exception leaves the block, so textOf() below holds it again.
    py::gil_scoped_release unlocked;
    page = zirpo::picturePage(outcome, html ? zirpo::PageFormat::Html : zirpo::PageFormat::Svg, plotFileName,
                              study);
  }
  return textOf(page);
}

}  // namespace

PYBIND11_MODULE(_zirpo, m) {
  m.doc() = "The zirpo engine's C++ library; use the zirpo package, not this module.";

  // Both exceptions derive from ValueError in Python, so a caller can catch them by their own name
  // or as a plain ValueError.
  py::register_exception<zirpo::InputReadError>(m, "InputReadError", PyExc_ValueError);
  py::register_exception<zirpo::PictureError>(m, "PictureError", PyExc_ValueError);

  // The holder is a shared_ptr, which matches the make_shared in analyse: Python takes over that
  // object without copying the outcome. Nothing is cached: each property read or method call
  // converts its part anew, so a caller that needs a large part repeatedly does well to keep it.
  py::class_<HeldOutcome, std::shared_ptr<HeldOutcome>>(m, "Outcome")
      .def_property_readonly("status", [](const HeldOutcome& h) { return static_cast<int>(h.outcome.status); })
      .def_property_readonly("message", [](const HeldOutcome& h) { return textOf(h.outcome.message); })
      .def_property_readonly("report", [](const HeldOutcome& h) { return textOf(h.outcome.report); })
      .def_property_readonly("plot_data", [](const HeldOutcome& h) { return textOf(h.outcome.plotData); })
      .def_property_readonly("console", [](const HeldOutcome& h) { return textOf(h.outcome.console); })
      .def_property_readonly("engine_seconds", [](const HeldOutcome& h) { return h.engineSeconds; })
      .def_property_readonly("plot_name", [](const HeldOutcome& h) { return textOf(h.plotName); })
      .def_property_readonly("load_transfer_method",
                             [](const HeldOutcome& h) { return static_cast<int>(h.outcome.loadTransferMethod); })
      .def("units", [](const HeldOutcome& h) { return unitsOf(h.outcome.units); })
      .def("tables", [](const HeldOutcome& h) { return tablesOf(h.outcome); })
      .def("load_settlement", [](const HeldOutcome& h) { return loadSettlementOf(h.outcome); })
      .def("load_distribution", [](const HeldOutcome& h) { return loadDistributionOf(h.outcome); })
      .def("tz_curves", [](const HeldOutcome& h) { return tzCurvesOf(h.outcome); })
      .def("tip_curve", [](const HeldOutcome& h) { return tipCurveOf(h.outcome); })
      .def("verification_curves", [](const HeldOutcome& h) { return verificationCurvesOf(h.outcome); })
      .def("messages", [](const HeldOutcome& h) { return messagesOf(h.outcome); })
      .def("warnings", [](const HeldOutcome& h) { return textsOf(h.outcome.warnings); })
      .def("picture_inputs", [](const HeldOutcome& h) { return pictureInputsOf(h.outcome); })
      // picture_page(html, plot_file_name, penetration): the SVG (or HTML)
      // page, penetration as studyToDraw takes it.
      .def(
          "picture_page",
          [](const HeldOutcome& h, bool html, const std::string& plotFileName, const py::handle& penetration) {
            return pageOf(h.outcome, html, plotFileName, penetration);
          },
          py::arg("html"), py::arg("plot_file_name"), py::arg("penetration"));

  // The same page of an outcome held as plain values (picture_inputs(),
  // tables() and plot_data of an outcome sent to another process).
  m.def(
      "picture_page",
      [](const py::handle& plotData, const py::list& tables, const py::dict& inputs, bool html,
         const std::string& plotFileName, const py::handle& penetration) {
        return pageOf(outcomeToDraw(plotData, tables, inputs), html, plotFileName, penetration);
      },
      py::arg("plot_data"), py::arg("tables"), py::arg("picture_inputs"), py::arg("html"),
      py::arg("plot_file_name"), py::arg("penetration"));

  // analyse(input, cpt, input_file, cpt_file, version, folder, input_name,
  //         output_name, plot_name, time): texts as str or bytes; cpt None for
  // no sounding; time (year, month, day, hour, minute, second) or None: then
  // SOURCE_DATE_EPOCH when set, else the clock.
  m.def(
      "analyse",
      [](const py::handle& input, const py::handle& cpt, const std::string& inputFile,
         const std::string& cptFile, const std::string& version, const std::string& folder,
         const std::string& inputName, const std::string& outputName, const std::string& plotName,
         const py::handle& time) {
        zirpo::Sources sources;
        // The texts are copied into C++ strings while the GIL is held; from then on the analysis
        // needs nothing from Python.
        sources.input = bytesOf(input, "input");
        // With None both fields keep their defaults, and a cpt_file given along with it is not
        // used.
        if (!cpt.is_none()) {
          sources.cpt = bytesOf(cpt, "cpt");
          sources.cptFile = cptFile;
        }
        sources.inputFile = inputFile;
        sources.version = version;
        sources.folder = folder;
        sources.inputName = inputName;
        sources.outputName = outputName;
        sources.plotName = plotName;
        if (time.is_none()) {
          sources.time = defaultReportTime();
        } else {
          // The cast accepts a list or another sequence as well as a tuple. The size is tested
          // before the entries are read by position.
          const auto t = time.cast<py::tuple>();
          if (t.size() != 6) throw py::value_error("time must hold six numbers");
          sources.time = zirpo::ReportTime{t[0].cast<int>(), t[1].cast<int>(), t[2].cast<int>(),
                                           t[3].cast<int>(), t[4].cast<int>(), t[5].cast<int>()};
        }
        // Made before the GIL is let go and not yet known to Python, so no other thread can see
        // the outcome while it is being filled.
        auto held = std::make_shared<HeldOutcome>();
        held->plotName = plotName;
        {
          py::gil_scoped_release unlocked;
          // The clock starts after the GIL is released and is read before it is taken back, so
          // time spent waiting for other Python threads to hand it over does not count.
          const auto start = std::chrono::steady_clock::now();
          held->outcome = zirpo::analyse(sources);
          held->engineSeconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return held;
      },
      py::arg("input"), py::arg("cpt"), py::arg("input_file"), py::arg("cpt_file"),
      py::arg("version"), py::arg("folder"), py::arg("input_name"), py::arg("output_name"),
      py::arg("plot_name"), py::arg("time"));

  // penetration_study(input, cpt, input_file, cpt_file, depths): depths a
  // sequence of numbers, or None for the printed nodes of the input as given.
  m.def(
      "penetration_study",
      [](const py::handle& input, const py::handle& cpt, const std::string& inputFile,
         const std::string& cptFile, const py::handle& depths) {
        zirpo::Sources sources;
        sources.input = bytesOf(input, "input");
        if (!cpt.is_none()) {
          sources.cpt = bytesOf(cpt, "cpt");
          sources.cptFile = cptFile;
        }
        sources.inputFile = inputFile;
        // Noted as a plain bool because `depths` is a Python object and may not be looked at once
        // the GIL is released. An empty sequence is not None: it asks for a study of no lengths,
        // not for the nodes.
        const bool atNodes = depths.is_none();
        std::vector<double> lengths;
        if (!atNodes) {
          int k = 0;
          for (const py::handle depth : depths) {
            // The index in the name counts from 0, so a bad third value is reported as
            // "depths[2]".
            lengths.push_back(number<double>(depth, "depths[" + std::to_string(k++) + "]"));
          }
        }
        // Declared outside the block so that it is still there for studyDict(), which builds
        // Python objects and needs the GIL.
        zirpo::PenetrationStudy study;
        {
          py::gil_scoped_release unlocked;
          study = atNodes ? zirpo::penetrationStudy(sources) : zirpo::penetrationStudy(sources, lengths);
        }
        return studyDict(study);
      },
      py::arg("input"), py::arg("cpt"), py::arg("input_file"), py::arg("cpt_file"), py::arg("depths"));

  m.def(
      "read_input",
      [](const py::handle& text, const std::string& fileName) {
        // A copy of its own, so that the reader below works without the GIL and without touching
        // the Python object.
        const std::string bytes = bytesOf(text, "text");
        zirpo::InputData data;
        std::vector<std::string> titleWarnings;
        {
          py::gil_scoped_release unlocked;
          data = zirpo::readInput(bytes, fileName, &titleWarnings);
        }
        // A pair: the input as a dict, then the title warnings, an empty list when there are none.
        return py::make_tuple(inputDict(data), textsOf(titleWarnings));
      },
      py::arg("text"), py::arg("file_name"));
  // Conversion and writing both run with the GIL held. The dict is read in full first, so a bad
  // field raises before any text is made.
  m.def(
      "write_input", [](const py::dict& d) { return textOf(zirpo::writeInput(inputData(d))); },
      py::arg("input"));
  // Unlike read_input this returns the dict alone, and it keeps the GIL throughout.
  m.def(
      "read_cpt",
      [](const py::handle& text, const std::string& fileName) {
        return cptDict(zirpo::readCpt(bytesOf(text, "text"), fileName));
      },
      py::arg("text"), py::arg("file_name"));
  m.def(
      "write_cpt", [](const py::dict& d) { return textOf(zirpo::writeCpt(cptData(d))); },
      py::arg("cpt"));
  m.def("version", &zirpo::version);
}
