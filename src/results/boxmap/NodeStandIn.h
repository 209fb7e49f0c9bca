/*
 * Defines the records the box map plans and draws. A Node is one box with its id, size, kind and
 * optional item, Others list or group. A DiskLevel is one entry of the stack the model returns.
 */
#pragma once
// Stand-in for the model's records until the model lands.
#include "core/Item.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>
namespace nookly {
struct Node {
    QString id;
    QString name;
    double gb = 0;
    Kind kind = Kind::code;
    QString path;
    bool isFolder = false;
    qint64 count = 0;
    // The optional payloads are held as shared pointers to const, so copies of a Node share them.
    std::shared_ptr<const Item> item;
    std::shared_ptr<const QList<Node>> others;
    std::shared_ptr<const QList<Node>> group;
    Node() = default;
    Node(QString id, QString name, double gb, Kind kind, QString path, bool isFolder = false, qint64 count = 0,
         std::optional<Item> item = std::nullopt, std::optional<QList<Node>> others = std::nullopt,
         std::optional<QList<Node>> group = std::nullopt)
        : id(std::move(id)), name(std::move(name)), gb(gb), kind(kind), path(std::move(path)), isFolder(isFolder),
          count(count)
    {
        // Each given optional is copied once into a new shared object; an absent one leaves its
        // pointer null.
        if (item) this->item = std::make_shared<const Item>(*item);
        if (others) this->others = std::make_shared<const QList<Node>>(*others);
        if (group) this->group = std::make_shared<const QList<Node>>(*group);
    }
    // Equality compares id and size only, so nodes differing in name, kind or children still
    // compare equal.
    friend bool operator==(const Node& a, const Node& b) { return a.id == b.id && a.gb == b.gb; }
};
struct DiskLevel {
    QString title;
    QList<Node> nodes;
    std::optional<QString> fromID;
    std::optional<quint32> tint;
    friend bool operator==(const DiskLevel&, const DiskLevel&) = default;
};
} // namespace nookly
