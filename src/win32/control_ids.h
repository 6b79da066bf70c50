#pragma once

namespace flugweg::win32 {

// Child window identifiers of the main window's controls (1 and 2 are left to IDOK and IDCANCEL,
// which dialog keys send).
enum ControlId : int {
    idSplitter1 = 100,
    idPanel2,
    idLabel3,
    idLabel4,
    idSpeedButton2,
    idLabel1,
    idEdit1,
    idButton1,
    idButton2,
    idDriveComboBox2,
    idTreeView1,
    idListBox1,
    idSpeedButton3,
    idDirectoryListBox2,
    idLabel2,
    idEditDmin,
    idSpinButton1,
    idLabel6,
    idEditdZ,
    idSpinButton2,
    idPanel1,
    idPanel3,
    idListBox2,
    idAnimate1,
};

} // namespace flugweg::win32
