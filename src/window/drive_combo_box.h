#pragma once

#include "platform/drives.h"

#include <QComboBox>
#include <string_view>
#include <vector>

namespace flugweg {

// The drives of the machine, each with the image of its kind. Choosing one changes nothing
// else in the window.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    const std::vector<platform::Drive>& drives() const { return drives_; }

    // Selects the drive that holds `path` (platform::driveHolding). False when none does.
    bool setDrive(std::string_view path);

private:
    std::vector<platform::Drive> drives_;
};

} // namespace flugweg
