/*
 * Resolves a path inside an account's home to where its folders really lead, then moves exactly
 * that item into the account's Trash. judgedPath gives the resolved path, said in the home's own
 * text, and moveJudged expects that result as its `judged` argument. moveJudged opens the item's
 * folder from the home, passes that folder to moveIntoTrash, and turns the outcome into a one-line
 * reason through reasonOf.
 */
#include "core/admin/RootJudgedPath.h"

#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/RealPaths.h"
#include "core/trash/TrashFolder.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace nookly {

namespace {

// moveJudged returns before asking about `moved`, so only the other texts reach a caller; `failed`
// falls through to the general refusal.
const char* reasonOf(TrashOutcome outcome)
{
    switch (outcome) {
    case TrashOutcome::moved:
        return "moved";
    case TrashOutcome::missing:
        return "it no longer exists";
    case TrashOutcome::crossDevice:
        return "it is on another device than the account's Trash";
    case TrashOutcome::inTrash:
        return "it is already in the account's Trash";
    case TrashOutcome::failed:
        break;
    }
    return "the Trash refused it";
}

} // namespace

std::variant<QByteArray, std::string> judgedPath(const QByteArray& home, const QByteArray& path)
{
    // Compared with the home's own real place: a folder above the home may
    // itself be a link ("/home" to "/var/home").
    const QByteArray realHome = realPath(home);
    // A home that cannot be resolved skips resolving the path and is refused like a vanished path.
    const QByteArray real = realHome.isEmpty() ? QByteArray() : resolvedFolderOf(path);
    if (real.isEmpty())
        return std::string(errno == ENOENT || errno == ENOTDIR ? "it no longer exists" : std::strerror(errno));
    // The added slash keeps a sibling such as /home/anna2 from passing for /home/anna, and refuses
    // the home itself.
    if (!real.startsWith(realHome + '/'))
        return std::string("its folders lead out of the account's home");
    // Example: home /home/anna really at /var/home/anna, real /var/home/anna/docs/x gives
    // /home/anna/docs/x.
    return home + real.mid(realHome.size());
}

std::string moveJudged(const QByteArray& home, const QByteArray& judged, const QByteArray& trash)
{
    if (!judged.startsWith(home + '/'))
        return "it is not inside the account's home";
    // Example: judged /home/anna/docs/x gives below docs/x, whose parent part is the folder opened
    // from the home.
    const QByteArray below = judged.mid(home.size() + 1);
    const std::string_view folderBelow = parentPathBytes(std::string_view(below.constData(), std::size_t(below.size())));
    const int homeFd = openFolderAt(AT_FDCWD, home.constData());
    const int folder =
        homeFd < 0 ? -1 : openFolderPathAt(homeFd, QByteArray(folderBelow.data(), qsizetype(folderBelow.size())));
    // Saved before close, which may change errno, so the refusal reports the open's own error.
    const int openError = errno;
    if (homeFd >= 0)
        ::close(homeFd);
    if (folder < 0)
        return openError == ENOENT ? "it no longer exists"
                                   : std::string("a folder on its path could not be opened without following a link (")
                                         + std::strerror(openError) + ")";
    // Cleared so that a failed outcome without a system error adds no stale text.
    errno = 0;
    const TrashMove move = moveIntoTrash(trash, folder, judged);
    const int moveError = errno;
    ::close(folder);
    if (move.outcome == TrashOutcome::moved)
        return {};
    std::string why = reasonOf(move.outcome);
    if (move.outcome == TrashOutcome::failed && moveError != 0)
        why += std::string(" (") + std::strerror(moveError) + ")";
    return why;
}

} // namespace nookly
