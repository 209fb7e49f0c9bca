#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace nookly {

// The main window as designed: the size it opens at and the least it accepts.
inline constexpr QSize kMainWindowSize{1280, 880};
inline constexpr QSize kMainWindowMinimum{1120, 760};

// Where the main window goes and the least it may be made: the inside of the
// window (without the desktop's frame) in screen coordinates.
struct WindowFit {
    QRect geometry;
    QSize minimum;
    // Whether `geometry` is the saved place (moved onto its screen when it had
    // to be) rather than the designed size centred on the primary screen.
    bool kept = false;

    bool operator==(const WindowFit&) const = default;
};

// Places a window of `wanted` size, no smaller than `minimum`, on one of the
// screens' available areas (`areas`, the primary one first). A `saved` place
// keeps its size and position where it still fits the screen it mostly lies on;
// otherwise the window is centred on the primary screen. Both sizes are
// reduced so that the window with its `frame` fits the chosen area, and the
// window is moved until its frame lies inside it.
WindowFit fitWindow(const std::optional<QRect>& saved, QSize wanted, QSize minimum, const QList<QRect>& areas,
                    QMargins frame = {});

// How thick the frame `outer` is around the window's inside `inside` on each
// side; none when `outer` does not hold `inside`.
QMargins frameAround(const QRect& inside, const QRect& outer);

// The thicker of two frames on each side.
QMargins thickestFrame(QMargins a, QMargins b);

} // namespace nookly
