// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include "AccessibleRole.h"
#include "WindowRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#define KAVENTO_HAVE_XCB 1
#endif

namespace kavento {
namespace {

// Screen readers speak a message box when it opens, as an alert: its title as the name, then
// its text label. (The text as the description as well would be spoken twice.)
void announce(QMessageBox& box) {
    setAccessibleRole(QMessageBox::staticMetaObject, QAccessible::AlertMessage);
    // Its icon says the kind, which the title names.
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        icon->setAccessibleName(box.windowTitle());
    }
}

// The key that closes a message box must end there: its release, and the presses a held key
// repeats, would otherwise reach the window behind it and press the button that has the focus
// there. While the box is open, the last key pressed in it is remembered; once the box has
// closed, that key's repeats and its release are swallowed in the whole program, until the key
// is released or another is pressed.
class HeldKeySwallower final : public QObject {
public:
    explicit HeldKeySwallower(int key) : QObject(qApp), key_(key) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            finish(); // a new key press: the closing key's release was lost
            return false;
        }
        if (key_ == 0 || key->key() != key_) {
            return false;
        }
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
            finish();
        }
        return true;
    }

private:
    void finish() {
        key_ = 0;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    int key_;
};

// Remembers the last key pressed in the box while it is open.
class ClosingKeyWatch final : public QObject {
public:
    explicit ClosingKeyWatch(QMessageBox& box) : box_(box) { qApp->installEventFilter(this); }
    ClosingKeyWatch(const ClosingKeyWatch&) = delete;
    ClosingKeyWatch& operator=(const ClosingKeyWatch&) = delete;
    ~ClosingKeyWatch() override = default; // Qt drops a destroyed object's event filter itself

    // The box is closed: holds the key that closed it, if a key did, until it is released.
    void holdAfterClosing() {
        qApp->removeEventFilter(this);
        if (key_ != 0) {
            new HeldKeySwallower(key_); // owned by the application, ends itself
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (!key->isAutoRepeat() && widget != nullptr && widget->window() == &box_) {
                key_ = key->key();
            }
        }
        return false;
    }

private:
    QMessageBox& box_;
    int key_ = 0;
};

} // namespace

void QtDialogs::showMessage(QWidget* parent, MessageKind kind, const QString& text) {
    const bool isError = kind == MessageKind::Error;
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information, messageTitle(kind), text,
                    QMessageBox::Ok, parent);
    announce(box);
    installCaptionDragLock(&box);
    shareButtonIcons(box);
    ClosingKeyWatch closingKey(box);
    box.exec();
    closingKey.holdAfterClosing();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    // Qt's own question box; its buttons read "Ja" and "Nein" with Qt's German translations.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    announce(box);
    installCaptionDragLock(&box);
    shareButtonIcons(box);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    installCaptionDragLock(&dialog);
    shareButtonIcons(dialog);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogs::chooseSaveFile(QWidget* parent, const SaveRequest& request) {
    // Qt's own dialog: it reads German with Qt's translations and behaves alike everywhere.
    QFileDialog dialog(parent, QString(), request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The export writes a name formed from the typed one, so the dialog's own prompt would often
    // name the wrong file; the export asks itself where the formed name is not the typed one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    installCaptionDragLock(&dialog);
    shareButtonIcons(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::shareButtonIcons(QWidget& dialog) {
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::StandardButton which = box->standardButton(button);
            if (which == QDialogButtonBox::NoButton || button->icon().isNull()) {
                continue;
            }
            const auto [shared, first] = buttonIcons_.try_emplace(int(which), button->icon());
            if (!first) {
                button->setIcon(shared->second);
            }
        }
    }
}

void QtCursor::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QSize QtScreen::size() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

namespace {

// The window's outer rectangle on the screen. QWidget::frameGeometry() keeps the frame it saw
// last, which can be none or 1 x 1 pixel for a while after the window manager framed the
// window; the native window knows the current frame.
QRect outerGeometry(const QWidget* window) {
    if (const QWindow* native = window->windowHandle()) {
        return native->frameGeometry();
    }
    return window->frameGeometry();
}

#if KAVENTO_HAVE_XCB
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether any window stacked above ours (another program's always-on-top window, a
// notification) overlaps the part of the screen given. Unknown counts as covered.
bool coveredByWindowAbove(const QWidget* window, const QRegion& part) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->internalWinId()) {
        return true;
    }
    // Our top-level window among the root's children: the window manager's frame around it.
    auto ours = static_cast<xcb_window_t>(window->internalWinId());
    XcbReply<xcb_query_tree_reply_t> tree(nullptr, &std::free);
    for (int depth = 0; depth < 16; ++depth) {
        tree.reset(xcb_query_tree_reply(connection, xcb_query_tree(connection, ours), nullptr));
        if (!tree) {
            return true;
        }
        if (tree->parent == tree->root) {
            break;
        }
        ours = tree->parent;
    }
    const XcbReply<xcb_query_tree_reply_t> top(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, tree->root), nullptr), &std::free);
    if (!top) {
        return true;
    }
    // Children come bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(top.get());
    const int count = xcb_query_tree_children_length(top.get());
    const auto ourPlace = std::find(children, children + count, ours);
    if (ourPlace == children + count) {
        return true;
    }
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> above;
    for (const xcb_window_t* child = ourPlace + 1; child < children + count; ++child) {
        above.emplace_back(xcb_get_window_attributes(connection, *child),
                           xcb_get_geometry(connection, *child));
    }
    bool covered = false;
    for (const auto& [attributesCookie, geometryCookie] : above) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
            continue;
        }
        const int border = geometry->border_width;
        const QRect box(geometry->x, geometry->y, geometry->width + 2 * border,
                        geometry->height + 2 * border);
        covered = covered || part.intersects(box);
    }
    return covered;
}
#endif

} // namespace

