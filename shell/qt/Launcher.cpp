// SPDX-License-Identifier: GPL-3.0-or-later
#include "Launcher.h"
#include "core/AccessibleNames.h"
#include "core/ShellLayout.h"

#include "ControlParts.h"
#include "Drawing.h"
#include "Modal.h"
#include "WindowRules.h"
#include "jpeg/JpegCodec.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace kavento {

const QString LauncherWindow::kCreditLine =
    QStringLiteral("Übungen zum Lesen von Grundriss, Aufriss, Kreuzriss und Frontalriss");
const QString LauncherWindow::kInstitutionLine =
    QStringLiteral("Für den Unterricht in Geometrischem Zeichnen");

namespace {

// The parent owns the label. The text colour is set in the palette so that it stays black over the
// picture whatever the desktop's colours.
QLabel* makeLine(QWidget* parent, const layout::LauncherLine& line, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(qs(line.name));
    label->setGeometry(toRect(line.box));
    label->setFont(arialBold(line.fontPixels));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(line.wordWrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

// Spec and context are kept as references and must outlive the window. The constructor only
// builds; onCreated() has to come before showLauncher(), because with SeedPoint::AtCreation it
// settles maximise_, which showLauncher() reads.
LauncherWindow::LauncherWindow(const LauncherSpec& spec, ProgramContext& context)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      spec_(spec), context_(context) {
    setObjectName(spec.className);
    setWindowTitle(spec.title);
    buildControls();
    buildMenus();
    installCaptionDragLock(this);
    placeAtEveryShowing(this, WindowPlace::ScreenCentre);
}

void LauncherWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // Created before the text labels: among siblings the later widget lies on top, so the lines
    // appear over the picture.
    imgBld_ = new QLabel(client);
    imgBld_->setObjectName(QStringLiteral("imgBld"));
    imgBld_->setGeometry(toRect(layout::kLauncherDesign.picture));
    imgBld_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgBld_->setAccessibleName(QString::fromUtf8(names::kTitlePicture.data(), names::kTitlePicture.size()));
    loadTitlePicture();

    // Labels are transparent over the picture: they fill no background of their own.
    // The texts in the order of the design's lines.
    const std::array<QString, layout::kLauncherDesign.lines.size()> texts{
        QStringLiteral("Geometrisches Zeichnen"), QStringLiteral("Version " KAVENTO_VERSION), kCreditLine,
        kInstitutionLine};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QLabel* line = makeLine(client, layout::kLauncherDesign.lines.at(i), texts.at(i));
        // The designed box is stored with the label because fitToClientArea() works out each
        // position from it, not from where the label last stood.
        lines_.emplace_back(line, line->geometry());
    }
}

void LauncherWindow::loadTitlePicture() {
    // The picture drawn for the screen's scale, where there is one; shown at its designed size.
    const Rendition title = nearestRendition(spec_.titlePicture, imgBld_->devicePixelRatioF());
    QFile file(title.path);
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("nicht vorhanden");
    } else {
        const QByteArray bytes = file.readAll();
        try {
            const auto image = jpeg::decode({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size())});
            // This QImage only wraps the decoder's buffer. The row length is passed because the
            // rows are packed, while QImage would otherwise expect lines padded to 4 bytes: a
            // width of 990 gives 2970 bytes, not 2972.
            const QImage picture(image.pixels.data(), image.width, image.height, image.width * 3,
                                 QImage::Format_RGB888);
            titlePicture_ = QPixmap::fromImage(picture); // deep copy before the buffer goes
            // With a scale of 2, a picture 1584 pixels wide is shown 792 units wide.
            titlePicture_.setDevicePixelRatio(title.scale);
            imgBld_->setPixmap(titlePicture_);
            return;
        } catch (const jpeg::JpegError& error) {
            problem = QString::fromUtf8(error.what());
        }
    }
    // A missing picture leaves the button-face background; the launcher still works.
    qWarning("Titelbild %s kann nicht gelesen werden: %s", qPrintable(spec_.titlePicture),
             qPrintable(problem));
}

void LauncherWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Hauptmenu"));
    // Keeps the bar inside the window on platforms that have a global menu bar; fitToClientArea()
    // subtracts its height there.
    bar->setNativeMenuBar(false);
    for (const LauncherMenu& menuSpec : spec_.menus) {
        QMenu* menu = bar->addMenu(menuSpec.caption);
        menu->setObjectName(menuSpec.name);
        menu->menuAction()->setObjectName(menuSpec.name);
        for (const LauncherEntry& entry : menuSpec.entries) {
            QAction* action = menu->addAction(entry.caption);
            action->setObjectName(entry.name);
            // entry is captured by reference and points into spec_.menus, so those vectors must
            // not change while the window exists.
            connect(action, &QAction::triggered, this, [this, &entry] { openEntry(entry); });
        }
    }
    QAction* beenden = bar->addAction(QStringLiteral("&Beenden"));
    beenden->setObjectName(QStringLiteral("Beenden"));
    connect(beenden, &QAction::triggered, this, &QWidget::close);
}

