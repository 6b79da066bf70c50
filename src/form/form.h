#pragma once

#include "form/convert_command.h"
#include "form/file_list.h"
#include "form/folder_tree.h"
#include "form/form_dialogs.h"
#include "form/form_view.h"
#include "form/log_preview.h"
#include "form/setting_field.h"
#include "form/target_folder.h"
#include "form/track_map_save.h"
#include "form/track_preview.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flugweg {

// The main window's behaviour without its controls: its parts and what each event of the window
// does with them. A front end makes one, forwards every event of its controls to the call named
// here, with what the user typed, shows what the form asks of its FormView and lets the user
// answer its FormDialogs. Each call runs to its end, dialogs included, before it returns; only the
// rest of a long log is read beside the window, and workEnded() takes it.
class Form {
public:
    Form(FormView& view, FormDialogs& dialogs);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The window was made: commits both setting fields and shows the source folder caption and
    // the target folder chooser.
    void create();

    // Settings: the fields' edits (with their text), commits, keys and spin steps go to their
    // parts directly.
    SettingField& dmin() noexcept { return dmin_; }
    SettingField& dz() noexcept { return dz_; }
    const SettingField& dmin() const noexcept { return dmin_; }
    const SettingField& dz() const noexcept { return dz_; }
    SettingField& setting(SettingId id) noexcept { return id == SettingId::Dmin ? dmin_ : dz_; }

    // Source selection. The tree's events go to tree(); the user's selection in the file list to
    // files().selectionChanged() as it happens, and then once to fileSelectionChangedByUser().
    FolderTree& tree() noexcept { return tree_; }
    const FolderTree& tree() const noexcept { return tree_; }
    FileList& files() noexcept { return files_; }
    const FileList& files() const noexcept { return files_; }
    // "Refresh", and the window's first showing.
    void fillDriveTree();
    // "Suchen": the file list from the source folder and its subfolders, and the count found.
    void search(const std::string& mask);
    // Enter in the search mask field searches, as "Suchen" does; any other key goes on to the
    // field. Returns whether the field takes the key.
    bool searchMaskKeyPress(char16_t key, const std::string& mask);
    // The program was started with `paths` (logs and folders; see collectHandedInLogs): the logs
    // they stand for are listed and selected, the first previewed and shown in the track window.
    void start(const std::vector<std::string>& paths, const std::string& mask);
    // `paths` were dropped onto the file list: the logs they stand for are added to it (those
    // listed already stay where they are), become its selection and the first of it is
    // previewed. Whatever is no log nor folder is refused.
    void dropped(const std::vector<std::string>& paths, const std::string& mask);
    // "Alle": every entry selected; the preview stays as it is.
    void selectAll();
    // The user changed the file list's selection: the first selected entry is previewed.
    void fileSelectionChangedByUser();
    // The user clicked in the file list, or pressed a key there, and left its selection as it
    // was: the first selected entry is read again when the preview does not hold it, so that a
    // log that could not be read is tried again without picking another one first.
    void fileEntryPickedAgain();
    // A double-click in the file list: the track picture opens on the first selected entry.
    void openTrackPicture();
    // The user closed the track window: it is shown nothing more until it opens again.
    void trackWindowClosed() noexcept { track_.closed(); }
    // "Als KML speichern…" / "Als GPX speichern…" in the track window.
    void saveTrackMap(MapFormat format) { trackMapSave_.save(format); }

    // The target folder chooser: the user's opened rows go to targetFolder().rowOpened().
    TargetFolderChooser& targetFolder() noexcept { return target_; }
    const TargetFolderChooser& targetFolder() const noexcept { return target_; }

    // "Konvertieren".
    void convert() { command_.run(); }

    // Work begun beside the window has ended (the view's workEndedBeside): the preview takes the
    // rest of a long log, and the track picture follows.
    void workEnded();

    const LogPreview& preview() const noexcept { return preview_; }
    const ConvertCommand& command() const noexcept { return command_; }
    std::int32_t foundCount() const noexcept { return foundCount_; }

private:
    void showPreview(std::size_t position);
    // Lists and selects the logs `paths` stand for; false when they stand for none.
    bool takeHandedIn(const std::vector<std::string>& paths, const std::string& mask);

    FormView& view_;
    FormDialogs& dialogs_;
    bool settingWarningOpen_ = false; // shared by the setting fields
    FileList files_;
    LogPreview preview_;
    TrackPreview track_;
    SettingField dmin_;
    SettingField dz_;
    FolderTree tree_;
    TargetFolderChooser target_;
    TrackMapSave trackMapSave_;
    ConvertCommand command_;
    std::int32_t foundCount_ = 0;
};

} // namespace flugweg
