/*
 * Registers a gtest global environment that creates one QApplication before any test runs and
 * deletes it after all tests have run.
 */
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Widget tests share one QApplication for the whole run.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "nookly_arc_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
