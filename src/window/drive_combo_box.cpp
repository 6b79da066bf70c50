#include "window/drive_combo_box.h"

#include "form/folder_tree.h"
#include "window/dialogs.h"
#include "window/glyphs.h"

#include <QPixmap>
#include <cctype>

namespace flugweg {
namespace {

bool holds(const platform::Drive& drive, std::string_view path) {
#ifdef _WIN32
    return !path.empty() && !drive.name.empty() &&
           std::toupper(static_cast<unsigned char>(path.front())) ==
               std::toupper(static_cast<unsigned char>(drive.name.front()));
#else
    // The root ends with its separator; the path may name the root itself without it.
    const std::string_view root = drive.root;
    if (root.empty()) {
        return false;
    }
    return path.substr(0, root.size()) == root || path == root.substr(0, root.size() - 1);
#endif
}

} // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent), drives_(platform::listDrives()) {
    const auto images = imageList1Images();
    setIconSize(QSize(16, 16));
    for (const platform::Drive& drive : drives_) {
        addItem(QIcon(QPixmap::fromImage(images[static_cast<std::size_t>(driveImage(drive.kind))])),
                fromPlatformPath(drive.name));
    }
}

bool DriveComboBox::setDrive(std::string_view path) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (holds(drives_[i], path) && (best < 0 || drives_[i].root.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = drives_[i].root.size();
        }
    }
    if (best < 0) {
        return false;
    }
    setCurrentIndex(best);
    return true;
}

} // namespace flugweg
