#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace flugweg {

class LineBuffer;
struct FolderNode;
struct TargetFolderEntry;

// Which of the two numeric setting fields.
enum class SettingId { Dmin, Dz };

// What the window shows, as the form tells it: a front end builds its controls, forwards their
// events to the form (see form.h), with what the user typed, and renders what it is told here.
// Commands say show… or set… (and closeWindow); the calls named in the past tense tell what
// happened to a part the front end shows, so that it follows. Nothing here asks the front end for
// anything or calls back into the form; what the user answers goes through FormDialogs.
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

    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;

    // --- Setting fields ------------------------------------------------------------------------
    // The field shows `text`; the front end need not report it back as an edit.
    virtual void showSettingText(SettingId field, const std::string& text) = 0;
    // The field's whole text is selected.
    virtual void showSettingTextSelected(SettingId field) = 0;
    // The field has the focus (again, after a warning about it).
    virtual void setSettingFocus(SettingId field) = 0;

    // --- Drive and folder tree ---------------------------------------------------------------
    // Rebuild the whole tree from the children of `root` (the drives) and their children.
    virtual void showFolderTree(const FolderNode& root) = 0;
    // `node`'s children were replaced: show its new ones (their children included).
    virtual void showSubfolders(const FolderNode& node) = 0;
    virtual void showNodeImage(const FolderNode& node) = 0;
    // `node` is the tree's selected node now; the front end does not report that as the user's
    // change.
    virtual void showFolderSelected(const FolderNode& node) = 0;
    // The source folder caption beside the tree.
    virtual void showSourceFolder(const std::string& folder) = 0;

    // --- Search and file list ----------------------------------------------------------------
    // The search runs inside one call of the form; these mark its start and end (animation,
    // busy cursor) and let the window paint in between without taking input.
    virtual void searchStarted() = 0;
    virtual void searchProgressed() = 0;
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
    // What the user asked for cannot be done: a short sound.
    virtual void showRefusal() = 0;
    // Shows the drive that holds `path` in the drive list.
    virtual void setTargetDrive(const std::string& path) = 0;

    // --- Track picture -------------------------------------------------------------------------
    // Shows the track window beside the window, placed by placeBeside from where the window is
    // at that moment, each time it opens; an open one is raised where it is. When the user closes
    // it, the front end tells the form (Form::trackWindowClosed).
    virtual void showTrackWindow() = 0;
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
    // Work that the form began beside the window has ended (the rest of a long log read). Called
    // on that other thread, the only call that comes from there: the front end posts itself a
    // message and, on the window's thread, calls Form::workEnded().
    virtual void workEndedBeside() = 0;
};

} // namespace flugweg
