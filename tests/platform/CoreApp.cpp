#include <QCoreApplication>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// Observed fields deliver on the next turn of the event loop, which needs an
// application object; the platform tests share one for the whole run.
class CoreAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "nookly_platform_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QCoreApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

} // namespace

} // namespace nookly
