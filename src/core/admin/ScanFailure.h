#pragma once

#include <QString>

namespace nookly {

// The administrator scan's one error type: a message meant for the user, a
// cancelled prompt, or a file or process step of the road that went wrong (the
// exchange folder not made, the helper not started, the skip list not written,
// the result not decoded), whose message names the step for a log and is never
// shown: only `failed` speaks to the user.
struct ScanFailure {
    enum class Case { failed, cancelled, stepFailed };
    Case kind = Case::failed;
    QString message; // empty for `cancelled`

    static ScanFailure failed(const QString& message) { return {Case::failed, message}; }
    static ScanFailure cancelled() { return {Case::cancelled, {}}; }
    static ScanFailure stepFailed(const QString& message) { return {Case::stepFailed, message}; }
    bool isCancelled() const { return kind == Case::cancelled; }
    // Whether the message is for the user.
    bool showsMessage() const { return kind == Case::failed; }

    friend bool operator==(const ScanFailure&, const ScanFailure&) = default;
};

} // namespace nookly