QImage QtWindowCapture::capture(QWidget* window) {
    // Brings the window up to date first: the window manager's latest framing (it decides the
    // outer size), and its pixels, which a menu that has just closed may still cover.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->repaint();
    // The client area (menu bar included) as the window draws itself: no other program's
    // window can lie over it in the picture.
    const QImage client = window->grab().toImage();
    QImage picture = composeWithTitleBar(window, client);
#if KAVENTO_HAVE_XCB
    // Only the window manager's frame comes from the screen, and only while no other window
    // lies over any of it; then the frame stays drawn.
    QScreen* screen = window->screen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen) {
        return picture;
    }
    const QRect outer = outerGeometry(window);
    const QRect clientOnScreen = window->geometry();
    const QRect onScreen = outer.intersected(screen->geometry());
    const QRegion frame = QRegion(onScreen).subtracted(clientOnScreen);
    if (picture.size() != outer.size() || frame.isEmpty() || coveredByWindowAbove(window, frame)) {
        return picture;
    }
    const QPoint fromScreen = onScreen.topLeft() - screen->geometry().topLeft();
    const QImage grabbed =
        screen->grabWindow(0, fromScreen.x(), fromScreen.y(), onScreen.width(), onScreen.height()).toImage();
    if (grabbed.size() != onScreen.size()) {
        return picture;
    }
    QPainter painter(&picture);
    for (const QRect& band : frame) {
        painter.drawImage(band.topLeft() - outer.topLeft(), grabbed, band.translated(-onScreen.topLeft()));
    }
    painter.end();
#endif
    return picture;
}

QImage composeWithTitleBar(QWidget* window, const QImage& client) {
    QStyle* style = window->style();
    const QSize clientSize = client.size() / client.devicePixelRatio();
    // The real frame where the platform reports one with a title bar; otherwise a frame and a
    // title bar of the style's sizes around the client.
    const QRect outerOnScreen = outerGeometry(window);
    QPoint clientAt = window->geometry().topLeft() - outerOnScreen.topLeft();
    QSize outer = outerOnScreen.size();
    const int bottomBorder = outerOnScreen.bottom() - window->geometry().bottom();
    if (clientAt.y() <= bottomBorder) {
        const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        clientAt = QPoint(frame, frame + titleHeight);
        outer = QSize(clientSize.width() + 2 * frame, clientSize.height() + titleHeight + 2 * frame);
    }
    QImage picture(outer, QImage::Format_RGB32);
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.rect = QRect(0, 0, outer.width(), clientAt.y());
    option.text = window->windowTitle();
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option.titleBarState = Qt::WindowActive;
    option.state |= QStyle::State_Active;
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarSysMenu;
    option.palette.setCurrentColorGroup(QPalette::Active);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, window);
    painter.drawImage(QRect(clientAt, clientSize), client);
    painter.setPen(window->palette().color(QPalette::Dark));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return picture;
}

} // namespace kavento
