/*
 * Builds the nodes that the arc tests share. Folders and files sit under one home path; a bucket
 * holds other nodes and sums their sizes; a folder list has sizes that fall by a tenth at each
 * step.
 */
#pragma once

#include "model/Node.h"

#include <QList>
#include <QString>

namespace nookly::test {

inline Node folder(const QString& name, double gb, qint64 count = 3)
{
    return Node(QStringLiteral("f:/home/me/") + name, name, gb, Kind::code, QStringLiteral("/home/me/") + name, true,
                count);
}

inline Node file(const QString& name, double gb)
{
    return Node(QStringLiteral("f:/home/me/") + name, name, gb, Kind::media, QStringLiteral("/home/me/") + name, false,
                1);
}

inline Node bucket(const QList<Node>& others, int depth = 0)
{
    double sum = 0;
    for (const Node& n : others)
        sum += n.gb;
    // The id carries the depth, so two 1 GB files at depth 0 make "others-0" of 2 GB with a count
    // of 2.
    return Node(QStringLiteral("others-%1").arg(depth), QStringLiteral("Others"), sum, Kind::system, QString(), false,
                others.size(), std::nullopt, others);
}

// `n` folders of falling sizes: 40, 36, 32.4, … GB.
inline QList<Node> folders(int n, double first = 40)
{
    QList<Node> list;
    double gb = first;
    for (int i = 0; i < n; ++i, gb *= 0.9)
        list.append(folder(QStringLiteral("folder%1").arg(i), gb));
    return list;
}

} // namespace nookly::test
