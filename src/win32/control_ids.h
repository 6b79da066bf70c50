#pragma once

#include "form/main_window_layout.h"

namespace flugweg::win32 {

// Child window identifier of the main window's control of `role` (1 and 2 are left to IDOK and
// IDCANCEL, which dialog keys send).
constexpr int controlId(ControlRole role) {
    return 100 + static_cast<int>(role);
}

// The identifiers by name, for the handlers' and the tests' switches.
enum ControlId : int {
    idSplitter = controlId(ControlRole::splitter),
    idControlPanel = controlId(ControlRole::controlPanel),
    idSourceHeading = controlId(ControlRole::sourceHeading),
    idTargetHeading = controlId(ControlRole::targetHeading),
    idRefreshButton = controlId(ControlRole::refreshButton),
    idSearchMaskLabel = controlId(ControlRole::searchMaskLabel),
    idSearchMaskField = controlId(ControlRole::searchMaskField),
    idSearchButton = controlId(ControlRole::searchButton),
    idSelectAllButton = controlId(ControlRole::selectAllButton),
    idTargetDriveBox = controlId(ControlRole::targetDriveBox),
    idFolderTree = controlId(ControlRole::folderTree),
    idFileList = controlId(ControlRole::fileList),
    idConvertButton = controlId(ControlRole::convertButton),
    idTargetFolderList = controlId(ControlRole::targetFolderList),
    idDminLabel = controlId(ControlRole::dminLabel),
    idDminField = controlId(ControlRole::dminField),
    idDminSpin = controlId(ControlRole::dminSpin),
    idDzLabel = controlId(ControlRole::dzLabel),
    idDzField = controlId(ControlRole::dzField),
    idDzSpin = controlId(ControlRole::dzSpin),
    idSourceFolderCaption = controlId(ControlRole::sourceFolderCaption),
    idTargetFolderCaption = controlId(ControlRole::targetFolderCaption),
    idPreviewList = controlId(ControlRole::previewList),
    idSearchAnimation = controlId(ControlRole::searchAnimation),
};

} // namespace flugweg::win32