void LauncherWindow::onCreated() {
    if (spec_.seedPoint == SeedPoint::AtCreation) {
        applyStartUpRule();
    }
}

// Finds each action by the object name buildMenus() gave it. findChild() returns the first match,
// so an entry's name must differ from those of the other actions, the menus' own included.
void LauncherWindow::enableAvailableEntries() {
    for (const LauncherMenu& menuSpec : spec_.menus) {
        for (const LauncherEntry& entry : menuSpec.entries) {
            if (auto* action = findChild<QAction*>(entry.name)) {
                action->setEnabled(context_.window<QDialog>(entry.window) != nullptr);
            }
        }
    }
}

// spec_.seedPoint decides whether onCreated() or the first activation in event() runs this.
// maximise_ is set in either case; the program's vollbild flag is written, with true or false,
// only where the spec has one.
void LauncherWindow::applyStartUpRule() {
    context_.seedRandom();
    const QSize screen = context_.platform.screen.size();
    const bool is800x600 = isVollbildScreen(screen.width(), screen.height());
    if (spec_.hasVollbild) {
        context_.state.vollbild = is800x600;
    }
    maximise_ = is800x600;
}

void LauncherWindow::showLauncher() {
    // Sized to its design first: a window manager that will not maximise it leaves it so.
    adjustSize();
    if (maximise_) {
        maximiseWindow(this);
    } else {
        // Only the unmaximised window is fixed, since a fixed size would stand in the way of
        // maximising.
        setFixedSize(size());
    }
    show();
}

void LauncherWindow::fitToClientArea() {
    // Maximised on an 800 x 600 screen under a window manager with a tall title bar, the client
    // area is a few pixels shorter than designed: the picture is scaled to the height there is
    // and the lines keep their places on it, so the whole picture and every line stay visible.
    const int menu = menuWidget() && menuWidget()->isVisible() ? menuWidget()->height() : 0;
    // The lower bound keeps the scale and the pixmap's size above zero; the upper one keeps the
    // picture from growing beyond its design.
    const int available = std::clamp(height() - menu, 1, kClientHeight);
    // shownClientHeight_ starts at the full height, so a window with enough room changes nothing,
    // and a resize that leaves the height alone skips the smooth scaling.
    if (available == shownClientHeight_) {
        return;
    }
    shownClientHeight_ = available;
    // For example, with a designed height of 554 and 540 available the scale is about 0.975: a
    // picture 792 wide becomes 772 wide, and a line designed at y 400 moves to 390.
    const double scale = static_cast<double>(available) / kClientHeight;
    centralWidget()->setFixedSize(kClientWidth, available);
    const QSize pictureSize(qRound(kClientWidth * scale), available);
    imgBld_->setGeometry(QRect(QPoint(0, 0), pictureSize));
    // titlePicture_ stays unscaled and each fit starts from it, so repeated resizing does not blur
    // the picture further. It is null when loading failed; then only the lines move.
    if (!titlePicture_.isNull()) {
        if (available == kClientHeight) {
            imgBld_->setPixmap(titlePicture_);
        } else {
            // Scaled in device pixels, so a picture for a high-density screen stays sharp.
            const qreal ratio = titlePicture_.devicePixelRatio();
            QPixmap fitted =
                titlePicture_.scaled(pictureSize * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(ratio);
            imgBld_->setPixmap(fitted);
        }
    }
    for (const auto& [line, designed] : lines_) {
        // Only y is scaled; the central widget keeps its full width, so x stays as designed.
        line->move(designed.x(), qRound(designed.y() * scale));
    }
}

bool LauncherWindow::event(QEvent* event) {
    if (event->type() == QEvent::Resize && maximise_) {
        fitToClientArea();
    }
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        // Set before the rule runs, so that an activation arriving during maximiseWindow(), or
        // later when a dialog closes, does not seed again.
        activatedOnce_ = true;
        if (spec_.seedPoint == SeedPoint::AtFirstActivation) {
            applyStartUpRule();
            // The window is already on screen here: showLauncher() ran before maximise_ was
            // settled, so the maximising is done now.
            if (maximise_) {
                maximiseWindow(this);
            }
        }
    }
    // Reached in every case, so QMainWindow still does its own handling of the resize and the
    // activation.
    return QMainWindow::event(event);
}

void LauncherWindow::openEntry(const LauncherEntry& entry) {
    // The mode is written before the window is fetched and run, so the exercise starts with the
    // flag of the chosen entry. Calling an empty std::function would throw, hence the test.
    if (entry.setMode) {
        entry.setMode(context_.state);
    }
    // A null pointer means the program has no such window: nothing opens, though the mode has been
    // written.
    if (auto* dialog = context_.window<QDialog>(entry.window)) {
        execModal(*dialog);
    }
}

} // namespace kavento
