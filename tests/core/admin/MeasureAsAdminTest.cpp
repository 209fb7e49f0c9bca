/*
 * Tests measureAsAdmin with shell scripts standing in for the privileged helper, so that each exit
 * status, result file, progress file and cancel can be staged exactly. fakeRoad wires a script
 * into a HelperRoad, passing it a reports folder where it leaves what it saw for the test to read
 * afterwards. Each test then checks the scan or ScanFailure returned, and that the temporary
 * folder is left empty.
 */
#include "core/admin/MeasureAsAdmin.h"
#include "core/admin/ScanFailure.h"

#include "core/ExchangeTestSupport.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace nookly {

namespace {

// A stand-in helper: a shell script that gets a folder for its reports in $1,
// then the helper's command line ($2 executable, $3 "--helper", $4 root,
// $5 exchange folder).
HelperRoad fakeRoad(const TempTree& tree, const char* script)
{
    HelperRoad road;
    road.tempFolder = tree.dir("tmp");
    road.executable = QStringLiteral("/opt/nookly/nookly");
    // sh -c takes "sh" as $0, so the reports folder becomes $1 and the four words of the helper's
    // command follow as $2 to $5.
    road.start = [script = QString::fromUtf8(script), reports = tree.dir("reports")](const QStringList& command) {
        return ChildProcess::start(QStringList{"/bin/sh", "-c", script, "sh", reports} + command);
    };
    return road;
}

// Listing "/r/x" twice in blocked lets the comparison with rawScanFromJson of this same text show
// the caller passes duplicates through as parsed.
const char* kValidResult = R"({"root":"/r","sizes":{"/r":4096,"/r/big":2048},"blocked":["/r/x","/r/x"],"total":4096})";

} // namespace

