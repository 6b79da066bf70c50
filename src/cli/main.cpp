/*
 * Runs one conversion from the command line to the exit status. The options decide the path: a
 * picture request ends in `drawPicture`; otherwise the template is loaded if overlays are written,
 * the logs are collected, and one batch run fills the counts and the optional table. A failed log,
 * folder search or table changes the exit status without stopping the later steps here.
 */
#include "cli/batch.h"
#include "cli/options.h"
#include "cli/svg_picture.h"

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    using namespace flugweg::cli;
    Options options;
    if (const auto status = readCommandLine(argc, argv, options)) {
        return *status;
    }
    if (!options.svgPath.empty()) {
        return drawPicture(options);
    }
    flugweg::OverlayTemplate tmpl;
    if (options.writeOverlay && !loadTemplate(options.templatePath, tmpl)) {
        return exitUsage;
    }
    bool searchFailed = false;
    const std::vector<std::string> logs = collectLogs(options, searchFailed);
    std::optional<StatisticsTable> table;
    if (!options.statsPath.empty()) {
        table.emplace(options.statsGerman ? TableFormat::German : TableFormat::English);
    }
    const BatchCounts counts = runBatch(options, logs, tmpl, table ? &*table : nullptr);
    const bool tableWritten = !table || writeStatisticsTable(options, *table);

    // Buffered output can fail as late as this flush, for instance on a full disk, and must then
    // not end in status 0.
    if (std::fflush(stdout) != 0) {
        std::perror(programName);
        return exitSomeFailed;
    }
    if (!options.quiet) {
        std::string withoutFixes;
        if (counts.withoutFixes != 0) {
            withoutFixes = ", " + std::to_string(counts.withoutFixes) + " without fixes";
        }
        std::fprintf(stderr, "%zu %s%s, %zu failed, %zu skipped\n", counts.converted,
                     options.listOnly ? "to convert" : "converted", withoutFixes.c_str(),
                     counts.failed, counts.skipped);
    }
    return counts.failed == 0 && !searchFailed && tableWritten ? exitConverted : exitSomeFailed;
}
