// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QPrinter;
class QWidget;

namespace kavento {

// Small interfaces over the platform services the windows use, so that every window
// can run headless in tests with a recording fake. The real ones are in QtPlatform.

enum class MessageKind { Information, Error };

// The title of a message box of this kind: "Information" or "Fehler".
[[nodiscard]] inline QString messageTitle(MessageKind kind) {
    return kind == MessageKind::Error ? QStringLiteral("Fehler") : QStringLiteral("Information");
}

struct SaveRequest {
    QString filter;        // e.g. "JPEG-Datei (*.jpg)"
    QString defaultSuffix; // e.g. "jpg"
    QString directory;     // where the dialog opens
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal message box with one OK button, titled "Information" or "Fehler".
    virtual void showMessage(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // Modal question with the buttons "Ja" and "Nein" ("Nein" is the default); true for "Ja".
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Modal print dialog; true when the user chose to print.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Modal file-save dialog; the chosen path, or an empty string when cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const SaveRequest& request) = 0;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void setBusy(bool busy) = 0;
};

// The hourglass for the lifetime of the guard, restored on every path out.
class BusyCursor {
public:
    explicit BusyCursor(Cursor& cursor) : cursor_(cursor) { cursor_.setBusy(true); }
    ~BusyCursor() { cursor_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Cursor& cursor_;
};

class Screen {
public:
    virtual ~Screen() = default;
    [[nodiscard]] virtual QSize size() const = 0;
};

class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    // The window at its outer size as drawn, title bar and frame included.
    [[nodiscard]] virtual QImage capture(QWidget* window) = 0;
};

struct Platform {
    Dialogs& dialogs;
    Cursor& cursor;
    Screen& screen;
    WindowCapture& capture;
};

} // namespace kavento
