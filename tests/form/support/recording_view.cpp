/*
 * Applies each call from the form to plain members, so that a test can compare what a user would
 * see with the form's own state. The list calls change `listed` and `listSelected` together, which
 * keeps one mark per entry. A preview is held as a pointer to the form's buffer, not as a copy.
 * Work ended beside the window is counted under a mutex, and each successful wait takes one off
 * the count.
 */
#include "recording_view.h"

#include <chrono>
#include <stdexcept>

namespace flugweg::testing {

// Reads the buffer at the time of the call, so it must still exist and may have grown since it was
// shown. Gives no lines before the first preview.
std::vector<std::string> RecordingView::previewLines() const {
    std::vector<std::string> lines;
    if (preview != nullptr) {
        for (const std::string_view line : *preview) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

void RecordingView::showSettingText(SettingId field, const std::string& text) {
    settingTexts[field] = text;
    settingHistory.emplace_back(field, text);
}

void RecordingView::searchStarted() {
    ++searchStarts;
    searching = true;
}

void RecordingView::searchEnded() {
    ++searchEnds;
    searching = false;
}

void RecordingView::fileListCleared() {
    listed.clear();
    listSelected.clear();
}

void RecordingView::fileEntriesAdded(std::size_t first, std::span<const std::string> paths) {
    // With 3 entries listed only `first` = 3 is accepted; anything else would put the rows out of
    // step with the form's.
    if (first != listed.size()) {
        throw std::logic_error("entries added elsewhere than at the end");
    }
    listed.insert(listed.end(), paths.begin(), paths.end());
    // New entries start unselected, and the earlier ones keep their marks.
    listSelected.resize(listed.size(), false);
}

void RecordingView::fileEntryRemoved(std::size_t position) {
    listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(position));
    listSelected.erase(listSelected.begin() + static_cast<std::ptrdiff_t>(position));
}

void RecordingView::fileEntrySelected(std::size_t position, bool selected) {
    listSelected.at(position) = selected;
}

void RecordingView::allFileEntriesSelected() {
    listSelected.assign(listed.size(), true);
}

void RecordingView::showPreview(const LineBuffer& lines) {
    preview = &lines;
    ++previewShown;
}

void RecordingView::previewCompleted(const LineBuffer& lines) {
    // As a list view does: it counts the rows it shows before it adds the rest.
    rowsBeforeCompletion = preview != nullptr ? preview->size() : 0;
    preview = &lines;
    ++previewCompletions;
}

void RecordingView::workEndedBeside() {
    {
        const std::lock_guard<std::mutex> lock(workMutex);
        ++postedWork;
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    workPosted.notify_all();
}

bool RecordingView::waitForPostedWork() {
    std::unique_lock<std::mutex> lock(workMutex);
    // Checking the count also catches work posted before the wait began and ignores spurious
    // wakeups.
    if (!workPosted.wait_for(lock, std::chrono::minutes(1), [this] { return postedWork > 0; })) {
        return false;
    }
    // Takes one post only: two posts let two waits succeed.
    --postedWork;
    return true;
}

void RecordingView::showTargetFolder(const std::string& folder,
                                     std::span<const TargetFolderEntry> rows, std::size_t current) {
    targetFolder = folder;
    targetRows.assign(rows.begin(), rows.end());
    currentTargetRow = current;
}

void RecordingView::showTrackPicture(const std::string& name,
                                     std::shared_ptr<const LineBuffer> lines, float dZ) {
    trackCalls.push_back({name, dZ, false, {}, std::move(lines)});
}

} // namespace flugweg::testing