TEST(AdminScan, OutcomesOfTheHelper)
{
    struct Case {
        const char* script;
        // Decoding cases carry, in message, the result text whose parser error the failure must
        // repeat.
        enum { Scan, Cancelled, Failed, Decoding } outcome;
        const char* message;
    };
    const QByteArray writeValid = QByteArray("printf '%s' '") + kValidResult + "' > \"$5/result.json\"; ";
    // The flood writes 2,000,000 bytes to stdout and then to stderr before the result; the case
    // still expects a scan, so a caller that stopped reading either stream would stall here.
    const QByteArray flood = "head -c 2000000 /dev/zero; head -c 2000000 /dev/zero >&2; ";
    const std::string valid = writeValid.toStdString() + "exit 0";
    const std::string floodThenValid = flood.toStdString() + valid;
    const Case cases[] = {
        {valid.c_str(), Case::Scan, ""},
        {floodThenValid.c_str(), Case::Scan, ""},
        {"exit 126", Case::Cancelled, ""},
        {"exit 127", Case::Failed, "The password scan stopped."},
        {"exit 1", Case::Failed, "The password scan stopped."},
        {"exit 2", Case::Failed, "The password scan stopped."},
        {"kill -KILL $$", Case::Failed, "The password scan stopped."},
        {"printf '{}' > \"$5/result.json\"; exit 3", Case::Failed, "The password scan stopped."},
        {"exit 0", Case::Failed, "The password scan returned nothing."},
        {"mkdir \"$5/result.json\"; exit 0", Case::Failed, "The password scan returned nothing."},
        // The message is the text whose decoding error must come out unchanged.
        {"printf '{}' > \"$5/result.json\"; exit 0", Case::Decoding, "{}"},
        {"printf '' > \"$5/result.json\"; exit 0", Case::Decoding, ""},
        // A result that parses but that no scan of "/r" could make fails the same way.
        {"printf '%s' '{\"root\":\"/r\",\"sizes\":{\"/r/..\":1},\"blocked\":[],\"total\":1}' > \"$5/result.json\"; exit 0",
         Case::Decoding, R"({"root":"/r","sizes":{"/r/..":1},"blocked":[],"total":1})"},
        {"printf '%s' '{\"root\":\"/r\",\"sizes\":{\"/r\":-1},\"blocked\":[],\"total\":-1}' > \"$5/result.json\"; exit 0",
         Case::Decoding, R"({"root":"/r","sizes":{"/r":-1},"blocked":[],"total":-1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempTree tree;
        const HelperRoad road = fakeRoad(tree, c.script);
        ScanState state;
        try {
            const RawScan scan = measureAsAdmin("/r", {}, state, road);
            ASSERT_EQ(c.outcome, Case::Scan);
            EXPECT_EQ(scan, *rawScanFromJson(kValidResult));
        } catch (const ScanFailure& failure) {
            if (c.outcome == Case::Decoding) {
                QString why;
                // The expected failure is built from the parser's own message for the same bytes;
                // the assertion keeps a case from passing on an empty message.
                rawScanFromJson(QByteArray(c.message), &why);
                ASSERT_FALSE(why.isEmpty());
                EXPECT_EQ(failure, ScanFailure::stepFailed(why));
            } else {
                EXPECT_EQ(failure, c.outcome == Case::Cancelled ? ScanFailure::cancelled()
                                                                : ScanFailure::failed(QString::fromUtf8(c.message)));
            }
        }
        // Checked after every outcome, including the kill and throws, so the exchange folder must
        // be removed on each path.
        EXPECT_TRUE(entries(road.tempFolder).isEmpty()) << entries(road.tempFolder).join(", ").toStdString();
    }
}

TEST(AdminScan, ErrorsBeforeTheHelperRuns)
{
    TempTree tree;
    ScanState state;
    HelperRoad road = fakeRoad(tree, "exit 0");
    // A missing temporary folder must fail as a step failure that is not shown to the user, and
    // must not be created.
    road.tempFolder = tree.path("missing");
    const auto stepFailed = [&] {
        try {
            measureAsAdmin("/r", {}, state, road);
        } catch (const ScanFailure& failure) {
            return failure.kind == ScanFailure::Case::stepFailed && !failure.message.isEmpty()
                && !failure.showsMessage();
        }
        return false;
    };
    EXPECT_TRUE(stepFailed());
    EXPECT_FALSE(QFile::exists(road.tempFolder));

    road.tempFolder = tree.dir("tmp");
    // A start that throws is turned into the same step failure, again leaving the temporary folder
    // empty.
    road.start = [](const QStringList&) -> ChildProcess {
        throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), "Cannot start");
    };
    EXPECT_TRUE(stepFailed());
    EXPECT_TRUE(entries(road.tempFolder).isEmpty());
}

