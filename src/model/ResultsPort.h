#pragma once

#include "model/Node.h"
#include "platform/state/Spring.h"

#include <QString>

#include <optional>

namespace nookly {

// What the box map and the arc view both read of the application model and ask
// of it; each view's own port adds what only it needs. The program hands the
// views the real model (`AppModelResults`), tests a small model of their own.
class ResultsPort {
public:
    virtual ~ResultsPort() = default;

    // Selection and deletion.
    virtual bool isSelected(const QString& id) const = 0;
    virtual std::optional<QString> deleteBlock(const Node& node) const = 0;
    virtual void toggleSelect(const Node& node) = 0;
    virtual void flash(const QString& text) = 0;
    virtual void askToDelete(const Node& node) = 0; // the one-node confirmation

    // Levels and the drawer.
    virtual void open(const Node& node) = 0;
    // `open` inside `spring`.
    virtual void openAnimated(const Node& node, const Spring& spring) = 0;
    virtual void back() = 0;
    virtual bool drawerShown() const = 0;
    virtual void inspect(const Node& node) = 0;
    virtual void closeDrawer() = 0; // inside `closeDrawerSpring`
};

} // namespace nookly
