/*
 * Tests that simulator device folders are named from each device's property list. A temporary tree
 * holds one account's Devices folder with XML, binary, array-topped, nameless, Unicode and
 * list-less devices. simNames reads it into a map, and classify checks that map before its other
 * rules. Further tests check which paths simID accepts under each profile, that plistTexts keeps
 * only the top dictionary's strings and survives damaged binary input, and that describe keeps the
 * names it read on its first call in the process.
 */
#include "core/classify/Classify.h"
#include "core/classify/Plist.h"
#include "core/classify/SimDevices.h"
#include "core/ProfileScope.h"
#include "support/TempTree.h"
#include "core/Unprivileged.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// Device folder names; all are upper case, which simID requires of a device folder.
const char* const kWrightle = "A1B2C3D4-0000-4000-8000-00000000000A";
const char* const kBinary = "A1B2C3D4-0000-4000-8000-00000000000B";
const char* const kArray = "A1B2C3D4-0000-4000-8000-00000000000C";
const char* const kNoName = "A1B2C3D4-0000-4000-8000-00000000000D";
const char* const kUnicode = "A1B2C3D4-0000-4000-8000-00000000000E";
const char* const kMissing = "A1B2C3D4-0000-4000-8000-00000000000F";

// Binary property lists as the platform writes them.
// {name: "iPhone 16 Pro", runtime: "...SimRuntime.watchOS-11-0", state: 3, isDeleted: false}
const char* const kBinaryDevice =
    "YnBsaXN0MDDUAQIDBAUGBwhZaXNEZWxldGVkVG5hbWVXcnVudGltZVVzdGF0ZQhdaVBob25lIDE2IFByb18QL2NvbS5hcHBsZS5Db3JlU2lt"
    "dWxhdG9yLlNpbVJ1bnRpbWUud2F0Y2hPUy0xMS0wEAMIERsgKC4vPW8AAAAAAAABAQAAAAAAAAAJAAAAAAAAAAAAAAAAAAAAcQ==";
// {runtime: 7, UDID: "x"}
const char* const kBinaryNoName =
    "YnBsaXN0MDDSAQIDBFRVRElEV3J1bnRpbWVReBAHCA0SGhwAAAAAAAABAQAAAAAAAAAFAAAAAAAAAAAAAAAAAAAAHg==";
// {name: "Téléphone ✓", runtime: "...SimRuntime.iOS-17-5"}
const char* const kBinaryUnicode =
    "YnBsaXN0MDDSAQIDBFRuYW1lV3J1bnRpbWVrAFQA6QBsAOkAcABoAG8AbgBlACAnE18QK2NvbS5hcHBsZS5Db3JlU2ltdWxhdG9yLlNpbVJ1"
    "bnRpbWUuaU9TLTE3LTUIDRIaMQAAAAAAAAEBAAAAAAAAAAUAAAAAAAAAAAAAAAAAAABf";
// ["a", "b"]
const char* const kBinaryArray = "YnBsaXN0MDCiAQJRYVFiCAsNAAAAAAAAAQEAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAA8=";

// Wraps a body in the XML property list header and root element, so each case writes only its top
// value.
QByteArray xmlPlist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// A failed ASSERT_TRUE in this void helper returns only from the helper; the calling test goes on.
void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// An accounts folder inside a temporary tree, the user "me" with a few devices.
struct Devices {
    TempTree tree;
    // Members are initialised in declaration order, so tree exists before accounts and folder call
    // tree.dir on it.
    QString accounts = tree.dir("Users");
    QString folder = tree.dir("Users/me/Library/Developer/CoreSimulator/Devices");

    Devices()
    {
        device(kWrightle, xmlPlist("<dict><key>UDID</key><string>x</string><key>name</key>"
                                   "<string>Wrightle Share Sheet</string><key>state</key><integer>1</integer>"
                                   "<key>runtime</key><string>com.apple.CoreSimulator.SimRuntime.iOS-18-2</string>"
                                   "</dict>"));
        device(kBinary, QByteArray::fromBase64(kBinaryDevice));
        device(kArray, xmlPlist("<array><string>name</string></array>"));
        device(kNoName, QByteArray::fromBase64(kBinaryNoName));
        device(kUnicode, QByteArray::fromBase64(kBinaryUnicode));
        // kMissing gets a folder but no device.plist, and device_set.plist lies beside the devices
        // as a plain file, so the reader must skip both.
        tree.dir(QStringLiteral("Users/me/Library/Developer/CoreSimulator/Devices/") + kMissing);
        tree.file("Users/me/Library/Developer/CoreSimulator/Devices/device_set.plist");
    }

    void device(const char* id, const QByteArray& plist)
    {
        const QString dir = tree.dir(QStringLiteral("Users/me/Library/Developer/CoreSimulator/Devices/") + id);
        write(dir + "/device.plist", plist);
    }

