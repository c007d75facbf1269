// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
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

} // namespace
} // namespace kavento
