#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flugweg::platform {

enum class DriveKind {
    Removable,
    Fixed,
    Network,
    CdRom,
    RamDisk,
};

struct Drive {
    std::string name; // what the user calls it: "C:" on Windows, "/" or a mount point elsewhere
    std::string root; // its root folder with one separator at the end: "C:\", "/", "/media/usb/"
    DriveKind kind = DriveKind::Fixed;
};

// The drives a user would pick from, in order: Windows the letters A to Z whose kind is known;
// elsewhere "/" first, then the mounted removable media, network shares, CD/DVD and RAM disks
// of the mount table, without pseudo and system file systems.
std::vector<Drive> listDrives();

#ifndef _WIN32
// The drives described by a mount table in the format of /proc/self/mountinfo.
std::vector<Drive> drivesFromMountInfo(std::string_view mountInfo);
#endif

} // namespace flugweg::platform
