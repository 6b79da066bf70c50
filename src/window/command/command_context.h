#pragma once

#include <string>

class QListWidget;

namespace flugweg {

class Dialogs;
class DirectoryListBox;
class DriveComboBox;
class LogLinesModel;
struct OverlayTemplate;

// The parts of the window that the convert command reads and changes. The window lends one for
// each call; tests can build one from loose controls.
struct CommandContext {
    Dialogs& dialogs;
    QListWidget& fileList;                  // ListBox1: the logs found, as full paths
    LogLinesModel& preview;                 // ListBox2's rows, the lines a conversion reads
    DirectoryListBox& targetFolder;         // DirectoryListBox2
    DriveComboBox& targetDrive;             // DriveComboBox2
    OverlayTemplate& overlayTemplate;       // read once per run; its KindByte carries over
    std::string& templatePath;              // the placeholder until a template is loaded
    const std::string& templateStartFolder; // the source folder last chosen in the tree
    float dZ;
};

} // namespace flugweg
