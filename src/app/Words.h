#pragma once

#include <QString>

namespace nookly {

// The words of these screens that name the system (the design's texts name
// the Mac).
struct ScreenWords {
    QString wholeComputer; // the scope segment
    QString matchSystem;   // the appearance tile that follows the desktop
    QString asksPassword;  // the end of an account's tip and of Settings' account line
};
const ScreenWords& screenWords();

} // namespace nookly
