// The icon the program loads at start-up is the one drawn in the PNGs.
#include "app/application_icon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "tests/row_name.h"

namespace {

class ApplicationIconSize : public testing::TestWithParam<int> {};

TEST_P(ApplicationIconSize, HoldsThePixelsOfItsPng) {
    const int size = GetParam();
    const QImage png(QStringLiteral(LOTSPLIT_ICON_DIR "/%1.png").arg(size));
    ASSERT_FALSE(png.isNull());
    const QImage loaded = ApplicationIconImage(size);
    // A wrong size must stop the test here, because the loops below index both images up to size.
    ASSERT_EQ(loaded.size(), QSize(size, size));
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
    // A PNG may decode to another pixel format, so it is converted to the one the loaded image
    // must have.
    const QImage expected = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The assertion ends the test at the first differing pixel instead of reporting up to
            // size times size failures.
            ASSERT_EQ(loaded.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST_P(ApplicationIconSize, IsOneOfTheIconsSizes) {
    const int size = GetParam();
    EXPECT_TRUE(ApplicationIcon().availableSizes().contains(QSize(size, size)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ApplicationIconSize, testing::ValuesIn(kApplicationIconSizes),
                         row_name::Printed());

// Together with the membership test above, an equal count rules out extra sizes as long as the
// listed sizes are distinct.
TEST(ApplicationIcon, HasNoOtherSizes) {
    EXPECT_EQ(ApplicationIcon().availableSizes().size(),
              static_cast<qsizetype>(kApplicationIconSizes.size()));
}

TEST(ApplicationIcon, IsNullForASizeItDoesNotHave) {
    // This holds only while 48 is absent from kApplicationIconSizes.
    EXPECT_TRUE(ApplicationIconImage(48).isNull());
}

}  // namespace

// The pixmaps of an icon need the GUI connection: Qt's offscreen platform.
int main(int argc, char** argv) {
    // Must be set before the application object is constructed, which is when Qt picks its
    // platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
