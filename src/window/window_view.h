#pragma once

#include "export/map_format.h"
#include "form/form_view.h"
#include "window/source/drive_tree.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace flugweg {

class LogLinesModel;
struct MainWindowControls;
class TrackWindow;

// What the form shows, rendered on the window's Qt controls.
class WindowView final : public FormView {
public:
    WindowView(QWidget& window, MainWindowControls& controls, LogLinesModel& preview);

    void closeWindow() override;

    void showSettingText(SettingId field, const std::string& text) override;
    void showSettingTextSelected(SettingId field) override;
    void setSettingFocus(SettingId field) override;

    void showFolderTree(const FolderNode& root) override;
    void showSubfolders(const FolderNode& node) override;
    void showNodeImage(const FolderNode& node) override;
    void showFolderSelected(const FolderNode& node) override;
    void showSourceFolder(const std::string& folder) override;

    void searchStarted() override;
    void searchProgressed() override;
    void searchEnded() override;
    void fileListCleared() override;
    void fileEntriesAdded(std::size_t first, std::span<const std::string> paths) override;
    void fileEntryRemoved(std::size_t position) override;
    void fileEntrySelected(std::size_t position, bool selected) override;
    void allFileEntriesSelected() override;
    void fileListSettled() override;

    void showPreview(const LineBuffer& lines) override;
    void previewCompleted(const LineBuffer& lines) override;

    void showTargetFolder(const std::string& folder, std::span<const TargetFolderEntry> rows,
                          std::size_t current) override;
    void showRefusal() override;
    void setTargetDrive(const std::string& path) override;

    // Made at the first showing; `trackWindowClosed` (set by the window, which hands it to its
    // form) hears the user close it.
    void showTrackWindow() override;
    std::function<void()> trackWindowClosed;
    // Set by the window: the track window's "Als KML speichern…" / "Als GPX speichern…".
    std::function<void(MapFormat)> trackMapSaveAsked;
    void showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                          float dZ) override;
    void setTrackPictureDz(float dZ) override;
    void showTrackPictureText(const std::string& name, const std::string& text) override;

    // Posts `workEnded` (set by the window, which hands it to its form) to the window's thread.
    void workEndedBeside() override;
    std::function<void()> workEnded;

private:
    QLineEdit* field(SettingId id) const;

    QWidget& window_;
    MainWindowControls& controls_;
    LogLinesModel& preview_;
    ImageList images_;
    QPointer<TrackWindow> trackWindow_; // made when first asked for
};

} // namespace flugweg
