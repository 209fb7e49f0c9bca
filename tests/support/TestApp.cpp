#if NOOKLY_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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
#if NOOKLY_TEST_WIDGETS
bool ownRuntimeFolder()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return !folder.isEmpty() && ::stat(folder.constData(), &st) == 0 && st.st_uid == ::getuid();
}
#endif

class TestAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
#if NOOKLY_TEST_WIDGETS
        // Without a runtime folder of its own a widget application makes one
        // of a fixed name in the temporary folder and leaves it there: a test
        // program that has none (also a child run as another account, which
        // inherits ours) gets its own, private as Qt wants it, removed at its end.
        if (!ownRuntimeFolder()) {
            runtime_ = std::make_unique<TempTree>();
            ::chmod(QFile::encodeName(runtime_->root()).constData(), 0700);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->root()));
        }
#endif
        static int argc = 1;
        static char name[] = NOOKLY_TEST_NAME;
        static char* argv[] = {name, nullptr};
        app_ = new TestApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
        if (runtime_) {
            qunsetenv("XDG_RUNTIME_DIR");
            runtime_.reset();
        }
    }

private:
    TestApplication* app_ = nullptr;
    std::unique_ptr<TempTree> runtime_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

} // namespace

} // namespace nookly
