/*
 * Turns a level's nodes into the arc's blocks. It keeps the nodes at or above the size floor,
 * largest first, and past kMaxBlocks it merges the smallest into one Others node that holds them
 * as children.
 */
#include "results/arc/ArcNodes.h"

#include <algorithm>

namespace nookly {

QList<Node> arcNodes(const QList<Node>& level, double minGB, qsizetype depth)
{
    QList<Node> shown;
    for (const Node& n : level)
        if (n.gb >= minGB)
            shown.append(n);
    std::stable_sort(shown.begin(), shown.end(), [](const Node& a, const Node& b) { return a.gb > b.gb; });
    if (shown.size() <= kMaxBlocks)
        return shown;
    // With 20 nodes left, the first 13 stay and the other 7 become the bucket, so 14 blocks show.
    QList<Node> rest = shown.mid(kMaxBlocks - 1);
    shown.resize(kMaxBlocks - 1);
    double sum = 0;
    for (const Node& n : rest)
        sum += n.gb;
    const qint64 count = rest.size();
    shown.append(Node(QStringLiteral("others-") + QString::number(depth), QStringLiteral("Others"), sum, Kind::system,
                      QString(), false, count, std::nullopt, std::move(rest)));
    return shown;
}

bool sameNodes(const QList<Node>& a, const QList<Node>& b)
{
    return a == b; // Node equality is id and size
}

} // namespace nookly
