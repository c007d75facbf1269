// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace kavento {
namespace {

// A style that puts icons on dialog buttons, as the platform themes of many desktops do.
class ButtonIconStyle final : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Each newly loaded icon is drawn into Qt's pixmap cache under a key of its own, so a new icon
// per message box would fill that cache a little with every answer of a pupil.
TEST(QtDialogs, EveryMessageBoxDrawsTheOkIconOfTheFirst) {
    const QString formerStyle = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconStyle); // the application owns it
    QtDialogs dialogs;
    std::vector<qint64> iconKeys;
    for (const MessageKind kind : {MessageKind::Error, MessageKind::Information, MessageKind::Error}) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            EXPECT_FALSE(ok->icon().isNull()) << "the style gave the button no icon";
            iconKeys.push_back(ok->icon().cacheKey());
            ok->click();
        });
        dialogs.showMessage(nullptr, kind, QStringLiteral("Text"));
    }
    QApplication::setStyle(QStyleFactory::create(formerStyle));
    ASSERT_EQ(iconKeys.size(), 3U);
    EXPECT_EQ(iconKeys[1], iconKeys[0]);
    EXPECT_EQ(iconKeys[2], iconKeys[0]);
}

// The Enter that closes a message ends there: its repeats and its release never reach the
// button that has the focus behind it; the next press of Enter does.
TEST(QtDialogs, TheKeyThatClosesAMessageEndsThere) {
    QDialog window;
    auto* behind = new QPushButton(QStringLiteral("B"), &window);
    behind->setAutoDefault(true);
    int clicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    behind->setFocus();
    QtDialogs dialogs;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    dialogs.showMessage(&window, MessageKind::Error, QStringLiteral("Leider falsch"));
    // The held key repeats, then is released, over the window behind, whose dialog would
    // press its focused button at each Enter.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(behind, &repeat);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(behind, &release);
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(behind, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kavento
