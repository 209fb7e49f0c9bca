#pragma once

#include "core/items/Item.h"
#include "core/classify/Kind.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nookly {

// One box of the box map, block of the arc view, drawer entry or selected
// thing. Views copy nodes every frame, so the heavy optional parts are shared
// and immutable: a copy costs a few reference counts.
//
// Id prefixes tell a node's origin: "f:" path (file or folder), "r:" folder path
// (its loose files), "i:" item id, "g:" kind raw value (a kind group),
// "others-" stack depth (a bucket), "more:" container id (box map aggregate).
struct Node {
    QString id;
    QString name;
    double gb = 0;
    Kind kind = Kind::code;
    QString path; // empty for buckets, kind groups and aggregates
    bool isFolder = false;
    qint64 count = 0; // leaf entries it stands for
    std::shared_ptr<const Item> item;          // null: not an item node
    std::shared_ptr<const QList<Node>> others; // null: not a bucket
    std::shared_ptr<const QList<Node>> group;  // null: not a kind group

    Node() = default;
    Node(QString id, QString name, double gb, Kind kind, QString path, bool isFolder = false, qint64 count = 0,
         std::optional<Item> item = std::nullopt, std::optional<QList<Node>> others = std::nullopt,
         std::optional<QList<Node>> group = std::nullopt);

    // Only id and size count: a rebuilt node with the same id and size is the
    // same node to every observer, whatever its name, kind or item.
    friend bool operator==(const Node& a, const Node& b) { return a.id == b.id && a.gb == b.gb; }
};

inline size_t qHash(const Node& node, size_t seed = 0) noexcept
{
    return qHash(node.id, seed);
}

// One opened level of the drill-down.
struct DiskLevel {
    QString title;
    QList<Node> nodes;
    std::optional<QString> fromID; // the node opened to make it
    std::optional<quint32> tint;   // 0xRRGGBB of the opened kind; none for a bucket

    friend bool operator==(const DiskLevel&, const DiskLevel&) = default;
};

size_t qHash(const DiskLevel& level, size_t seed = 0) noexcept;

// The node an item is shown as outside the folder tree.
Node itemAsNode(const Item& item);

} // namespace nookly
