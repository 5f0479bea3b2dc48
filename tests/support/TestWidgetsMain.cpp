// Entry point of widget tests: an offscreen QApplication in the Dutch locale.
#include "TestProgramDir.h"
#include "core/DisplayFormat.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

// OSTRAPEL_SCREENSHOT_PALETTE=dark: the windows in a dark desktop's colours, to look at
// their screenshots (OSTRAPEL_SCREENSHOT_DIR); QT_SCALE_FACTOR scales them.
void useDarkPaletteWhenAsked(QApplication& app) {
    if (qEnvironmentVariable("OSTRAPEL_SCREENSHOT_PALETTE") != QStringLiteral("dark")) return;
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::BrightText, QColor(255, 255, 255));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    app.setPalette(p);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrapel::installProgramLocale();
    useDarkPaletteWhenAsked(app);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    ostrapel::test::dropTemplateDatabase(); // while the application and its drivers still exist
    return result;
}
