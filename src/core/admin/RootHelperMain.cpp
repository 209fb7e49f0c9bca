#include "core/admin/RootHelperMain.h"

#include "core/admin/RootExchangeFolder.h"
#include "core/admin/Switches.h"
#include "core/scan/Measure.h"
#include "core/scan/Progress.h"
#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nookly {

namespace {

constexpr auto kProgressEvery = std::chrono::milliseconds(300);

// Writes the state's progress into the exchange folder and turns a "cancel" file
// into a cancelled state, every 0.3 s, on a thread of its own until stopped.
class ProgressWriter {
public:
    ProgressWriter(ScanState& state, const HelperFolder& folder)
        : state_(state)
        , folder_(folder)
        , thread_([this] { run(); })
    {
    }
    ~ProgressWriter() { stop(); }

    // Ends the thread after its current turn.
    void stop()
    {
        {
            std::lock_guard g(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run()
    {
        std::unique_lock g(lock_);
        while (!stop_) {
            g.unlock();
            folder_.write("progress.json", progressJson(state_.snapshot()));
            if (folder_.has("cancel"))
                state_.cancel();
            g.lock();
            wake_.wait_for(g, kProgressEvery, [this] { return stop_; });
        }
    }

    ScanState& state_;
    const HelperFolder& folder_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_; // last: starts once everything above exists
};

} // namespace

int runHelper(const QStringList& args)
{
    // A refusal says which check failed, for the person who ran the command.
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "%s: refused: %s\n", helperSwitch, why.c_str());
        return 2;
    };
    if (args.size() < 4)
        return refuse("expected the folder to measure and the exchange folder");
    const QString& root = args.at(2);
    const auto asker = askingUser();
    if (!asker)
        return refuse("PKEXEC_UID is not a user id");
    std::string refusal;
    const auto folder = HelperFolder::open(args.at(3), *asker, &refusal);
    if (!folder)
        return refuse(refusal);
    const auto skip = folder->readSkip();
    if (!skip)
        return refuse("skip.txt is larger than 1 MiB");

    ScanState state;
    // Linux scans remove no prefix from their paths: the whole-computer root is a
    // mount point such as "/", which is never cut away.
    const QString strip;
    RawScan raw;
    {
        ProgressWriter progress(state, *folder);
        raw = measure(root, strip, *skip, state);
        progress.stop();
    }
    // A last record taken after the writer stopped, so that the application
    // sees where the scan ended. Its bytes are what was counted, as an
    // in-process scan reports them: folders' own entries are in the result's
    // total only.
    folder->write("progress.json", progressJson(state.snapshot()));
    folder->write("result.json", toJson(raw));
    return 0;
}

} // namespace nookly
