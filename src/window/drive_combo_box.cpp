/*
 * Reads the machine's drives once, when the box is made, and adds its rows in the order of
 * drives_, so that an index into one serves for the other.
 */
#include "window/drive_combo_box.h"

#include "form/folder_tree.h"
#include "window/dialogs.h"
#include "window/glyphs.h"

#include <QPixmap>

namespace flugweg {
DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent), drives_(platform::listDrives()) {
    const auto images = folderImageSet();
    setIconSize(QSize(16, 16));
    for (const platform::Drive& drive : drives_) {
        addItem(QIcon(QPixmap::fromImage(images[static_cast<std::size_t>(driveImage(drive.kind))])),
                fromPlatformPath(drive.name));
    }
}

bool DriveComboBox::setDrive(std::string_view path) {
    const std::optional<std::size_t> drive = platform::driveHolding(drives_, path);
    // An unknown path leaves the row chosen before.
    if (!drive) {
        return false;
    }
    setCurrentIndex(static_cast<int>(*drive));
    return true;
}

} // namespace flugweg
