/*
 * Finds names, switch positions and loading type for the tables of a plot data file, which holds
 * only numbers. Labels come from a computed outcome, from the text of a report or, failing both,
 * from the table count; chooseLabels picks among them, and tableOfMethod then maps a switch
 * position to a table index. Names and positions are pushed in pairs, so both lists stay equally
 * long and in table order.
 */
#include "pictures/RunLabels.h"

#include <string_view>
#include <utility>

#include "model/MethodTable.h"
#include "pictures/Text.h"

namespace zirpo::internal::pictures {
namespace {

std::string methodName(const MethodRow& row) { return std::string(trimmed(row.title, "* ")); }

}  // namespace

// Gives an empty string when no method has this position, which callers can test to leave the name
// out.
std::string methodNameAtSwitch(int position) {
  const MethodRow* row = methodAtSwitch(position);
  return row ? methodName(*row) : std::string();
}

RunLabels labelsFromOutcome(const Outcome& outcome) {
  RunLabels labels;
  for (const CapacityResult& table : outcome.tables) {
    labels.tableNames.push_back(table.title);
    // tableOfMethod compares this number with switch positions, so the enum's values must agree
    // with them.
    labels.tablePositions.push_back(static_cast<int>(table.method));
    std::vector<NodeCapacity> nodes;
    nodes.reserve(table.rows.size());
    for (const CapacityRow& row : table.rows) {
      nodes.push_back({row.length, row.sideResistance, row.endBearing, row.capacity});
    }
    labels.nodeTables.push_back(std::move(nodes));
  }
  labels.runTitle = outcome.title;
  labels.loading = outcome.tension ? Loading::Tension : Loading::Compression;
  labels.origin = "the input's method switches";
  labels.sounding = outcome.sounding;
  labels.recordCones = outcome.soilRecordCones;
  return labels;
}

RunLabels labelsFromReport(std::istream& report) {
  RunLabels labels;
  labels.origin = "the report's table titles";
  // Remembers which value the coming line holds. Blank lines are skipped before it is looked at,
  // so they may stand between a caption and its value.
  enum class Next { Nothing, Title, Loading } next = Next::Nothing;
  std::string line;
  while (std::getline(report, line)) {
    const std::string_view text = trimmed(line);
    if (text.empty()) continue;
    if (next == Next::Title) {
      // Stays in the title state, so the first line that is not all stars becomes the title.
      if (text.find_first_not_of('*') == std::string_view::npos) continue;  // the star line
      labels.runTitle = std::string(text);
      next = Next::Nothing;
      continue;
    }
    if (next == Next::Loading) {
      if (text.find("TENSION") != std::string_view::npos) labels.loading = Loading::Tension;
      if (text.find("COMPRESSION") != std::string_view::npos) labels.loading = Loading::Compression;
      next = Next::Nothing;
      continue;
    }
    if (text == "* INPUT INFORMATION *") {
      next = Next::Title;
      continue;
    }
    if (text == "TYPE OF LOADING :") {
      next = Next::Loading;
      continue;
    }
    // Only a line that equals a method's whole title counts as a table; a title within a longer
    // sentence does not.
    for (const MethodRow& row : MethodTable) {
      if (text == trimmed(row.title)) {
        labels.tableNames.push_back(methodName(row));
        labels.tablePositions.push_back(row.switchPosition);
      }
    }
  }
  return labels;
}

RunLabels labelsFromTableCount(int tableCount) {
  RunLabels labels;
  if (tableCount == MethodCount) {
    // Every switch on: the tables are the whole method table, in its order.
    for (const MethodRow& row : MethodTable) {
      labels.tableNames.push_back(methodName(row));
      labels.tablePositions.push_back(row.switchPosition);
    }
    labels.origin = "the table count (all nine methods)";
    return labels;
  }
  for (int k = 1; k <= tableCount; ++k) {
    labels.tableNames.push_back("Table " + std::to_string(k));
    // Position 0 matches no method, because tableOfMethod rejects anything below 1.
    labels.tablePositions.push_back(0);
  }
  labels.origin = "the table count";
  return labels;
}

// The first candidate with exactly the file's number of tables wins, so the caller's order is the
// order of preference.
RunLabels chooseLabels(int tableCount, const std::vector<RunLabels>& candidates) {
  for (const RunLabels& labels : candidates) {
    if (labels.tableNames.size() == static_cast<std::size_t>(tableCount)) return labels;
  }
  return labelsFromTableCount(tableCount);
}

int tableOfMethod(const RunLabels& labels, int position) {
  if (position < 1) return -1;
  for (std::size_t k = 0; k < labels.tablePositions.size(); ++k) {
    if (labels.tablePositions[k] == position) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace zirpo::internal::pictures
