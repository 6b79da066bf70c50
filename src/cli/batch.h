#pragma once

#include "cli/options.h"
#include "cli/statistics_table.h"
#include "conversion/overlay_template.h"

#include <string>
#include <vector>

namespace flugweg::cli {

// Reads the template overlay. A file that cannot be read or is too short is reported and
// gives false.
bool loadTemplate(const std::string& path, OverlayTemplate& tmpl);

// The logs of a run in order: files as given, folders searched with the mask. A folder that
// cannot be searched is reported and sets `searchFailed`.
std::vector<std::string> collectLogs(const Options& options, bool& searchFailed);

struct BatchCounts {
    std::size_t converted = 0;
    std::size_t withoutFixes = 0; // written, but holding no line: counted apart from `converted`
    std::size_t failed = 0;
    std::size_t skipped = 0;
};

// Converts the logs in order with one template state, or with `options.listOnly` only tells
// what each would become. Each log converted or listed adds its row to `table` when given.
BatchCounts runBatch(const Options& options, const std::vector<std::string>& logs,
                     OverlayTemplate& tmpl, StatisticsTable* table = nullptr);

// Writes the table to `options.statsPath`, whole or not at all; a failure is reported.
bool writeStatisticsTable(const Options& options, const StatisticsTable& table);

} // namespace flugweg::cli
