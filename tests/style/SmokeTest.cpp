/*
 * Checks that the tests run inside an application on Qt's offscreen platform.
 */
#include <QApplication>

#include <gtest/gtest.h>

namespace nookly {

TEST(StyleLayer, RunsUnderOffscreenPlatform)
{
    ASSERT_NE(qApp, nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
}

} // namespace nookly
