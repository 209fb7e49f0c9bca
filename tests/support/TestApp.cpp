#if NOOKLY_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <gtest/gtest.h>

namespace nookly {

namespace {

#if NOOKLY_TEST_WIDGETS
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

// Observed fields deliver on the next turn of the event loop, the model's scan
// runs on it and widgets need their application: a test program shares one
// application object for its whole run. Programs of QtCore-only layers take a
// QCoreApplication, so they need no display and link no widgets.
class TestAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = NOOKLY_TEST_NAME;
        static char* argv[] = {name, nullptr};
        app_ = new TestApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    TestApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

} // namespace

} // namespace nookly
