#pragma once

#include "model/Node.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace nookly {

// Selected nodes by id, in the order they were chosen: a move takes them in that
// order, so its toast names the first one's refusal and account, whatever the
// hash seed. Looked up by id every frame, so the look-up is a hash.
class Selection {
public:
    bool contains(const QString& id) const { return at_.contains(id); }
    std::optional<Node> value(const QString& id) const
    {
        const auto it = at_.constFind(id);
        return it == at_.cend() ? std::nullopt : std::optional<Node>(nodes_[*it]);
    }
    qsizetype size() const { return nodes_.size(); }
    bool isEmpty() const { return nodes_.isEmpty(); }
    const QList<Node>& nodes() const { return nodes_; }
    QList<Node>::const_iterator begin() const { return nodes_.cbegin(); }
    QList<Node>::const_iterator end() const { return nodes_.cend(); }

    // Stores `node` under its id: in place when the id is there, else last.
    void insert(const Node& node)
    {
        if (const auto it = at_.constFind(node.id); it != at_.cend()) {
            nodes_[*it] = node;
            return;
        }
        at_.insert(node.id, nodes_.size());
        nodes_.append(node);
    }
    bool remove(const QString& id)
    {
        return removeIf([&](const Node& n) { return n.id == id; }) > 0;
    }
    template <class Pred>
    qsizetype removeIf(Pred pred)
    {
        const qsizetype removed = nodes_.removeIf(pred);
        if (removed > 0)
            reindex();
        return removed;
    }

    // Equal when they hold the same nodes in the same order (node equality: id and size).
    friend bool operator==(const Selection& a, const Selection& b) { return a.nodes_ == b.nodes_; }

private:
    void reindex()
    {
        at_.clear();
        for (qsizetype i = 0; i < nodes_.size(); ++i)
            at_.insert(nodes_[i].id, i);
    }

    QList<Node> nodes_;
    QHash<QString, qsizetype> at_;
};

} // namespace nookly
