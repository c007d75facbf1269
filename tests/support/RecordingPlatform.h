// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform.h"

#include <QPrinter>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace kavento::testing {

// Records every platform call a window makes and answers from a script, so windows run
// headless and synchronously.
class RecordingPlatform final : public Dialogs, public Cursor, public Screen, public WindowCapture {
public:
    struct Message {
        MessageKind kind;
        QString text;
    };

    // Dialogs
    void showMessage(QWidget*, MessageKind kind, const QString& text) override {
        // Recorded and logged before the callback runs, so onMessage already finds this message at
        // the end of messages and events. With no callback set, the call returns at once.
        messages.push_back({kind, text});
        events << QStringLiteral("message:") + text;
        if (onMessage) {
            onMessage(messages.back());
        }
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text});
        events << QStringLiteral("question:") + text;
        if (questionAnswers.empty()) {
            return false;
        }
        const bool yes = questionAnswers.front();
        questionAnswers.pop_front();
        return yes;
    }
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        events << QStringLiteral("print-dialog");
        // An empty printToFile plays the cancelled dialog: the printer stays untouched and the
        // caller gets false.
        if (printToFile.isEmpty()) {
            return false;
        }
        // Setting the format explicitly gives a PDF whatever suffix printToFile has.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToFile);
        return true;
    }
    QString chooseSaveFile(QWidget*, const SaveRequest& request) override {
        saveRequests.push_back(request);
        events << QStringLiteral("save-dialog");
        // With no answers left the result is a null string and onSaveAnswer is not called; the
        // request is recorded all the same.
        if (saveAnswers.empty()) {
            return {};
        }
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        if (onSaveAnswer) {
            onSaveAnswer(answer); // what happens while the dialog is open, e.g. a folder vanishes
        }
        return answer;
    }

    // Cursor
    void setBusy(bool busy) override {
        // Counts nesting instead of holding a flag: busy, busy, normal leaves 1, and balanced
        // calls end at 0.
        busyDepth += busy ? 1 : -1;
        events << (busy ? QStringLiteral("cursor:busy") : QStringLiteral("cursor:normal"));
    }

    // Screen
    [[nodiscard]] QSize size() const override { return screenSize; }

    // WindowCapture
    [[nodiscard]] QImage capture(QWidget* window) override {
        events << QStringLiteral("capture");
        // Takes the larger of frame and window in each dimension: a frame of 800x600 and a window
        // of 790x620 give 800x620.
        QImage image(window->frameGeometry().size().expandedTo(window->size()), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the fill makes every capture the same.
        image.fill(Qt::white);
        return image;
    }

    // One object takes all four roles, so events keeps their calls in a single order.
    Platform platform() { return {*this, *this, *this, *this}; }

    QSize screenSize{1024, 768};
    QString printToFile;
    std::deque<QString> saveAnswers;
    std::deque<bool> questionAnswers; // "Ja" is true; none left answers "Nein"
    std::function<void(const Message&)> onMessage;
    std::function<void(const QString&)> onSaveAnswer;

    std::vector<Message> messages;
    std::vector<std::pair<QString, QString>> questions; // title, text
    std::vector<SaveRequest> saveRequests;
    // Calls of every kind in the order they came, except size(), which leaves no entry.
    QStringList events;
    int busyDepth = 0;
};

} // namespace kavento::testing
