#include "window/command/file_conversion.h"

#include "conversion/log_conversion.h"
#include "conversion/output_name.h"
#include "platform/file_io.h"
#include "platform/large_block_memory.h"
#include "platform/paths.h"
#include "window/command/command_context.h"
#include "window/dialogs.h"
#include "window/directory_list_box.h"
#include "window/source/log_lines_model.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <exception>
#include <optional>

namespace flugweg {

FileOutcome convertFile(CommandContext& context, int position) {
    QListWidgetItem* entry = context.fileList.item(position);
    if (entry == nullptr) {
        return FileOutcome::Dropped;
    }
    // The log is opened by its path as listed; the lowered form only decides the extension,
    // since file systems that tell case apart would not find it.
    const std::string path = toPlatformPath(entry->text());
    if (!passesExtensionTest(lowerAsciiLetters(path))) {
        delete context.fileList.takeItem(position);
        return FileOutcome::Dropped;
    }

    LineBuffer lines;
    try {
        lines = platform::readLogLines(path);
    } catch (const std::exception&) {
        // Left for the user to look into: listed where it was, but out of the selection. (By
        // row: an item looks for its own row through the whole list.)
        context.fileList.selectionModel()->select(context.fileList.model()->index(position, 0),
                                                  QItemSelectionModel::Deselect);
        context.dialogs.errorMessage(fromPlatformPath(path));
        return FileOutcome::Unreadable;
    }
    delete context.fileList.takeItem(position);
    context.preview.setLines(std::move(lines));

    const std::optional<std::string> target =
        context.dialogs.saveOverlay(proposedOverlayName(context.preview.lines()));
    if (!target) {
        return FileOutcome::Cancelled;
    }
    if (!context.targetFolder.setFolder(platform::parentFolder(*target))) {
        context.dialogs.errorMessage(fromPlatformPath(path));
        return FileOutcome::Failed;
    }

    std::string failure;
    try {
        platform::AtomicFileSink sink(*target);
        // Runs to its end even when nothing can be written, so the template's state moves on
        // as a complete conversion moves it.
        convertLog(context.preview.lines(), context.dZ, context.overlayTemplate, sink,
                   platform::largeBlockMemory());
        if (sink.commit()) {
            return FileOutcome::Converted;
        }
        failure = sink.failure();
    } catch (const std::exception& error) { // no memory for the segments of a huge log
        failure = error.what();
    }
    // The sink is gone with its temporary file; an older file at the target is untouched.
    context.dialogs.errorMessage(fromPlatformPath(*target) + u'\n' + fromPlatformPath(failure));
    return FileOutcome::Failed;
}

} // namespace flugweg
