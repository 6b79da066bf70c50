#pragma once

#include "conversion/overlay_template.h"
#include "form/form_dialogs.h"
#include "form/form_view.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg {

class FileList;
class FolderTree;
class LogPreview;
class SettingField;
class TargetFolderChooser;

// What became of the entry handed to convertFile.
enum class FileOutcome {
    Converted,      // written; the entry is gone
    ConvertedEmpty, // written, but no fix of the log gave a point: the overlay holds no line
    Dropped,        // not an .igc name; the entry is gone without a word
    Cancelled,      // the save dialog was cancelled: nothing written, the entry stays unselected
    Failed,     // reported; no output written or changed; the entry stays in its place unselected
    Unreadable, // the log could not be read: reported, the entry stays in its place unselected
};

// What one batch did, for its closing line.
struct BatchTally {
    std::size_t written = 0;               // overlays written, those without a line among them
    std::vector<std::string> withoutFixes; // the logs whose overlay holds no line, by file name
    std::size_t skipped = 0;               // cancelled save dialogs and names that are no log
    std::size_t failed = 0;                // logs that could not be read or written
    bool stopped = false;                  // the user stopped the batch before its end

    void count(FileOutcome outcome, std::string_view logName);
};

// The batch's closing line, in German: "2 Overlays geschrieben (1 ohne Fixes: leer.igc),
// 1 übersprungen, 0 fehlgeschlagen."; a stopped batch's line begins "Abgebrochen: ".
std::string closingLine(const BatchTally& tally);

// The template of a run, once loaded. Read once; afterwards only the conversions change it, and
// its KindByte carries over from one converted file to the next.
struct LoadedTemplate {
    std::string path;
    OverlayTemplate block;
};

// "Konvertieren": makes sure a template is loaded, asks whether to go on, and converts every
// selected file list entry in turn.
class ConvertCommand {
public:
    ConvertCommand(FormView& view, FormDialogs& dialogs, FileList& files, LogPreview& preview,
                   SettingField& dZ, const FolderTree& tree, TargetFolderChooser& target);

    // The whole command: first a dZ typed but not yet committed is committed, and when that
    // warns, nothing else happens. Without a template the window closes. A cancelled save dialog
    // asks whether to stop the batch (the entries not yet converted stay listed and selected) or
    // only to skip its log. The batch ends with its closing line.
    void run();

    // The first time in a run, asks for the template file and takes its first 185 bytes; moves
    // the target folder and drive to the template's. A file that is too short or cannot be read
    // is reported with its path. True when a template is loaded.
    bool loadTemplate();

    // Converts the log of the entry at `position`: loads it into the preview, asks for the output
    // name (proposed from the flight date, numbered "-2", "-3", ... past the names the folder the
    // target folder chooser shows already holds), moves the target folder to the chosen one and
    // writes the overlay, so that it appears complete or not at all; a name chosen without an
    // extension gets ".ovl". A converted entry leaves the list; one that failed or whose dialog
    // was cancelled stays for another try, unselected.
    FileOutcome convertFile(std::size_t position);

    const std::optional<LoadedTemplate>& loadedTemplate() const noexcept { return template_; }

private:
    FormView& view_;
    FormDialogs& dialogs_;
    FileList& files_;
    LogPreview& preview_;
    SettingField& dZ_;
    const FolderTree& tree_;
    TargetFolderChooser& target_;
    std::optional<LoadedTemplate> template_;
};

} // namespace flugweg
