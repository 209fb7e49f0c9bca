#include <QCoreApplication>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// Observers deliver on the event loop, and the end-to-end scan runs on it: the
// model's tests share one QCoreApplication (no display needed).
class CoreAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "nookly_model_tests";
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
