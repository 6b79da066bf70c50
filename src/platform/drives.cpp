#include "platform/drives.h"

#include "platform/directory.h"
#include "platform/file_io.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cctype>

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <unistd.h>
#endif

namespace flugweg::platform {

#ifdef _WIN32

std::vector<Drive> listDrives() {
    std::vector<Drive> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root{letter, ':', '\\'};
        DriveKind kind;
        switch (GetDriveTypeW(toWide(root).c_str())) {
        case DRIVE_REMOVABLE:
            kind = DriveKind::Removable;
            break;
        case DRIVE_FIXED:
            kind = DriveKind::Fixed;
            break;
        case DRIVE_REMOTE:
            kind = DriveKind::Network;
            break;
        case DRIVE_CDROM:
            kind = DriveKind::CdRom;
            break;
        case DRIVE_RAMDISK:
            kind = DriveKind::RamDisk;
            break;
        default:
            continue; // no such drive, or one of unknown kind
        }
        drives.push_back({std::string{letter, ':'}, root, kind});
    }
    return drives;
}

#else

// Which mounts count as drives. "/" is always the first, a fixed drive. Of the rest only:
// - network shares (NFS, SMB/CIFS, SSHFS, 9p and WSL's drvfs, ...) mounted anywhere outside the
//   system's own folders;
// - CD/DVD file systems (iso9660, udf), likewise;
// - block devices mounted where users mount media (/media, /run/media, /mnt): removable when
//   /sys says so or the device is on USB, fixed otherwise;
// - tmpfs/ramfs mounted writable at such a place, at most two levels deep (/mnt/ram,
//   /media/user/ram): a RAM disk. Deeper or read-only ones are some service's private mounts.
// Pseudo file systems (proc, sysfs, cgroup, devpts, ...) match none of these; mounts under
// /proc, /sys, /dev, /run, /boot, /snap, ... and bind mounts of a subfolder are left out, and
// so are squashfs images (snaps). When a mount point appears twice, the later mount is the one
// seen there.
namespace {

struct MountLine {
    std::string_view deviceNumber;
    std::string_view root;
    std::string mountPoint;
    std::string_view options;
    std::string_view type;
    std::string_view source;
};

// Mount points escape blanks, tabs, line ends and backslashes as "\ooo".
std::string unescapeOctal(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const std::string_view digits = text.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                result += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                            (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') {
            ++i;
        }
        if (i > start) {
            fields.push_back(line.substr(start, i - start));
        }
    }
    return fields;
}

bool parseMountLine(std::string_view line, MountLine& out) {
    const std::vector<std::string_view> fields = splitFields(line);
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
    if (dash == fields.end() || dash - fields.begin() < 6 || fields.end() - dash < 3) {
        return false;
    }
    out.deviceNumber = fields[2];
    out.root = fields[3];
    out.mountPoint = unescapeOctal(fields[4]);
    out.options = fields[5];
    out.type = dash[1];
    out.source = dash[2];
    return true;
}

bool isUnder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

bool isSystemPlace(std::string_view mountPoint) {
    if (isUnder(mountPoint, "/run/media")) {
        return false;
    }
    static constexpr std::array<std::string_view, 12> places{
        "/proc", "/sys", "/dev", "/run", "/boot",    "/efi",
        "/snap", "/usr", "/etc", "/tmp", "/var/lib", "/var/snap"};
    return std::any_of(places.begin(), places.end(), [&](std::string_view place) {
        return mountPoint == place || isUnder(mountPoint, place);
    });
}

// Where users and desktop automounters put media, and how many levels below that the mount is.
int userPlaceDepth(std::string_view mountPoint) {
    for (const std::string_view place : {"/run/media", "/media", "/mnt"}) {
        if (isUnder(mountPoint, place)) {
            const std::string_view rest = mountPoint.substr(place.size() + 1);
            return 1 + static_cast<int>(std::count(rest.begin(), rest.end(), '/'));
        }
    }
    return 0;
}

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool isReadOnly(std::string_view options) {
    return options == "ro" || options.substr(0, 3) == "ro,";
}

