#pragma once

#include <QByteArray>

#include <string>
#include <variant>

namespace nookly {

// The root side of the administrator move judges a path where it really is
// and then moves exactly what it judged: a link among the path's folders can
// neither hide a protected item from the rules nor lead the move elsewhere.

// Where `path` (strictly inside `home`, both in standard form) really is: its
// folder with every link resolved and its own name kept (a move takes a link
// itself), said in the text of `home` as the account database gives it. Or why
// it is refused (one line): its folders lead out of the home, or are gone.
std::variant<QByteArray, std::string> judgedPath(const QByteArray& home, const QByteArray& path);

// Moves the judged path `judged` into the Trash folder `trash`. Its folder is
// opened from `home` one name at a time, following no link, and its last name
// moves from that folder: a link swapped in since the judgement moves nothing.
// Empty when it moved, else why not (one line).
std::string moveJudged(const QByteArray& home, const QByteArray& judged, const QByteArray& trash);

} // namespace nookly
