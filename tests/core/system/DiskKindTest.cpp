#include "core/system/DiskKind.h"

#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

namespace nookly {

namespace {

// A small sysfs: the links of /sys/dev/block to the devices' own folders, as the
// kernel lays them out for SATA, NVMe, virtio and Xen disks, partitions and
// device-mapper volumes stacked on them.
class FakeSys {
public:
    FakeSys() { tree_.dir("dev/block"); }

    // A block device at `where` (under devices/) with its number and, when not
    // empty, the first line of queue/rotational.
    void device(const QString& where, const char* number, const char* rotational)
    {
        tree_.dir("devices/" + where);
        QFile::link(tree_.path("devices/" + where), tree_.path(QString("dev/block/") + number));
        if (*rotational)
            write("devices/" + where + "/queue/rotational", rotational);
    }
    void partition(const QString& where, const char* number)
    {
        device(where, number, "");
        write("devices/" + where + "/partition", "1\n");
    }
    // `lower` (under devices/) is one of the disks below the volume at `where`.
    void below(const QString& where, const QString& lower)
    {
        tree_.dir("devices/" + where + "/slaves");
        QFile::link(tree_.path("devices/" + lower),
                    tree_.path("devices/" + where + "/slaves/" + lower.section('/', -1)));
    }
    std::string root() const { return tree_.root().toStdString(); }

private:
    void write(const QString& relative, const char* text)
    {
        tree_.dir(relative.section('/', 0, -2));
        QFile f(tree_.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    TempTree tree_;
};

} // namespace

TEST(DiskKind, ReadsTheDiskBelowPartitionsVolumesAndVirtualDevices)
{
    FakeSys sys;
    sys.device("pci0000:00/ata1/block/sda", "8:0", "1\n");
    sys.partition("pci0000:00/ata1/block/sda/sda1", "8:1");
    sys.device("pci0000:00/nvme0/block/nvme0n1", "259:0", "0\n");
    sys.partition("pci0000:00/nvme0/block/nvme0n1/nvme0n1p2", "259:2");
    sys.device("pci0000:00/0000:00:02.0/virtio1/block/vda", "254:0", "1\n");
    sys.device("vbd-51712/block/xvda", "202:0", "1\n");
    sys.device("virtual/block/loop0", "7:0", "0\n");
    sys.device("pci0000:00/ata2/block/sdb", "8:16", "");      // no queue flag
    sys.device("pci0000:00/ata3/block/sdc", "8:32", "none\n"); // a flag that is no number
    // Device-mapper states its own flag from its disks at set-up time; the disks say it now.
    sys.device("virtual/block/dm-0", "253:0", "1\n");
    sys.below("virtual/block/dm-0", "pci0000:00/nvme0/block/nvme0n1/nvme0n1p2");
    sys.device("virtual/block/dm-1", "253:1", "0\n");
    sys.below("virtual/block/dm-1", "pci0000:00/nvme0/block/nvme0n1/nvme0n1p2");
    sys.below("virtual/block/dm-1", "pci0000:00/ata1/block/sda/sda1");
    sys.device("virtual/block/md0", "9:0", "1\n");
    sys.below("virtual/block/md0", "pci0000:00/0000:00:02.0/virtio1/block/vda");
    sys.device("virtual/block/dm-2", "253:2", "0\n"); // LVM on LUKS on NVMe
    sys.below("virtual/block/dm-2", "virtual/block/dm-0");
    sys.device("virtual/block/dm-3", "253:3", "0\n");
    sys.below("virtual/block/dm-3", "virtual/block/dm-3"); // a loop ends, at its own flag

    struct Case {
        unsigned major, minor;
        DiskKind kind;
    };
    const Case cases[] = {
        {8, 0, DiskKind::rotational},     {8, 1, DiskKind::rotational},  {259, 0, DiskKind::solid},
        {259, 2, DiskKind::solid},        {254, 0, DiskKind::unknown},   {202, 0, DiskKind::unknown},
        {7, 0, DiskKind::solid},          {8, 16, DiskKind::unknown},    {8, 32, DiskKind::unknown},
        {253, 0, DiskKind::solid},        {253, 1, DiskKind::rotational}, {9, 0, DiskKind::unknown},
        {253, 2, DiskKind::solid},        {253, 3, DiskKind::solid},   {8, 48, DiskKind::unknown},
        {0, 42, DiskKind::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diskKindOf(::makedev(c.major, c.minor), sys.root()), c.kind) << c.major << ':' << c.minor;
    EXPECT_EQ(diskKindOf(::makedev(8, 0), sys.root() + "/missing"), DiskKind::unknown);
}

} // namespace nookly
