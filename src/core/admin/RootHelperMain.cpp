#include "core/admin/RootHelperMain.h"

#include "core/admin/RootExchangeFolder.h"
#include "core/scan/Measure.h"
#include "core/scan/Progress.h"
#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"

#include <chrono>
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
    if (args.size() < 4)
        return 2;
    const QString& root = args.at(2);
    const auto asker = askingUser();
    if (!asker)
        return 2;
    const auto folder = HelperFolder::open(args.at(3), *asker);
    if (!folder)
        return 2;

    ScanState state;
    // Linux scans remove no prefix from their paths: the whole-computer root is a
    // mount point such as "/", which is never cut away.
    const QString strip;
    RawScan raw;
    {
        ProgressWriter progress(state, *folder);
        const QStringList skip = folder->readSkip();
        raw = measure(root, strip, skip, state);
        progress.stop();
    }
    folder->write("result.json", toJson(raw));
    return 0;
}

} // namespace nookly
