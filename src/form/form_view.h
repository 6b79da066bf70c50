#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace flugweg {

class LineBuffer;
struct FolderNode;
struct TargetFolderEntry;

// Which of the two numeric setting fields.
enum class SettingId { Dmin, Dz };

// Everything the form asks of a front end: what the user sees and what the user answers. The form
// holds every rule and all state; a front end builds its controls, forwards their events to the
// form (see form.h) and renders what it is told here. Nothing here calls back into the form.
//
// Strings are bytes: paths exactly as the platform layer gives and takes them, and messages made
// of such paths and ASCII text. A front end decodes them for display with its path decoder, and
// encodes what the user picks in a file dialog back into a path the same way. (Qt: from and to
// the local 8-bit encoding; a Win32 front end on wide-character calls: from and to UTF-8.)
//
// The Qt front end (src/window, WindowView) and the Windows one (src/win32, MainWindow) each
// implement it.
class FormView {
public:
    virtual ~FormView() = default;

    // --- Dialogs and message boxes -----------------------------------------------------------
    // The template file: title "Template Datei öffnen", proposed name "template.ovl", only *.ovl
    // files, the file must exist; starting in `startFolder` (the current folder when empty). The
    // chosen path, or nothing when cancelled. The current folder stays as it is.
    virtual std::optional<std::string> openTemplate(const std::string& startFolder) = 0;
    // The output file: title "Overlay sichern unter ...", starting in `startFolder` with
    // `proposedName` (a name without a folder), asking before a file is replaced. It starts there
    // whatever the system remembers of earlier dialogs. The current folder stays as it is.
    virtual std::optional<std::string> saveOverlay(const std::string& proposedName,
                                                   const std::string& startFolder) = 0;
    // Message dialog with the error icon and title "Error" / information icon and "Information".
    virtual void errorMessage(const std::string& text) = 0;
    virtual void information(const std::string& text) = 0;
    // The question box titled "Frage", Yes (the default) and No, owned by no window; true for Yes.
    virtual bool question(const std::string& text) = 0;
    // The warning box titled "Problem" about a setting field; when it closes the field has the
    // focus again. Leaving the field for the box must not commit it again.
    virtual void problem(SettingId field, const std::string& text) = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;

    // --- Setting fields ------------------------------------------------------------------------
    virtual std::string settingText(SettingId field) = 0;
    virtual void showSettingText(SettingId field, const std::string& text) = 0;
    virtual void selectSettingText(SettingId field) = 0;

    // --- Drive and folder tree ---------------------------------------------------------------
    // Rebuild the whole tree from the children of `root` (the drives) and their children.
    virtual void showFolderTree(const FolderNode& root) = 0;
    // `node`'s children were replaced: show its new ones (their children included).
    virtual void showSubfolders(const FolderNode& node) = 0;
    virtual void showNodeImage(const FolderNode& node) = 0;
    // Make `node` the tree's selected node, without reporting that back as the user's change.
    virtual void selectFolderNode(const FolderNode& node) = 0;
    // The source folder caption beside the tree.
    virtual void showSourceFolder(const std::string& folder) = 0;

    // --- Search and file list ----------------------------------------------------------------
    // The search runs inside one call of the form; these mark its start and end (animation,
    // busy cursor) and let the window paint in between without taking input.
    virtual void searchStarted() = 0;
    virtual void searchProgress() = 0;
    virtual void searchEnded() = 0;
    virtual void fileListCleared() = 0;
    // Entries appended at `first` onwards, unselected.
    virtual void fileEntriesAdded(std::size_t first, std::span<const std::string> paths) = 0;
    // The entry at `position` is gone; the ones after it moved up by one.
    virtual void fileEntryRemoved(std::size_t position) = 0;
    virtual void fileEntrySelected(std::size_t position, bool selected) = 0;
    virtual void allFileEntriesSelected() = 0;
    // A batch of changes ended: paint the list at once.
    virtual void fileListSettled() = 0;

    // --- Preview --------------------------------------------------------------------------------
    // The preview now shows `lines` from the first one on (scrolled to the top, whatever it
    // showed before); the form keeps them unchanged until the next call, and the lines shown
    // before alive until this call returns.
    virtual void showPreview(const LineBuffer& lines) = 0;
    // The log the preview shows was read to its end: `lines` are the lines shown until now and
    // those that follow them. The rows in sight stay where they are; the lines shown until now
    // stay alive until this call returns.
    virtual void previewCompleted(const LineBuffer& lines) = 0;

    // --- Target folder -----------------------------------------------------------------------
    // The target folder chooser shows `rows`, scrolled to the top with `current` its current
    // row, and its caption `folder`. The form's TargetFolderChooser decides them.
    virtual void showTargetFolder(const std::string& folder,
                                  std::span<const TargetFolderEntry> rows, std::size_t current) = 0;
    // A short sound: what the user asked for cannot be done.
    virtual void beep() = 0;
    // Shows the drive that holds `path` in the drive list.
    virtual void setTargetDrive(const std::string& path) = 0;

    // --- Track picture -------------------------------------------------------------------------
    // Opens the picture of a log beside the window, placed by placeBeside from where the window
    // is at that moment, each time it opens; an open one is raised where it is.
    virtual void openTrackPicture() = 0;
    virtual bool trackPictureOpen() = 0;
    // Pictures the log `name` with `lines` at `dZ`. The lines are shared: nobody changes them,
    // and a picture made beside the window may keep them while it is made.
    virtual void showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                                  float dZ) = 0;
    // Pictures the same log at another dZ.
    virtual void setTrackPictureDz(float dZ) = 0;
    // No picture: the log `name` could not be read, and `text` (German, one or two lines) says
    // why; the picture window shows the text where the picture would be.
    virtual void showTrackPictureText(const std::string& name, const std::string& text) = 0;

    // --- Work beside the window ----------------------------------------------------------------
    // Called on another thread when work that the form began there has ended (the rest of a long
    // log read): the front end posts itself a message and, on the window's thread, calls
    // Form::workEnded(). The only call that comes from another thread.
    virtual void postWorkEnded() = 0;
};

} // namespace flugweg
