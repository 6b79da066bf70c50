#pragma once

// A front end for the form without a toolkit: it keeps what the form shows, answers dialogs from
// queues of next answers and records every dialog, so that tests see what a user would.

#include "conversion/line_buffer.h"
#include "form/folder_tree.h"
#include "form/form_view.h"
#include "form/target_folder.h"
#include "support/recording_dialogs.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace flugweg::testing {

// The dialogs are recorded and answered by RecordingDialogs.
class RecordingView final : public FormView, public RecordingDialogs {
public:
    // What the user sees.
    bool closed = false;
    std::map<SettingId, std::string> settingTexts;
    // Every text a field was given, in order, and the field that has the focus after a warning.
    std::vector<std::pair<SettingId, std::string>> settingHistory;
    std::optional<SettingId> focusedAfterWarning;
    int selectedAll = 0;
    const FolderNode* treeRoot = nullptr;
    std::vector<const FolderNode*> subfoldersShown;
    const FolderNode* treeSelection = nullptr;
    std::string sourceFolder;
    int searchStarts = 0;
    int searchProgresses = 0;
    int searchEnds = 0;
    bool searching = false;
    std::vector<std::string> listed;
    std::vector<bool> listSelected;
    int listSettled = 0;
    const LineBuffer* preview = nullptr;
    int previewShown = 0;
    int previewCompletions = 0;
    std::size_t rowsBeforeCompletion = 0; // the rows shown when the rest came
    // What the target folder chooser shows, as the form last showed it.
    std::string targetFolder;
    std::vector<TargetFolderEntry> targetRows;
    std::size_t currentTargetRow = 0;
    int beeps = 0;
    std::string targetDrive;
    bool trackOpen = false;
    struct TrackCall {
        std::string name;
        float dZ = 0;
        bool dzOnly = false;
        std::string text;                        // shown instead of a picture
        std::shared_ptr<const LineBuffer> lines; // pictured
    };
    std::vector<TrackCall> trackCalls;

    // The preview's lines as text.
    std::vector<std::string> previewLines() const;
    // Waits (a minute at most) until work beside the window was posted as ended, as a window's
    // thread would; false when none was.
    bool waitForPostedWork();

    void closeWindow() override { closed = true; }

    void showSettingText(SettingId field, const std::string& text) override;
    void showSettingTextSelected(SettingId) override { ++selectedAll; }
    void setSettingFocus(SettingId field) override { focusedAfterWarning = field; }

    void showFolderTree(const FolderNode& root) override { treeRoot = &root; }
    void showSubfolders(const FolderNode& node) override { subfoldersShown.push_back(&node); }
    void showNodeImage(const FolderNode&) override {}
    void showFolderSelected(const FolderNode& node) override { treeSelection = &node; }
    void showSourceFolder(const std::string& folder) override { sourceFolder = folder; }

    void searchStarted() override;
    void searchProgressed() override { ++searchProgresses; }
    void searchEnded() override;
    void fileListCleared() override;
    void fileEntriesAdded(std::size_t first, std::span<const std::string> paths) override;
    void fileEntryRemoved(std::size_t position) override;
    void fileEntrySelected(std::size_t position, bool selected) override;
    void allFileEntriesSelected() override;
    void fileListSettled() override { ++listSettled; }

    void showPreview(const LineBuffer& lines) override;
    void previewCompleted(const LineBuffer& lines) override;

    void showTargetFolder(const std::string& folder, std::span<const TargetFolderEntry> rows,
                          std::size_t current) override;
    void showRefusal() override { ++beeps; }
    void setTargetDrive(const std::string& path) override { targetDrive = path; }

    void showTrackWindow() override { trackOpen = true; }
    void showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                          float dZ) override;
    void setTrackPictureDz(float dZ) override { trackCalls.push_back({{}, dZ, true, {}, {}}); }
    void showTrackPictureText(const std::string& name, const std::string& text) override {
        trackCalls.push_back({name, 0, false, text, {}});
    }

    void workEndedBeside() override;

private:
    std::mutex workMutex;
    std::condition_variable workPosted;
    int postedWork = 0;
};

} // namespace flugweg::testing
