#pragma once

#include "form/main_window_layout.h"
#include "window/directory_list_box.h"
#include "window/drive_combo_box.h"
#include "window/settings/setting_edit.h"
#include "window/settings/spin_button.h"
#include "window/source/file_list_box.h"
#include "window/source/search_animation.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace flugweg {

// The main window's controls, one for each row of the layout's table; the window owns them.
struct MainWindowControls {
    QFrame* splitter = nullptr;
    QFrame* controlPanel = nullptr;
    QLabel* sourceHeading = nullptr;
    QLabel* targetHeading = nullptr;
    QToolButton* refreshButton = nullptr;
    QLabel* searchMaskLabel = nullptr;
    QLineEdit* searchMaskField = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* selectAllButton = nullptr;
    DriveComboBox* targetDriveBox = nullptr;
    QTreeWidget* folderTree = nullptr;
    FileListBox* fileList = nullptr;
    QToolButton* convertButton = nullptr;
    DirectoryListBox* targetFolderList = nullptr;
    QLabel* dminLabel = nullptr;
    SettingEdit* dminField = nullptr;
    SpinButton* dminSpin = nullptr;
    QLabel* dzLabel = nullptr;
    SettingEdit* dzField = nullptr;
    SpinButton* dzSpin = nullptr;
    QLabel* sourceFolderCaption = nullptr;
    QLabel* targetFolderCaption = nullptr;
    QListView* previewList = nullptr;
    SearchAnimation* searchAnimation = nullptr;

    // The control of `role`, as its row's kind made it.
    QWidget* operator[](ControlRole role) const;
};

// Makes the window's controls from the layout's table: each in its place with its caption, font
// and tab stop, the splitter and the control panel filling the window side by side. The window
// gets the table's caption and client size.
void buildMainWindow(QWidget& window, MainWindowControls& controls);

// The font of the layout's `font`: a small sans serif, as near the Windows dialog font as the
// system has.
QFont layoutFont(ControlFont font);

} // namespace flugweg
