/*
 * Declares the Win32 implementation of the form's view interface. The form calls it through
 * FormView; what the user chose or typed travels back in the return values, an optional path from
 * the file dialogs and a bool from a question. The class holds no data beyond a reference to the
 * main window, so list, preview and tree contents come in with each call.
 */
#pragma once

#include "form/form_view.h"
#include "win32/windows_api.h"

namespace flugweg::win32 {

// Declared only: a reference needs no complete type, so users of this header don't pull in the
// main window's.
class MainWindow;

// What the form shows and asks, rendered on the main window's controls and the system's dialogs.
// Paths and messages arrive as UTF-8 and go to the wide-character calls.
class Win32View final : public FormView {
public:
    // Keeps a reference, not a copy, so the window must outlive the view.
    explicit Win32View(MainWindow& window) : window_(window) {}

    std::optional<std::string> openTemplate(const std::string& startFolder) override;
    std::optional<std::string> saveOverlay(const std::string& proposedName,
                                           const std::string& startFolder) override;
    void errorMessage(const std::string& text) override;
    void information(const std::string& text) override;
    bool question(const std::string& text) override;
    void problem(SettingId field, const std::string& text) override;
    void closeWindow() override;

    std::string settingText(SettingId field) override;
    void showSettingText(SettingId field, const std::string& text) override;
    void selectSettingText(SettingId field) override;

    void showFolderTree(const FolderNode& root) override;
    void showSubfolders(const FolderNode& node) override;
    void showNodeImage(const FolderNode& node) override;
    void selectFolderNode(const FolderNode& node) override;
    void showSourceFolder(const std::string& folder) override;

    void searchStarted() override;
    void searchProgress() override;
    void searchEnded() override;
    void fileListCleared() override;
    // The span only borrows the caller's strings; whatever must last beyond the call has to be
    // copied.
    void fileEntriesAdded(std::size_t first, std::span<const std::string> paths) override;
    void fileEntryRemoved(std::size_t position) override;
    void fileEntrySelected(std::size_t position, bool selected) override;
    void allFileEntriesSelected() override;
    void fileListSettled() override;

    void showPreview(const LineBuffer& lines) override;
    void previewCompleted(const LineBuffer& lines) override;

    void showTargetFolder(const std::string& folder, std::span<const TargetFolderEntry> rows,
                          std::size_t current) override;
    void beep() override;
    void setTargetDrive(const std::string& path) override;

    void openTrackPicture() override;
    bool trackPictureOpen() override;
    // Shared ownership, unlike the plain reference in showPreview, lets the lines outlive the
    // caller's own hold on them.
    void showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                          float dZ) override;
    void setTrackPictureDz(float dZ) override;
    void showTrackPictureText(const std::string& name, const std::string& text) override;

    void postWorkEnded() override;

private:
    HWND field(SettingId id) const;

    MainWindow& window_;
};

} // namespace flugweg::win32
