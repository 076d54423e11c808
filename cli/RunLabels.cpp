#include "RunLabels.h"

#include <cmath>
#include <string_view>

#include "Text.h"
#include "model/MethodTable.h"

namespace zirpo::cli {

// The command is the engine's own front end: it reads what the run left in
// its model.
using namespace internal;
namespace {

std::string methodName(const MethodRow& row) { return std::string(trimmed(row.title, "* ")); }

// A soil record gives a cone resistance from this value on, as the cone
// methods read it; below it they take the sounding.
constexpr double RecordConeGiven = 0.00001;

// Every node of a method's table, as the report's rows give them.
std::vector<NodeCapacity> nodeCapacities(const AnalysisModel& model, MethodId id) {
  const MethodResult& result = model.results(id);
  const double cosBatter = std::cos(model.pile.batterRadians);
  std::vector<NodeCapacity> nodes;
  for (int j = 1; j <= model.increments.nodeCount; ++j) {
    nodes.push_back({model.side.nodeDepth(j - 1) / cosBatter, result.sideResistance(j), result.endBearing(j),
                     result.total(j)});
  }
  return nodes;
}

}  // namespace

std::string methodNameAtSwitch(int position) {
  const MethodRow* row = methodAtSwitch(position);
  return row ? methodName(*row) : std::string();
}

RunLabels labelsFromModel(const AnalysisModel& model) {
  RunLabels labels;
  // The tables the run sequence prints, in the method table's order: the cone
  // methods only with the CPT switch at 1, the user method only when some soil
  // record gives user load transfers.
  for (const MethodRow& row : MethodTable) {
    if (row.coneMethod && model.options.cptSwitch != 1) continue;
    if (row.needsUserTransfers && !model.userTransfersGiven) continue;
    if (!isSwitchedOn(model.options, row.id)) continue;
    labels.tableNames.push_back(methodName(row));
    labels.tablePositions.push_back(row.switchPosition);
    labels.nodeTables.push_back(nodeCapacities(model, row.id));
  }
  labels.runTitle = std::string(trimmed(model.titles.title));
  labels.loading = model.options.loadingType == 1 ? Loading::Tension : Loading::Compression;
  labels.origin = "the input's method switches";
  for (int k = 1; k <= model.cpt.count; ++k) labels.sounding.push_back({model.cpt.depth(k), model.cpt.qc(k)});
  for (int k = 1; k <= model.soil.count; ++k) {
    const SoilLayer& record = model.soil.layer(k);
    if (record.property(ConeResistance) >= RecordConeGiven) {
      labels.recordCones.push_back({record.depth, record.property(ConeResistance)});
    }
  }
  return labels;
}

RunLabels labelsFromReport(std::istream& report) {
  RunLabels labels;
  labels.origin = "the report's table titles";
  enum class Next { Nothing, Title, Loading } next = Next::Nothing;
  std::string line;
  while (std::getline(report, line)) {
    const std::string_view text = trimmed(line);
    if (text.empty()) continue;
    if (next == Next::Title) {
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
    labels.tablePositions.push_back(0);
  }
  labels.origin = "the table count";
  return labels;
}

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

}  // namespace zirpo::cli
