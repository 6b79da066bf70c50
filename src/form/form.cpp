/*
 * Ties the window's parts together, each event landing in a method that drives the file list,
 * preview, track picture and setting fields in a fixed order. A search fills the list, and
 * handed-in paths also select in it; the first selected entry then goes to showPreview, which
 * loads the log and refreshes the track with the current dZ. The list's selection is the shared
 * state here, so the front end has to report it before it calls fileSelectionChangedByUser or
 * openTrackPicture.
 */
#include "form/form.h"

#include "form/file_search.h"
#include "form/handed_in_logs.h"
#include "platform/current_folder.h"
#include "platform/drives.h"
#include "platform/large_block_memory.h"
#include "platform/paths.h"

#include <unordered_set>

namespace flugweg {
namespace {

// The fields' texts when the window opens; the first commit shows them formatted.
constexpr const char* dminStart = "0.1";
constexpr const char* dzStart = "0";
constexpr int dminDecimals = 3;
constexpr int dzDecimals = 0;
constexpr long double dminStep = 0.1L;
constexpr long double dzStep = 5.0L;

} // namespace

// Members are built in the order the class declares them, so each part stands before a later one
// takes a reference to it. dz_'s callback holds `this`, which is one reason a Form must not be
// copied or moved.
Form::Form(FormView& view, FormDialogs& dialogs)
    : view_(view), dialogs_(dialogs), files_(view), preview_(view, dialogs),
      track_(view, files_, preview_),
      dmin_(view, dialogs, settingWarningOpen_, SettingId::Dmin, dminStart, dminDecimals, dminStep),
      dz_(view, dialogs, settingWarningOpen_, SettingId::Dz, dzStart, dzDecimals, dzStep,
          [this](float dZ) { track_.followDz(dZ); }),
      tree_(view), target_(view), trackMapSave_(dialogs, track_, preview_, target_),
      command_(view, dialogs, files_, preview_, dz_, tree_, target_) {}

void Form::create() {
    view_.showSourceFolder(tree_.sourceFolder());
    target_.start();
    dmin_.commit();
    dz_.commit();
}

void Form::fillDriveTree() {
    tree_.fill(platform::listDrives());
}

void Form::search(const std::string& mask) {
    view_.searchStarted();
    foundCount_ = 0;
    files_.clear();
    const std::string& folder = tree_.sourceFolder();
    if (!folder.empty()) { // with no node chosen there is no folder to search
        // The joined pattern is split again at its last separator, so the folder needs one at its
        // end: "C:\Flights" and "*.igc" search "C:\Flights\" for "*.igc".
        foundCount_ = static_cast<std::int32_t>(
            searchIntoList(platform::withTrailingSeparator(folder) + mask, files_, view_));
    }
    view_.searchEnded();
    dialogs_.showInformation(std::to_string(foundCount_) + " Datei(en) gefunden!");
}

bool Form::searchMaskKeyPress(char16_t key, const std::string& mask) {
    if (key != u'\r') {
        return true;
    }
    search(mask);
    return false;
}

void Form::start(const std::vector<std::string>& paths, const std::string& mask) {
    if (takeHandedIn(paths, mask)) {
        // Opened before the preview, so that showPreview finds the track window open, commits a
        // typed dZ and passes the log on to it.
        track_.show();
        showPreview(*files_.firstSelected());
    }
}

void Form::dropped(const std::vector<std::string>& paths, const std::string& mask) {
    if (paths.empty()) {
        view_.showRefusal(); // a drop of something that names no file at all
    } else if (takeHandedIn(paths, mask)) {
        showPreview(*files_.firstSelected());
    }
}

// True means at least one log is listed and selected, which is why the callers may dereference
// firstSelected() unchecked.
bool Form::takeHandedIn(const std::vector<std::string>& paths, const std::string& mask) {
    const HandedInLogs handed =
        collectHandedInLogs(paths, mask, platform::currentFolder().value_or(""), view_);
    // A refusal does not end the call: logs found beside the refused paths are still listed.
    if (handed.refused) {
        view_.showRefusal();
    }
    if (handed.logs.empty()) {
        return false;
    }
    const std::unordered_set<std::string> wanted(handed.logs.begin(), handed.logs.end());
    std::unordered_set<std::string> listed;
    for (std::size_t row = 0; row < files_.size(); ++row) {
        listed.insert(files_.path(row));
    }
    std::vector<std::string> added;
    for (const std::string& log : handed.logs) {
        if (!listed.contains(log)) {
            added.push_back(log);
        }
    }
    // Rows from here on are the new ones. With A, B, C listed and B, D handed in, D becomes row 3;
    // rows 1 and 3 end up selected, 0 and 2 not.
    const std::size_t firstAdded = files_.size();
    if (!added.empty()) {
        files_.append(std::move(added));
    }
    for (std::size_t row = 0; row < files_.size(); ++row) {
        const bool want = row >= firstAdded || wanted.contains(files_.path(row));
        // Only rows whose flag differs are set, which spares the view a call for each of the
        // others.
        if (files_.isSelected(row) != want) {
            files_.setSelected(row, want);
        }
    }
    view_.fileListSettled();
    return true;
}

void Form::selectAll() {
    files_.selectAll();
}

void Form::fileSelectionChangedByUser() {
    if (const std::optional<std::size_t> position = files_.firstSelected()) {
        showPreview(*position);
    }
}

void Form::fileEntryPickedAgain() {
    const std::optional<std::size_t> position = files_.firstSelected();
    if (position && preview_.entry() != files_.path(*position)) {
        showPreview(*position);
    }
}

void Form::openTrackPicture() {
    const std::optional<std::size_t> position = files_.firstSelected();
    if (!position) {
        return;
    }
    dz_.commitIfEdited(); // the picture shows the dZ the field shows
    track_.show();
    // showPreview refreshes the track itself, so only the other branch has to do so.
    if (preview_.entry() != files_.path(*position)) {
        showPreview(*position); // as a click would: read once, for the preview and the picture
    } else {
        track_.refresh(dz_.value());
    }
}

void Form::workEnded() {
    if (preview_.readingEnded()) {
        track_.refresh(dz_.value());
    }
}

void Form::showPreview(std::size_t position) {
    preview_.showEntry(files_.path(position));
    // While the track window is closed, a dZ still being typed is left uncommitted. When it is
    // open, the commit comes first so that the refresh below draws with the new value.
    if (track_.open()) {
        dz_.commitIfEdited();
    }
    track_.refresh(dz_.value());
    // The log shown before is let go of by the preview and the picture now: its memory goes
    // back, so that the window holds what the log on screen needs.
    platform::returnFreedMemory();
}

} // namespace flugweg
