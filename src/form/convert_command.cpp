#include "form/convert_command.h"

#include "conversion/log_conversion.h"
#include "conversion/output_name.h"
#include "flight/figure_text.h"
#include "form/file_list.h"
#include "form/file_problem_text.h"
#include "form/folder_tree.h"
#include "form/log_preview.h"
#include "form/setting_field.h"
#include "form/target_folder.h"
#include "platform/file_io.h"
#include "platform/file_status.h"
#include "platform/large_block_memory.h"
#include "platform/overlay_template_file.h"
#include "platform/paths.h"

#include <exception>

namespace flugweg {

namespace {

// The name the save dialog proposes: the first of the log's numbered names that the folder does
// not hold yet, so that the second flight of a day is not offered the first one's file.
std::string freeOverlayName(const std::string& folder, std::string_view name) {
    for (unsigned number = 1;; ++number) {
        std::string candidate = numberedOverlayName(name, number);
        if (!platform::pathExists(platform::joinPath(folder, candidate))) {
            return candidate;
        }
    }
}

// A name typed without an extension is an overlay all the same.
std::string withOverlayExtension(std::string path) {
    if (platform::fileNameOf(path).find('.') == std::string_view::npos) {
        path += ".ovl";
    }
    return path;
}

// A count as the German texts write it, with thousands grouped ("1.250").
std::string countText(std::size_t count) {
    return germanFigureText(static_cast<double>(count), 0);
}

std::string stopQuestion(std::size_t remaining) {
    if (remaining == 1) {
        return "Konvertierung abbrechen? Die restliche Datei bleibt markiert.";
    }
    return "Konvertierung abbrechen? Die restlichen " + countText(remaining) +
           " Dateien bleiben markiert.";
}

// At most this many names of logs without fixes in the closing line; it stays one line.
constexpr std::size_t namesInClosingLine = 3;

} // namespace

void BatchTally::count(FileOutcome outcome, std::string_view logName) {
    switch (outcome) {
    case FileOutcome::ConvertedEmpty:
        withoutFixes.emplace_back(logName);
        [[fallthrough]];
    case FileOutcome::Converted:
        ++written;
        break;
    case FileOutcome::Dropped:
    case FileOutcome::Cancelled:
        ++skipped;
        break;
    case FileOutcome::Failed:
    case FileOutcome::Unreadable:
        ++failed;
        break;
    }
}

std::string closingLine(const BatchTally& tally) {
    std::string line = tally.stopped ? "Abgebrochen: " : "";
    line +=
        countText(tally.written) + (tally.written == 1 ? " Overlay" : " Overlays") + " geschrieben";
    if (!tally.withoutFixes.empty()) {
        line += " (" + countText(tally.withoutFixes.size()) + " ohne Fixes: ";
        for (std::size_t i = 0; i < tally.withoutFixes.size() && i < namesInClosingLine; ++i) {
            line += (i == 0 ? "" : ", ") + tally.withoutFixes[i];
        }
        if (tally.withoutFixes.size() > namesInClosingLine) {
            line += ", …";
        }
        line += ')';
    }
    line += ", " + countText(tally.skipped) + " übersprungen, " + countText(tally.failed) +
            " fehlgeschlagen.";
    return line;
}

ConvertCommand::ConvertCommand(FormView& view, FormDialogs& dialogs, FileList& files,
                               LogPreview& preview, SettingField& dZ, const FolderTree& tree,
                               TargetFolderChooser& target)
    : view_(view), dialogs_(dialogs), files_(files), preview_(preview), dZ_(dZ), tree_(tree),
      target_(target) {}

void ConvertCommand::run() {
    if (!dZ_.commitIfEdited()) {
        return; // the user sees the warning and the field; nothing is converted at a dZ not meant
    }
    if (!loadTemplate()) {
        view_.closeWindow();
        return;
    }
    if (!dialogs_.askQuestion("Alle markierten Dateien konvertieren?")) {
        return;
    }
    BatchTally tally;
    std::size_t position = 0;
    while (position < files_.size()) {
        if (files_.isSelected(position)) {
            const std::size_t before = files_.size();
            const std::string logName(platform::fileNameOf(files_.path(position)));
            const FileOutcome outcome = convertFile(position);
            tally.count(outcome, logName);
            if (outcome == FileOutcome::Cancelled) {
                const std::size_t remaining = files_.selectedCountFrom(position + 1);
                if (remaining > 0 && dialogs_.askQuestion(stopQuestion(remaining))) {
                    tally.stopped = true;
                    break;
                }
            }
            if (files_.size() < before) {
                continue; // the next entry has moved up to this position
            }
        }
        ++position;
    }
    view_.fileListSettled();
    dialogs_.showInformation(closingLine(tally));
}

bool ConvertCommand::loadTemplate() {
    if (template_) {
        return true;
    }
    const std::optional<std::string> chosen = dialogs_.askTemplateFile(tree_.templateStartFolder());
    if (!chosen) {
        return false;
    }
    const auto result = platform::readOverlayTemplate(*chosen);
    if (!result) {
        dialogs_.showError(*chosen + '\n' + result.error().text);
        return false;
    }
    const platform::TemplateFileRead& read = *result;
    if (!read.overlayTemplate) {
        dialogs_.showError(*chosen + "\nKeine Overlay-Vorlage: " + std::to_string(read.bytesRead) +
                           " Bytes, eine Vorlage hat mindestens " +
                           std::to_string(OverlayTemplate::size) + ".");
        return false;
    }
    template_ = LoadedTemplate{*chosen, *read.overlayTemplate};
    // The template is loaded even where its folder cannot be entered; the target stays put then.
    (void)target_.moveTo(platform::parentFolder(*chosen));
    view_.setTargetDrive(*chosen);
    return true;
}

FileOutcome ConvertCommand::convertFile(std::size_t position) {
    if (position >= files_.size() || !template_) {
        return FileOutcome::Dropped;
    }
    // The log is opened by its path as listed; the lowered form only decides the extension,
    // since file systems that tell case apart would not find it.
    const std::string path = files_.path(position);
    if (!passesExtensionTest(lowerAsciiLetters(path))) {
        files_.remove(position);
        return FileOutcome::Dropped;
    }

    platform::Result<LineBuffer> lines = platform::readLogLines(path);
    if (!lines) {
        // Left for the user to look into: listed where it was, but out of the selection.
        files_.setSelected(position, false);
        dialogs_.showError(path + '\n' + reasonText(lines.error()));
        return FileOutcome::Unreadable;
    }
    preview_.showLines(std::move(*lines));

    // The dialog starts in the folder the chooser shows, not in one the system remembers.
    const std::optional<std::string> chosen = dialogs_.askOverlayFile(
        freeOverlayName(target_.folder(),
                        overlayName(preview_.lines(), platform::fileNameOf(path))),
        target_.folder());
    if (!chosen) {
        files_.setSelected(position, false);
        return FileOutcome::Cancelled;
    }
    const std::string target = withOverlayExtension(*chosen);
    // A failure below leaves the entry listed for another try, out of the selection.
    if (!target_.moveTo(platform::parentFolder(target))) {
        files_.setSelected(position, false);
        dialogs_.showError(path);
        return FileOutcome::Failed;
    }

    std::string failure;
    try {
        platform::AtomicFileSink sink(target);
        // Runs to its end even when nothing can be written, so the template's state moves on
        // as a complete conversion moves it.
        const ConvertedLog converted = convertLog(preview_.lines(), dZ_.value(), template_->block,
                                                  sink, platform::largeBlockMemory());
        const platform::Result<void> committed = sink.commit();
        if (committed) {
            files_.remove(position);
            return converted.holdsPoints ? FileOutcome::Converted : FileOutcome::ConvertedEmpty;
        }
        failure = reasonText(committed.error());
    } catch (const std::exception&) { // no memory for the segments of a huge log
        failure = tooLargeToHoldText();
    }
    // The sink is gone with its temporary file; an older file at the target is untouched.
    files_.setSelected(position, false);
    dialogs_.showError(target + '\n' + failure);
    return FileOutcome::Failed;
}

} // namespace flugweg