    // Points accounts at the temporary Users folder, so paths below it count as account homes in
    // this profile.
    Platform profile() const
    {
        Platform p = Platform::macProfile(accounts + "/me");
        p.accounts = accounts;
        return p;
    }

    // Builds a device folder path for any account, whether or not it exists on disk, e.g.
    // path("bob", id) for an account with no files.
    QString path(const QString& account, const char* id) const
    {
        return accounts + u'/' + account + "/Library/Developer/CoreSimulator/Devices/" + id;
    }
};

} // namespace

TEST(SimDevices, NamesComeFromEachDevicesPropertyList)
{
    Devices d;
    ProfileScope scope(d.profile());
    const SimNames names = simNames();
    EXPECT_EQ(names.size(), 3 + 1); // the array and the folder without a list are left out
    EXPECT_EQ(names.value(kWrightle), (SimDevice{"Wrightle Share Sheet", "iOS 18.2"}));
    EXPECT_EQ(names.value(kBinary), (SimDevice{"iPhone 16 Pro", "watchOS.11.0"}));
    // A list with no name key is still kept, under the default name "Test phone" with an empty
    // runtime.
    EXPECT_EQ(names.value(kNoName), (SimDevice{"Test phone", ""}));
    // Non-ASCII text in a binary list must come through unchanged.
    EXPECT_EQ(names.value(kUnicode), (SimDevice{QString::fromUtf8("Téléphone ✓"), "iOS 17.5"}));
    EXPECT_FALSE(names.contains(kArray));
    EXPECT_FALSE(names.contains(kMissing));
}

TEST(SimDevices, DeviceFolderIsNamedBeforeTheTable)
{
    Devices d;
    ProfileScope scope(d.profile());
    const SimNames names = simNames();

    // The folder's ID is looked up in the names map before any rule; this name starts with
    // "Wrightle", which gives review advice and its own what text.
    const Classification wrightle = classify(d.path("me", kWrightle), names);
    EXPECT_EQ(wrightle.kind, Kind::sims);
    EXPECT_EQ(wrightle.name, QString::fromUtf8("Wrightle Share Sheet · iOS 18.2"));
    EXPECT_EQ(wrightle.advice, Advice::review);
    EXPECT_EQ(wrightle.what, "A pretend iPhone made to test one Wrightle feature.");
    EXPECT_EQ(wrightle.ifRemoved, "Test data on it is deleted. Xcode can make a fresh one in seconds.");

    // A mapped device whose name lacks that prefix gets keep advice and the general what text, but
    // the same ifRemoved text.
    const Classification phone = classify(d.path("me", kBinary), names);
    EXPECT_EQ(phone.name, QString::fromUtf8("iPhone 16 Pro · watchOS.11.0"));
    EXPECT_EQ(phone.advice, Advice::keep);
    EXPECT_EQ(phone.what, "A pretend iPhone Xcode uses for testing apps.");
    EXPECT_EQ(phone.ifRemoved, wrightle.ifRemoved);

    // A list that is an array, and another account's device: not in the map.
    for (const QString& p : {d.path("me", kArray), d.path("bob", "0000AAAA-0000-4000-8000-000000000000")}) {
        // Neither path has an entry in the map, yet both are still sims with the default name and
        // keep advice.
        const Classification c = classify(p, names);
        EXPECT_EQ(c.kind, Kind::sims) << p.toStdString();
        EXPECT_EQ(c.name, "Test phone") << p.toStdString();
        EXPECT_EQ(c.advice, Advice::keep) << p.toStdString();
    }
    // A mapped device with the default name reads the same as an unmapped one.
    EXPECT_EQ(classify(d.path("me", kNoName), names).name, "Test phone");

    // "Wrightle" must begin the name, in this letter case.
    SimNames other{{kBinary, {"wrightle lower", ""}}};
    EXPECT_EQ(classify(d.path("me", kBinary), other).advice, Advice::keep);
}

TEST(SimDevices, OnlyUpperCaseIdsDirectlyInDevicesAreDevices)
{
    Devices d;
    ProfileScope scope(d.profile());
    // The ID is the last component when it sits directly below an account's Devices folder; the
    // account need not exist on disk.
    EXPECT_EQ(simID(d.path("me", kWrightle)), QString(kWrightle));
    EXPECT_EQ(simID(d.path("bob", kWrightle)), QString(kWrightle));

    const QString lower = d.path("me", "a1b2c3d4-0000-4000-8000-00000000000a");
    // A lower-case ID is no device, so classify uses another rule, naming it "Test phones" with
    // review advice.
    EXPECT_FALSE(simID(lower));
    const Classification c = classify(lower, simNames());
    EXPECT_EQ(c.name, "Test phones");
    EXPECT_EQ(c.advice, Advice::review);

    // Paths below a device, short IDs and folders outside the accounts folder all give no ID.
    EXPECT_FALSE(simID(d.path("me", kWrightle) + "/data"));
    EXPECT_FALSE(simID(d.path("me", "A1B2C3D4")));
    EXPECT_FALSE(simID("/Volumes/x/Library/Developer/CoreSimulator/Devices/" + QString(kWrightle)));
}

