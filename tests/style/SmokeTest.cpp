#include <QApplication>

#include <gtest/gtest.h>

TEST(StyleLayer, RunsUnderOffscreenPlatform)
{
    ASSERT_NE(qApp, nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
}
