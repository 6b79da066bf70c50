#pragma once

namespace flugweg::win32 {

// Child window identifiers of the main window's controls (1 and 2 are left to IDOK and IDCANCEL,
// which dialog keys send).
enum ControlId : int {
    idSplitter = 100,
    idControlPanel,
    idSourceHeading,
    idTargetHeading,
    idRefreshButton,
    idSearchMaskLabel,
    idSearchMaskField,
    idSearchButton,
    idSelectAllButton,
    idTargetDriveBox,
    idFolderTree,
    idFileList,
    idConvertButton,
    idTargetFolderList,
    idDminLabel,
    idDminField,
    idDminSpin,
    idDzLabel,
    idDzField,
    idDzSpin,
    idSourceFolderCaption,
    idTargetFolderCaption,
    idPreviewList,
    idSearchAnimation,
};

} // namespace flugweg::win32