bool classify(const MountLine& mount, const RemovableTest& removable, DriveKind& kind) {
    if (mount.root != "/" || isSystemPlace(mount.mountPoint)) {
        return false;
    }
    if (isOneOf(mount.type,
                {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "9p", "drvfs",
                 "sshfs", "fuse.sshfs", "fuse.rclone", "davfs", "fuse.glusterfs"})) {
        kind = DriveKind::Network;
        return true;
    }
    if (isOneOf(mount.type, {"iso9660", "udf"})) {
        kind = DriveKind::CdRom;
        return true;
    }
    const int depth = userPlaceDepth(mount.mountPoint);
    if (depth == 0) {
        return false;
    }
    if (isOneOf(mount.type, {"tmpfs", "ramfs"})) {
        kind = DriveKind::RamDisk;
        return depth <= 2 && !isReadOnly(mount.options);
    }
    const bool blockDevice =
        mount.source.substr(0, 5) == "/dev/" ||
        (!mount.deviceNumber.empty() && mount.deviceNumber.substr(0, 2) != "0:");
    if (!blockDevice || mount.type == "squashfs") {
        return false;
    }
    kind = removable(mount.deviceNumber, mount.source) ? DriveKind::Removable : DriveKind::Fixed;
    return true;
}

int kindRank(DriveKind kind) {
    switch (kind) {
    case DriveKind::Fixed:
        return 0;
    case DriveKind::Removable:
        return 1;
    case DriveKind::Network:
        return 2;
    case DriveKind::CdRom:
        return 3;
    case DriveKind::RamDisk:
        return 4;
    }
    return 5;
}

bool readsOne(const std::string& path) {
    const Result<std::string> text = readWholeFile(path);
    return text && !text->empty() && (*text)[0] == '1';
}

} // namespace

bool isRemovableBlockDevice(std::string_view deviceNumber, std::string_view source) {
    std::string device;
    if (!deviceNumber.empty() && deviceNumber.substr(0, 2) != "0:") {
        device = "/sys/dev/block/" + std::string(deviceNumber);
    } else if (source.substr(0, 5) == "/dev/") {
        // A FUSE mount of a block device (ntfs-3g) has no device number of its own.
        char resolved[PATH_MAX];
        if (realpath(std::string(source).c_str(), resolved) == nullptr) {
            return false;
        }
        device = "/sys/class/block/" + std::string(fileNameOf(resolved));
    } else {
        return false;
    }
    // A partition has no "removable" of its own; its disk is the folder above it.
    if (readsOne(device + "/removable") || readsOne(device + "/../removable")) {
        return true;
    }
    char resolved[PATH_MAX];
    return realpath(device.c_str(), resolved) != nullptr &&
           std::string_view(resolved).find("/usb") != std::string_view::npos;
}

std::vector<Drive> drivesFromMountInfo(std::string_view mountInfo, const RemovableTest& removable) {
    std::vector<Drive> found;
    std::size_t start = 0;
    while (start < mountInfo.size()) {
        std::size_t end = mountInfo.find('\n', start);
        if (end == std::string_view::npos) {
            end = mountInfo.size();
        }
        MountLine mount;
        DriveKind kind;
        if (parseMountLine(mountInfo.substr(start, end - start), mount) &&
            mount.mountPoint != "/") {
            std::erase_if(found, [&](const Drive& d) { return d.name == mount.mountPoint; });
            if (classify(mount, removable, kind)) {
                found.push_back({mount.mountPoint, mount.mountPoint + '/', kind});
            }
        }
        start = end + 1;
    }
    std::stable_sort(found.begin(), found.end(), [](const Drive& a, const Drive& b) {
        if (a.kind != b.kind) {
            return kindRank(a.kind) < kindRank(b.kind);
        }
        return nameOrderLess(a.name, b.name);
    });
    std::vector<Drive> drives{{"/", "/", DriveKind::Fixed}};
    drives.insert(drives.end(), found.begin(), found.end());
    return drives;
}

std::vector<Drive> drivesFromMountInfo(std::string_view mountInfo) {
    return drivesFromMountInfo(mountInfo, isRemovableBlockDevice);
}

std::vector<Drive> listDrives() {
    const Result<std::string> mountInfo = readWholeFile("/proc/self/mountinfo");
    if (!mountInfo) {
        return {{"/", "/", DriveKind::Fixed}};
    }
    return drivesFromMountInfo(*mountInfo);
}

#endif

std::optional<std::size_t> driveHolding(const std::vector<Drive>& drives, std::string_view path) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const Drive& drive = drives[i];
#ifdef _WIN32
        if (!path.empty() && !drive.name.empty() &&
            std::toupper(static_cast<unsigned char>(path.front())) ==
                std::toupper(static_cast<unsigned char>(drive.name.front()))) {
            return i;
        }
#else
        const std::string_view root = drive.root;
        const bool holds = !root.empty() && (path.substr(0, root.size()) == root ||
                                             path == root.substr(0, root.size() - 1));
        if (holds && (!best || root.size() > drives[*best].root.size())) {
            best = i;
        }
#endif
    }
    return best;
}

} // namespace flugweg::platform
