#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

// Which of `drives` holds `path`, as a position in them: on Windows the drive of its letter;
// elsewhere the drive whose root is the longest leading part of the path (or the root itself
// without its separator). Nothing when none does.
std::optional<std::size_t> driveHolding(const std::vector<Drive>& drives, std::string_view path);

#ifndef _WIN32
// Whether the block device of a mount is removable: its "major:minor" number and its source.
using RemovableTest = std::function<bool(std::string_view deviceNumber, std::string_view source)>;

// The drives described by a mount table in the format of /proc/self/mountinfo, asking the
// system (/sys) which block devices are removable.
std::vector<Drive> drivesFromMountInfo(std::string_view mountInfo);
// The same with the removable test given, so that a mount table can be judged on its own.
std::vector<Drive> drivesFromMountInfo(std::string_view mountInfo, const RemovableTest& removable);

// The answer of the system for the test above: /sys marks the device (or the disk a partition
// is on) as removable, or the device hangs on a USB bus.
bool isRemovableBlockDevice(std::string_view deviceNumber, std::string_view source);
#endif

} // namespace flugweg::platform
