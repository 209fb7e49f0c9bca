#pragma once

#include <QString>

namespace nookly {

// The administrator scan's error: a message meant for the user, or a cancelled prompt.
struct ScanFailure {
    enum class Case { failed, cancelled };
    Case kind = Case::failed;
    QString message; // only for `failed`

    static ScanFailure failed(const QString& message) { return {Case::failed, message}; }
    static ScanFailure cancelled() { return {Case::cancelled, {}}; }
    bool isCancelled() const { return kind == Case::cancelled; }

    friend bool operator==(const ScanFailure&, const ScanFailure&) = default;
};

} // namespace nookly
