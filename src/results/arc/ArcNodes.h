#pragma once

#include "model/Node.h"

#include <QList>

namespace nookly {

// The arc view shows at most this many blocks; past it, the smallest gather in
// one "Others" bucket.
inline constexpr int kMaxBlocks = 14;

// The blocks of a level: its nodes at or above the size floor, largest first
// (stable), the 13 largest and a bucket of the rest when more than 14 remain.
// The bucket's id carries the stack depth, so a bucket one level down is a new
// block.
QList<Node> arcNodes(const QList<Node>& level, double minGB, qsizetype depth);

// Node lists compare as the view sees them: the same ids and sizes in order.
bool sameNodes(const QList<Node>& a, const QList<Node>& b);

} // namespace nookly
