#pragma once

#include "model/Node.h"
#include "model/ResultsPort.h"

#include <QList>
#include <QSet>
#include <QString>


namespace nookly {

// What the arc view watches of the model: read together, compared between reads.
struct ArcWatch {
    QList<Node> level; // the current level's nodes
    double minGB = 0;
    qsizetype depth = 0;
    QString title; // the last opened level's title, or "Total"
    QSet<QString> selection;
    qint64 backTick = 0;
    bool arcShown = true;
    double freeGB = 0;
};

// Everything the arc view reads of the application model and every change it
// asks of it, beyond what it shares with the box map. The program hands it the
// real model (`AppModelArc`); tests a small model of their own, so the clicks
// and the exits run without the rest.
class ArcModel : public virtual ResultsPort {
public:
    // Reads what the view follows; a change of any of it calls the view back.
    virtual ArcWatch watch() const = 0;

    virtual void reveal(const QString& path) = 0;
};

} // namespace nookly