TEST(SimDevices, DesignAndLinuxAccountFolders)
{
    const QString id = kWrightle;
    {
        // Each profile accepts only its own accounts folder: /Users under the macOS profile, /home
        // under the Linux one.
        ProfileScope scope(macAt());
        EXPECT_EQ(simID("/Users/bob/Library/Developer/CoreSimulator/Devices/" + id), id);
        EXPECT_FALSE(simID("/home/bob/Library/Developer/CoreSimulator/Devices/" + id));
    }
    {
        ProfileScope scope(linuxAt());
        EXPECT_EQ(simID("/home/bob/Library/Developer/CoreSimulator/Devices/" + id), id);
        EXPECT_FALSE(simID("/Users/bob/Library/Developer/CoreSimulator/Devices/" + id));
        // With an empty map a device under the Linux profile still gets the default name.
        EXPECT_EQ(classify("/home/bob/Library/Developer/CoreSimulator/Devices/" + id, {}).name, "Test phone");
    }
}

TEST(SimDevices, NoDevicesFolderGivesAnEmptyMap)
{
    // The temporary root has no Library tree, so reading must give an empty map rather than fail.
    TempTree tree;
    ProfileScope scope(Platform::macProfile(tree.root()));
    EXPECT_TRUE(simNames().isEmpty());
}

TEST(Plist, ReadsTextsOfTheTopDictionaryOnly)
{
    // Only string values of the top dictionary are kept: the integer and the nested dictionary are
    // dropped, "&amp;" is decoded, and an empty string element keeps its key with an empty value.
    const auto xml = plistTexts(xmlPlist("<dict><key>a</key><string>x &amp; y</string><key>n</key><integer>2"
                                         "</integer><key>d</key><dict><key>b</key><string>deep</string></dict>"
                                         "<key>e</key><string/></dict>"));
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml, (PlistTexts{{"a", "x & y"}, {"e", ""}}));

    // A top value other than a dictionary, broken XML, empty data, plain text and a binary array
    // all give no result.
    EXPECT_FALSE(plistTexts(xmlPlist("<array/>")));
    EXPECT_FALSE(plistTexts("<plist><dict><key>a</key>"));
    EXPECT_FALSE(plistTexts(""));
    EXPECT_FALSE(plistTexts("not a list"));
    EXPECT_FALSE(plistTexts(QByteArray::fromBase64(kBinaryArray)));
}

TEST(Plist, DamagedBinaryListsAreRefusedSafely)
{
    const QByteArray good = QByteArray::fromBase64(kBinaryDevice);
    ASSERT_TRUE(plistTexts(good));
    // Every truncation and every single damaged byte: no crash, no read outside the data.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(plistTexts(good.left(n))) << n;
    // Each byte is set to each of several values in turn; the result is not checked, only that the
    // call returns.
    for (qsizetype i = 0; i < good.size(); ++i)
        for (int v : {0x00, 0x0F, 0x5F, 0x6F, 0xDF, 0x7F, 0xFF}) {
            QByteArray bad = good;
            bad[i] = char(v);
            (void)plistTexts(bad);
        }
}

// describe() reads the devices once per process; builds read them afresh.
TEST(SimDevices, DescribeKeepsTheNamesOfItsFirstCall)
{
    // The parent run builds the tree and reruns this test through runCurrentTestUnprivileged; in
    // that rerun inUnprivilegedChild is true and childTree gives the tree's location, so this
    // branch does the checks.
    if (inUnprivilegedChild()) {
        Platform p = Platform::macProfile(childTree() + "/Users/me");
        p.accounts = childTree() + "/Users";
        ProfileScope scope(p);
        const QString devices = p.accounts + "/me/Library/Developer/CoreSimulator/Devices/";
        // The first describe call reads the device names and keeps them for the rest of the
        // process.
        EXPECT_EQ(describe(devices + kWrightle).name, QString::fromUtf8("Wrightle Share Sheet · iOS 18.2"));
        // A device added after that call is unknown to describe, which gives the default name,
        // while a fresh simNames reads its new list.
        QDir().mkpath(devices + kMissing);
        write(devices + kMissing + "/device.plist", QByteArray::fromBase64(kBinaryDevice));
        EXPECT_EQ(describe(devices + kMissing).name, "Test phone");
        EXPECT_EQ(classify(devices + kMissing, simNames()).name, QString::fromUtf8("iPhone 16 Pro · watchOS.11.0"));
        return;
    }
    // Here the test only passes if the child run succeeds.
    Devices d;
    EXPECT_TRUE(runCurrentTestUnprivileged(d.tree.root(), false));
}

} // namespace nookly
