/*
 * Feeds drivesFromMountInfo a hand-written mount table and compares the names, roots, kinds and
 * order of the drives it returns. The test supplies both the table and the answer about removable
 * devices, so this part does not depend on the machine it runs on. listDrives is then run on the
 * real machine, where only general rules can be checked. driveHolding is tested last, on a short
 * list of drives, to see which one a path belongs to.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

// The mount table of Linux; Windows drive letters are tested in tests/win32_platform.
#ifndef _WIN32
namespace flugweg::platform {
namespace {

// A desktop machine's mount table with one of everything: what a user calls a drive and the
// many mounts nobody does.
constexpr std::string_view mountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=12332880k,mode=755\n"
    "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "27 24 0:25 / /dev/pts rw,relatime - devpts devpts rw,mode=600\n"
    "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "34 28 0:31 / /run rw,nosuid - tmpfs tmpfs rw,mode=755\n"
    "35 34 0:32 / /run/user/1000 rw,nosuid - tmpfs tmpfs rw,mode=700\n"
    "36 35 0:33 / /run/user/1000/gvfs rw,nosuid - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "37 28 0:34 / /tmp rw,nosuid - tmpfs tmpfs rw\n"
    "38 28 7:1 / /snap/core/123 ro,nodev - squashfs /dev/loop1 ro\n"
    "39 28 8:2 / /boot rw - ext4 /dev/sda2 rw\n"
    "40 39 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
    "41 28 8:17 / /media/pilot/USB\\040STICK rw,nosuid shared:1 - vfat /dev/sdb1 rw\n"
    "42 28 8:33 / /mnt/data rw master:2 - ext4 /dev/sdc1 rw\n"
    "43 28 0:40 / /srv/club rw - nfs4 server:/export/club rw\n"
    "44 28 0:41 / /mnt/my\\040share rw - cifs //nas/share rw\n"
    "45 28 0:42 / /home/pilot/remote rw - fuse.sshfs pilot@host:/flights rw\n"
    "46 28 11:0 / /media/cdrom0 ro - iso9660 /dev/sr0 ro\n"
    "47 28 0:43 / /mnt/ram rw - tmpfs tmpfs rw,size=64m\n"
    "48 28 0:44 / /mnt/sandbox/tools/v1/python ro,nosuid - tmpfs tools ro,size=4k\n"
    "49 28 0:45 / /mnt/ro-ram ro - tmpfs tmpfs ro\n"
    "50 28 0:46 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw\n"
    "51 28 8:33 /photos /mnt/photos rw - ext4 /dev/sdc1 rw\n"
    "52 28 8:49 / /mnt/covered rw - ext4 /dev/sdd1 rw\n"
    "53 52 0:47 / /mnt/covered ro - tmpfs tmpfs ro\n"
    "54 28 7:2 / /mnt/image rw - squashfs /dev/loop2 ro\n"
    "55 28 0:48 / /mnt/c rw,noatime - 9p drvfs rw,dirsync,aname=drvfs;path=C:\\134\n"
    "garbage line without the separator\n";

// Passed to drivesFromMountInfo to say which devices are removable. Only 8:17 is, so the USB stick
// comes out as Removable while /mnt/data, also on an sd device, stays Fixed. The second argument
// is not needed for that.
bool onlySdb(std::string_view deviceNumber, std::string_view) {
    return deviceNumber == "8:17";
}

TEST(DrivesTest, PicksTheMountsAUserCallsDrives) {
    // The doubled backslash in the literal leaves \040 in the table, the octal escape for a space,
    // so "USB\040STICK" must come back as "USB STICK".
    const std::vector<Drive> drives = drivesFromMountInfo(mountInfo, onlySdb);
    struct Expected {
        const char* name;
        DriveKind kind;
    };
    // The order is by kind and then by name, not that of the table: /srv/club stands before
    // /mnt/my share there but after it here. Absent are /mnt/photos, which shows only the
    // subfolder /photos of a device already listed, and /mnt/covered, where a read-only tmpfs lies
    // over the disk. A writable tmpfs such as /mnt/ram counts as a drive, a read-only one such as
    // /mnt/ro-ram does not.
    const std::vector<Expected> expected{
        {"/", DriveKind::Fixed},
        {"/mnt/data", DriveKind::Fixed},
        {"/media/pilot/USB STICK", DriveKind::Removable},
        {"/home/pilot/remote", DriveKind::Network},
        {"/mnt/c", DriveKind::Network},
        {"/mnt/my share", DriveKind::Network},
        {"/srv/club", DriveKind::Network},
        {"/media/cdrom0", DriveKind::CdRom},
        {"/mnt/ram", DriveKind::RamDisk},
    };
    // Must stop the test on a difference, because the loop below indexes both lists. The lambda
    // runs only on failure and shows which names were found.
    ASSERT_EQ(drives.size(), expected.size()) << [&] {
        std::string listed;
        for (const Drive& d : drives) {
            listed += d.name + "\n";
        }
        return listed;
    }();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(drives[i].name, expected[i].name);
        // A root is the name with a separator added, "/mnt/data" giving "/mnt/data/", but "/"
        // already ends in one and must not become "//".
        EXPECT_EQ(drives[i].root, drives[i].name == "/" ? "/" : drives[i].name + "/");
        EXPECT_EQ(drives[i].kind, expected[i].kind);
    }
}

TEST(DrivesTest, RootIsThereEvenWithoutAMountTable) {
    const std::vector<Drive> drives = drivesFromMountInfo("", onlySdb);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].kind, DriveKind::Fixed);
}

TEST(DrivesTest, ThisMachineListsRootFirstAndNoSystemPlaces) {
    const std::vector<Drive> drives = listDrives();
    // Stops here on an empty list, since the next line reads the first element.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].name, "/");
    for (const Drive& drive : drives) {
        for (const char* place : {"/proc", "/sys", "/dev", "/run/user", "/snap", "/boot"}) {
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // name begins with that place; otherwise it is npos.
            EXPECT_NE(drive.name.rfind(place, 0), 0u) << drive.name;
        }
        // The closing separator is what keeps "/media/usbx/" from matching the root "/media/usb/"
        // in the next test.
        EXPECT_EQ(drive.root.back(), '/');
    }
}

TEST(DrivesTest, TheDriveHoldingAPathHasTheLongestRootBeforeIt) {
    const std::vector<Drive> drives = {{"/", "/", DriveKind::Fixed},
                                       {"/media/usb", "/media/usb/", DriveKind::Removable},
                                       {"/media/usb/inner", "/media/usb/inner/", DriveKind::Fixed}};
    // The second value is an index into drives. "/media/usb/inner/a/" begins with all three roots,
    // which are 1, 11 and 17 characters long, so the longest, at index 2, must win. A relative
    // path begins with none of them and has no drive.
    const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
        {"/home/pilot/", 0},         {"/media/usb/flights/", 1},
        {"/media/usb", 1}, // the root named without its separator
        {"/media/usbx/", 0},         {"/media/usb/inner/a/", 2},
        {"relative/", std::nullopt},
    };
    for (const auto& [path, drive] : cases) {
        EXPECT_EQ(driveHolding(drives, path), drive) << path;
    }
    // Without any drives even "/" has no answer, and the call must cope with the empty list.
    EXPECT_EQ(driveHolding({}, "/"), std::nullopt);
}

} // namespace
} // namespace flugweg::platform
#endif
