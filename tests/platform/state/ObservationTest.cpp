#include "platform/state/Observation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace nookly {

namespace {

// A stand-in view: counts refreshes and keeps the last transaction.
struct View {
    std::vector<Transaction> refreshes;
    Observer observer{[this](const Transaction& t) { refreshes.push_back(t); }};
};

void turn()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

TEST(Observation, EqualStoresAreSilentUnlessTheFieldAlwaysNotifies)
{
    Observed<int> phase(1);
    Observed<int> raw(1, Observed<int>::always);
    View a, b;
    a.observer.track([&] { return phase.get(); });
    b.observer.track([&] { return raw.get(); });

    phase.set(1);
    raw.set(1);
    turn();
    EXPECT_EQ(a.refreshes.size(), 0u);
    EXPECT_EQ(b.refreshes.size(), 1u);

    phase.set(2);
    turn();
    EXPECT_EQ(a.refreshes.size(), 1u);

    a.observer.track([&] { return phase.get(); });
    phase.modify([](int& v) { (void)v; }); // changes in place always notify
    turn();
    EXPECT_EQ(a.refreshes.size(), 2u);
}

TEST(Observation, OnlyFieldsReadCountAndOneRefreshPerTurn)
{
    Observed<int> shown(0), hidden(0);
    View v;
    v.observer.track([&] { return shown.get() + hidden.peek(); });

    hidden.set(5);
    turn();
    EXPECT_TRUE(v.refreshes.empty());

    shown.set(1);
    shown.set(2);
    shown.set(3);
    EXPECT_TRUE(v.refreshes.empty()); // nothing before the loop turns
    turn();
    EXPECT_EQ(v.refreshes.size(), 1u);

    // A new reading replaces what was read before.
    v.observer.track([&] { return hidden.get(); });
    shown.set(4);
    turn();
    EXPECT_EQ(v.refreshes.size(), 1u);
    hidden.set(6);
    turn();
    EXPECT_EQ(v.refreshes.size(), 2u);
}

TEST(Observation, AnAnimatedChangeCarriesItsSpring)
{
    Observed<QString> browse(QStringLiteral("folders"));
    View v;
    v.observer.track([&] { return browse.get(); });

    withAnimation(Spring{0.4, 1}, [&] { browse.set(QStringLiteral("files")); });
    turn();
    ASSERT_EQ(v.refreshes.size(), 1u);
    ASSERT_TRUE(v.refreshes[0].animated());
    EXPECT_EQ(v.refreshes[0].animation->response, 0.4);

    browse.set(QStringLiteral("folders"));
    turn();
    ASSERT_EQ(v.refreshes.size(), 2u);
    EXPECT_FALSE(v.refreshes[1].animated());

    // A snapping change and an animated one in the same turn: the spring wins.
    Observed<int> other(0);
    v.observer.track([&] { return browse.get().size() + other.get(); });
    withAnimation(Spring{0.2, 1}, [&] { other.set(1); });
    browse.set(QStringLiteral("files"));
    turn();
    ASSERT_EQ(v.refreshes.size(), 3u);
    ASSERT_TRUE(v.refreshes[2].animated());
    EXPECT_EQ(v.refreshes[2].animation->response, 0.2);
    EXPECT_FALSE(Transaction::current().animated());
}

TEST(Observation, FieldsAndObserversMayDieInEitherOrder)
{
    auto field = std::make_optional<Observed<int>>(0);
    {
        View v;
        v.observer.track([&] { return field->get(); });
        field->set(1);
    } // the view goes first, with a refresh still queued
    turn();
    View w;
    w.observer.track([&] { return field->get(); });
    field.reset(); // the field goes first
    turn();
    EXPECT_TRUE(w.refreshes.empty());
}

} // namespace nookly
