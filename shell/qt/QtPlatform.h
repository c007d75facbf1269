// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform.h"

#include <QIcon>

#include <map>

namespace kavento {

class QtDialogs final : public Dialogs {
public:
    void showMessage(QWidget* parent, MessageKind kind, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    QString chooseSaveFile(QWidget* parent, const SaveRequest& request) override;

private:
    // Where the platform puts icons on dialog buttons ("OK", "Ja", "Speichern"), every new
    // dialog loads them anew, and each drawing of a new icon adds an entry to Qt's pixmap
    // cache. The buttons of every dialog get the icons of the first one instead.
    void shareButtonIcons(QWidget& dialog);

    std::map<int, QIcon> buttonIcons_; // by QDialogButtonBox::StandardButton
};

class QtCursor final : public Cursor {
public:
    void setBusy(bool busy) override;
};

class QtScreen final : public Screen {
public:
    [[nodiscard]] QSize size() const override;
};

class QtWindowCapture final : public WindowCapture {
public:
    [[nodiscard]] QImage capture(QWidget* window) override;
};

// The real services, owned together.
class QtPlatform {
public:
    Platform platform() { return {dialogs_, cursor_, screen_, capture_}; }

private:
    QtDialogs dialogs_;
    QtCursor cursor_;
    QtScreen screen_;
    QtWindowCapture capture_;
};

// Composes a client-area picture inside a drawn title bar and frame of the window's outer
// size, for platforms where the real frame cannot be read back.
[[nodiscard]] QImage composeWithTitleBar(QWidget* window, const QImage& client);

} // namespace kavento