// The helper gets its four words unchanged, a private folder of the right name
// and the skip list, one path a line.
TEST(AdminScan, HelperGetsCommandFolderAndSkipList)
{
    TempTree tree;
    // The script records each argument NUL-terminated, the exchange folder's mode in octal, and
    // the skip list, then writes a minimal valid result so measureAsAdmin returns normally.
    const char* script = "printf '%s\\0' \"$@\" > \"$1/args\"; stat -c %a \"$5\" > \"$1/mode\"; "
                         "cp \"$5/skip.txt\" \"$1/skip\"; printf '%s' '"
                         R"({"root":"/r","sizes":{"/r":0},"blocked":[],"total":0})"
                         "' > \"$5/result.json\"";
    HelperRoad road = fakeRoad(tree, script);
    road.tempFolder = tree.dir(QString::fromUtf8("tmp 'it' \"q\" \\ é"));
    road.executable = tree.path(QString::fromUtf8("bin 'x' \"y\" \\ ñ/nookly"));
    const QString root = QString::fromUtf8("/home/a b/it's \"q\" back\\slash/ünï");
    const QStringList skip{QStringLiteral("/s 1"), QString::fromUtf8("/s'2\"\\ü")};
    ScanState state;
    measureAsAdmin(root, skip, state, road);

    QList<QByteArray> words = contents(tree.path("reports/args")).split('\0');
    // The last NUL leaves an empty piece after the split; the five words left are the reports
    // folder and the helper's four words.
    words.removeLast();
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(QString::fromUtf8(words[1]), road.executable);
    EXPECT_EQ(words[2], "--helper");
    EXPECT_EQ(QString::fromUtf8(words[3]), root);
    const QString folder = QString::fromUtf8(words[4]);
    // The exchange folder must sit directly in tempFolder, named "brindlewick-" and an uppercase
    // UUID.
    const QRegularExpression name(QRegularExpression::escape(road.tempFolder)
                                  + "/brindlewick-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    EXPECT_TRUE(name.match(folder).hasMatch()) << folder.toStdString();
    EXPECT_EQ(contents(tree.path("reports/mode")), "700\n");
    const QByteArray skipText = contents(tree.path("reports/skip"));
    // Either order of the two skip paths is accepted, joined by newlines with no final newline.
    EXPECT_TRUE(skipText == skip.join('\n').toUtf8() || skipText == (skip[1] + '\n' + skip[0]).toUtf8())
        << skipText.toStdString();
    EXPECT_TRUE(entries(road.tempFolder).isEmpty());
}

TEST(AdminScan, EmptySkipListIsAnEmptyFile)
{
    TempTree tree;
    HelperRoad road = fakeRoad(tree, "cp \"$5/skip.txt\" \"$1/skip\"");
    ScanState state;
    // The script writes no result, so the throw is expected; only the copied skip list matters
    // here.
    EXPECT_THROW(measureAsAdmin("/r", {}, state, road), ScanFailure);
    EXPECT_TRUE(QFile::exists(tree.path("reports/skip")));
    EXPECT_EQ(contents(tree.path("reports/skip")), QByteArray());
}

TEST(AdminScan, DefaultExecutableIsThisProgram)
{
    TempTree tree;
    HelperRoad road = fakeRoad(tree, "printf '%s' \"$2\" > \"$1/exe\"");
    // With no executable set, $2 must name this test binary.
    road.executable.clear();
    ScanState state;
    EXPECT_THROW(measureAsAdmin("/r", {}, state, road), ScanFailure);
    EXPECT_TRUE(contents(tree.path("reports/exe")).endsWith("/nookly_core_tests"));
}

// Progress written by the helper reaches the state; a cancelled state reaches the
// helper as the file "cancel", after which it ends and its result still counts.
TEST(AdminScan, ProgressComesInAndCancelGoesOut)
{
    TempTree tree;
    // Progress is written to "p" then renamed, so the caller never reads a half-written
    // progress.json; the script then polls every 0.02 s for the cancel file and only afterwards
    // writes its result.
    const std::string script = std::string(
        "printf '%s' '{\"bytes\":5,\"files\":7,\"current\":\"/r/a b\",\"done\":1,\"units\":3}' > \"$5/p\"; "
        "mv \"$5/p\" \"$5/progress.json\"; "
        "while [ ! -e \"$5/cancel\" ]; do sleep 0.02; done; "
        "printf '%s' '") + kValidResult + "' > \"$5/result.json\"";
    const HelperRoad road = fakeRoad(tree, script.c_str());
    ScanState state;
    auto scan = std::async(std::launch::async, [&] { return measureAsAdmin("/r", {}, state, road); });

    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
    // Waits up to kHangMs for the progress to be seen; bytes reaching 5 marks that the file was
    // read.
    while (state.snapshot().bytes != 5 && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const ScanState::Snapshot seen = state.snapshot();
    EXPECT_EQ(seen.bytes, 5);
    EXPECT_EQ(seen.files, 7);
    EXPECT_EQ(seen.current, "/r/a b");
    EXPECT_EQ(seen.done, 1);
    EXPECT_EQ(seen.units, 3);
    // Still running at this point proves the script is waiting for the cancel file, not already
    // done.
    EXPECT_NE(scan.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "ended before it was cancelled";

    state.cancel();
    ASSERT_EQ(scan.wait_for(std::chrono::milliseconds(kHangMs)), std::future_status::ready);
    // Although cancelled, a helper that ends with status 0 and a valid result yields that result.
    EXPECT_EQ(scan.get(), *rawScanFromJson(kValidResult));
    EXPECT_TRUE(state.cancelled());
    EXPECT_TRUE(entries(road.tempFolder).isEmpty());
}

} // namespace nookly
