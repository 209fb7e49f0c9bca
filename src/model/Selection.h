#pragma once

#include "model/Node.h"

#include <QHash>
#include <QList>
#include <QString>

#include <QStringList>

#include <iterator>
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
    qsizetype count() const { return nodes_.size(); }
    bool isEmpty() const { return nodes_.isEmpty(); }
    const QList<Node>& nodes() const { return nodes_; }
    QList<Node> values() const { return nodes_; }
    QStringList keys() const
    {
        QStringList ids;
        ids.reserve(nodes_.size());
        for (const Node& n : nodes_)
            ids.append(n.id);
        return ids;
    }

    // Iterates the nodes in the order chosen; like a map's, an iterator also
    // tells its `key()` (the id) and `value()` (the node).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = qsizetype;
        using pointer = const Node*;
        using reference = const Node&;
        const_iterator() = default;
        explicit const_iterator(QList<Node>::const_iterator at) : at_(at) {}
        const Node& operator*() const { return *at_; }
        const Node* operator->() const { return &*at_; }
        const QString& key() const { return at_->id; }
        const Node& value() const { return *at_; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        QList<Node>::const_iterator at_;
    };
    const_iterator begin() const { return const_iterator(nodes_.cbegin()); }
    const_iterator end() const { return const_iterator(nodes_.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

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
