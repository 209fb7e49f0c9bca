/*
 * Checks how AppModel's observable fields tell views of a change: a fresh model's starting values,
 * which stores stay silent when the value is equal, which always notify, and the drawer rule that
 * closes the clean-up panel. The notifies helper tracks one read with an Observer, runs one store
 * and reports whether the observer was left pending.
 */
#include "ModelFixture.h"

#include <QCoreApplication>

namespace nookly {

using nookly::AppModel;
using nookly::Node;
using namespace nookly;

namespace {

Node node(const char* id, double gb, const char* name = "n")
{
    return Node(QString::fromLatin1(id), QString::fromLatin1(name), gb, Kind::code, QString());
}

// Whether storing through `store` tells a view that read the field with `read`.
template <class Read, class Store>
bool notifies(Read read, Store store)
{
    // The callback does nothing; only whether the observer was marked pending matters.
    Observer observer([](const Transaction&) {});
    observer.track(read);
    store();
    const bool told = observer.pending();
    // Events are processed before returning so the queued notice is handled here and not during a
    // later check.
    QCoreApplication::processEvents();
    return told;
}

} // namespace

using ModelObservation = ModelFixture;

TEST_F(ModelObservation, AFreshModelStartsEmpty)
{
    // A fresh model starts in the start phase, with folders and all as its browse and safety
    // choices, no filters, and the services' disk, Trash and users.
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::start);
    EXPECT_TRUE(model.items.peek().isEmpty());
    EXPECT_TRUE(model.stack.peek().isEmpty());
    EXPECT_FALSE(model.drawer.peek());
    EXPECT_TRUE(model.selection.peek().isEmpty());
    EXPECT_EQ(model.browse.peek(), QStringLiteral("folders"));
    EXPECT_EQ(model.safety.peek(), QStringLiteral("all"));
    EXPECT_EQ(model.kinds.peek(), std::nullopt);
    EXPECT_EQ(model.owner.peek(), std::nullopt);
    EXPECT_EQ(model.slider.peek(), 0);
    EXPECT_EQ(model.disk.peek(), services.disk);
    EXPECT_EQ(model.trash.peek(), services.trash);
    EXPECT_EQ(model.users, services.users);
    EXPECT_FALSE(model.raw.peek());
}

TEST_F(ModelObservation, EqualStoresAreSilentExceptWhereAlwaysTold)
{
    // Storing an equal value into browse is silent and a different one notifies, while disk, raw,
    // found and backTick notify on any store, even of an equal or unchanged value.
    EXPECT_FALSE(notifies([&] { model.browse.get(); }, [&] { model.browse = QStringLiteral("folders"); }));
    EXPECT_TRUE(notifies([&] { model.browse.get(); }, [&] { model.browse = QStringLiteral("files"); }));
    EXPECT_TRUE(notifies([&] { model.disk.get(); }, [&] { model.disk = model.disk.peek(); }));
    EXPECT_TRUE(notifies([&] { model.raw.get(); }, [&] { model.raw = std::nullopt; }));
    EXPECT_TRUE(notifies([&] { model.found.get(); }, [&] { model.found.set({}); }));
    // kinds tells none from an empty set: storing none over none is silent, but an empty set
    // notifies.
    EXPECT_FALSE(notifies([&] { model.kinds.get(); }, [&] { model.kinds = std::nullopt; }));
    EXPECT_TRUE(notifies([&] { model.kinds.get(); }, [&] { model.kinds = QSet<Kind>{}; }));
    EXPECT_TRUE(notifies([&] { model.backTick.get(); }, [&] { model.backTick.modify([](qint64&) {}); }));
    // Storing one field does not notify a view that read another.
    EXPECT_FALSE(notifies([&] { model.phase.get(); }, [&] { model.browse = QStringLiteral("x"); }));
}

TEST_F(ModelObservation, NodeFieldsCompareIdAndSizeAndTheDrawerRuleAlwaysRuns)
{
    model.drawer = node("f:/a", 1, "one");
    model.cleanup = true;
    // The drawer compares only id and size, so a renamed node with the same id and size stays
    // silent, yet it is still stored and the clean-up panel is still closed.
    EXPECT_FALSE(notifies([&] { model.drawer.get(); }, [&] { model.drawer = node("f:/a", 1, "renamed"); }));
    EXPECT_FALSE(model.cleanup.peek()) << "the rule runs on a silent store too";
    EXPECT_EQ(model.drawer.peek()->name, QStringLiteral("renamed"));

    model.cleanup = true;
    // Storing none into the drawer leaves the panel open; pendingDelete compares id and size the
    // same way.
    model.drawer = std::nullopt;
    EXPECT_TRUE(model.cleanup.peek()) << "storing none leaves the panel alone";
    EXPECT_TRUE(notifies([&] { model.pendingDelete.get(); }, [&] { model.pendingDelete = node("f:/a", 2); }));
    EXPECT_FALSE(notifies([&] { model.pendingDelete.get(); }, [&] { model.pendingDelete = node("f:/a", 2, "x"); }));
}

TEST_F(ModelObservation, ToastChangesAreAnimated)
{
    std::optional<Transaction> seen;
    Observer observer([&](const Transaction& t) { seen = t; });
    observer.track([&] { model.toast.get(); });
    // flash sets the toast, and the change arrives as an animated transaction with a response of
    // 0.5.
    model.flash(QStringLiteral("Hello"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(seen->animated());
    EXPECT_DOUBLE_EQ(seen->animation->response, 0.5);
}

} // namespace nookly
