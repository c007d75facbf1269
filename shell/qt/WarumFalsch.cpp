// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarumFalsch.h"

#include "AccessibleRole.h"
#include "HilfeMenu.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVariant>

#include <map>
#include <memory>

namespace kavento {
namespace {

// The marks' pen: wider than the picture's one-pixel lines, so the line shows under the colour's
// edges; and how far it reaches past a line at the picture's edge.
constexpr int kMarkWidth = 3;
constexpr int kMarkReach = (kMarkWidth + 1) / 2;

// The marks of one picture, drawn over it in colour; the picture beneath stays as it is. The
// layer lies over the picture beside it, reaching past its edges, so that a mark on a line at
// the picture's edge is as wide as any other (a child of the picture would be cut at its edge).
class MarkLayer final : public QWidget {
public:
    MarkLayer(QWidget* picture, std::vector<hinweise::Markierung> marks)
        : QWidget(picture->parentWidget()), marks_(std::move(marks)) {
        setObjectName(QStringLiteral("warumMarken"));
        setProperty("bild", QVariant::fromValue(static_cast<QObject*>(picture)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(picture->geometry().adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(220, 0, 0, 200), kMarkWidth, Qt::SolidLine, Qt::RoundCap));
        // Line coordinates name the picture's pixel centres.
        const double o = kMarkReach + 0.5;
        for (const hinweise::Markierung& m : marks_) {
            painter.drawLine(QPointF(m.von.x + o, m.von.y + o), QPointF(m.bis.x + o, m.bis.y + o));
        }
    }

private:
    std::vector<hinweise::Markierung> marks_;
};

const char* resourceName(ProgramId program) {
    switch (program) {
    case ProgramId::Kavento1:
        return ":/kavento/Kavento1/warum";
    case ProgramId::Kavento2:
        return ":/kavento/Kavento2/warum";
    case ProgramId::Kavento3:
        return ":/kavento/Kavento3/warum";
    case ProgramId::Kavento4:
        break;
    }
    return ":/kavento/Kavento4/warum";
}

} // namespace

QWidget* markiertesBild(const QWidget& marken) {
    return qobject_cast<QWidget*>(marken.property("bild").value<QObject*>());
}

WarumSatz::WarumSatz(QWidget* parent) : QLabel(parent) {
    setAccessibleRole(staticMetaObject, QAccessible::AlertMessage);
    setObjectName(QStringLiteral("lblWarumFalsch"));
}

const hinweise::Hinweise& warumDaten(ProgramId program) {
    static std::map<ProgramId, std::unique_ptr<hinweise::Hinweise>> read;
    auto& slot = read[program];
    if (!slot) {
        QFile file(QString::fromLatin1(resourceName(program)));
        slot = std::make_unique<hinweise::Hinweise>();
        // A build without the witnesses offers no explanation rather than failing.
        if (file.open(QIODevice::ReadOnly)) {
            *slot = hinweise::Hinweise::lies(file.readAll().toStdString());
        }
    }
    return *slot;
}

WarumFalsch::WarumFalsch(QDialog& window, QWidget& client, ProgramContext& context, PictureFor pictures)
    : QObject(&window), client_(client), pictures_(std::move(pictures)) {
    setObjectName(QStringLiteral("WarumFalsch"));
    if (!context.hinweise) {
        return;
    }
    action_ = hilfeMenu(window).addAction(QStringLiteral("&Warum falsch?"));
    action_->setObjectName(QStringLiteral("menWarumFalsch"));
    action_->setShortcut(QKeySequence(Qt::Key_F1));
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setEnabled(false);
    window.addAction(action_); // the key works while the menu is closed
    connect(action_, &QAction::triggered, this, &WarumFalsch::zeigen);
}

void WarumFalsch::anbieten(std::optional<hinweise::Widerlegung> widerlegung) {
    zurueckziehen();
    if (action_ == nullptr) {
        return;
    }
    widerlegung_ = std::move(widerlegung);
    action_->setEnabled(widerlegung_.has_value());
}

void WarumFalsch::zurueckziehen() {
    widerlegung_.reset();
    if (action_ != nullptr) {
        action_->setEnabled(false);
    }
    for (QWidget* mark : marks_) {
        delete mark;
    }
    marks_.clear();
    if (satz_ != nullptr) {
        satz_->hide();
    }
}

void WarumFalsch::zeigen() {
    if (!widerlegung_ || !marks_.empty()) {
        return;
    }
    const hinweise::Erklaerung e = hinweise::erklaere(*widerlegung_);
    std::map<QWidget*, std::vector<hinweise::Markierung>> byPicture;
    for (std::size_t i = 0; i < e.markierungen.size(); ++i) {
        if (QWidget* picture = pictures_(widerlegung_->linien.at(i))) {
            byPicture[picture].push_back(e.markierungen[i]);
        }
    }
    for (auto& [picture, marks] : byPicture) {
        marks_.push_back(new MarkLayer(picture, std::move(marks)));
    }
    if (satz_ == nullptr) {
        // Over the bottom panel, the one place no designed control needs while it is shown.
        satz_ = new WarumSatz(&client_);
        satz_->setGeometry(0, client_.height() - 25, client_.width(), 25);
        satz_->setAlignment(Qt::AlignCenter);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(13);
        satz_->setFont(font);
        satz_->setAutoFillBackground(true);
        QPalette palette = satz_->palette();
        palette.setColor(QPalette::Window, QColor(255, 244, 200));
        palette.setColor(QPalette::WindowText, QColor(140, 0, 0));
        satz_->setPalette(palette);
        satz_->setFrameShape(QFrame::Box);
    }
    satz_->setText(QString::fromStdString(e.satz));
    satz_->setAccessibleName(QString::fromStdString(e.satz));
    satz_->setAccessibleDescription(QString::fromStdString("Markiert: " + e.ort + "."));
    satz_->raise();
    satz_->show();
    // Screen readers announce it like a message: sentence and place. Where the platform passes
    // the alert on as no event a reader speaks, the sentence takes the reader's focus while the
    // keyboard stays where it was.
    QAccessibleEvent shown(satz_, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    speakAsFocus(satz_, client_.window()->focusWidget());
}

} // namespace kavento
