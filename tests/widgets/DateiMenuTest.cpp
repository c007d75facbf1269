// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateiMenu.h"
#include "JpegFile.h"
#include "Printing.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"
#include "core/ExportName.h"
#include "jpeg/JpegCodec.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kavento {
namespace {

using testing::RecordingPlatform;

constexpr QRgb kBackground = qRgb(160, 200, 255);
constexpr QRgb kCorner = qRgb(0, 160, 0);
constexpr QRgb kPanel = qRgb(220, 0, 0);

QWidget* colouredPanel(QWidget* parent, const QRect& box, QRgb colour) {
    auto* panel = new QWidget(parent);
    panel->setGeometry(box);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    panel->setPalette(palette);
    return panel;
}

// Stands in for an exercise window: a client area of a given size below the menu bar, with
// a green mark at its top-left corner, a red panel and a label in a pixel-sized font.
class ExerciseStandIn final : public QDialog {
public:
    explicit ExerciseStandIn(QSize clientSize = {400, 200}) {
        setWindowTitle(QStringLiteral("Übung"));
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        setPalette(palette);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* client = new QWidget(this);
        client->setFixedSize(clientSize);
        layout->addWidget(client);
        colouredPanel(client, QRect(0, 0, 20, 20), kCorner);
        colouredPanel(client,
                      QRect(clientSize.width() / 2, clientSize.height() / 2, clientSize.width() / 2,
                            clientSize.height() / 2),
                      kPanel);
        auto* label = new QLabel(QStringLiteral("Grundriss"), client);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        label->setFont(font);
        label->setGeometry(30, 30, 200, 40);
        // A one-bit drawing as the exercise windows show them: a black square on white.
        QImage drawing(40, 40, QImage::Format_Mono);
        drawing.fill(1);
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 30; ++x) {
                drawing.setPixel(x, y, 0);
            }
        }
        auto* picture = new QLabel(client);
        picture->setPixmap(QPixmap::fromImage(drawing));
        picture->setGeometry(drawingAt(clientSize).x(), drawingAt(clientSize).y(), 40, 40);
    }
    // Top-left corner of the drawing in the client area; its black square is 10 pixels inside.
    static QPoint drawingAt(QSize clientSize) { return {clientSize.width() / 4, clientSize.height() / 2}; }
};

// Stands in for the evaluation dialog: closes itself at once and notes whether the exercise
// window was still open when it was shown.
class EvaluationStandIn final : public QDialog {
public:
    QWidget* exercise = nullptr;
    std::vector<bool> exerciseVisibleWhenShown;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        exerciseVisibleWhenShown.push_back(exercise && exercise->isVisible());
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

QAction* actionNamed(QDialog& window, const QString& name) {
    QAction* action = window.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name.toStdString();
    return action;
}

// ---- helpers ----

void writeOld(const QString& file) {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alter Inhalt");
}

void expectOld(const QString& file) {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every file and folder below dir, hidden ones too, as sorted paths relative to it.
QStringList tree(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out << QDir(dir).relativeFilePath(it.next());
    }
    out.sort();
    return out;
}

QRect boundsOf(const QImage& page, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            const QColor wanted(colour);
            if (std::abs(pixel.red() - wanted.red()) < 12 && std::abs(pixel.green() - wanted.green()) < 12 &&
                std::abs(pixel.blue() - wanted.blue()) < 12) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

bool isBaselineAtQuality100(const QByteArray& file) {
    bool baseline = false;
    bool allOnes = false;
    for (qsizetype i = 2; i + 4 < file.size();) {
        if (static_cast<unsigned char>(file[i]) != 0xFF) {
            return false;
        }
        const auto marker = static_cast<unsigned char>(file[i + 1]);
        const int length =
            (static_cast<unsigned char>(file[i + 2]) << 8) | static_cast<unsigned char>(file[i + 3]);
        if (marker == 0xC0) {
            baseline = true;
        } else if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return false; // progressive, extended or lossless
        } else if (marker == 0xDB) {
            // 8-bit tables: one id byte, then 64 entries, all 1 at quality 100
            allOnes = true;
            for (int t = i + 4; t < i + 2 + length; t += 65) {
                for (int k = 1; k <= 64; ++k) {
                    allOnes = allOnes && file[t + k] == 1;
                }
            }
        } else if (marker == 0xDA) {
            break;
        }
        i += 2 + length;
    }
    return baseline && allOnes;
}

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a dead process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// The error box names the formed file, comes after the cursor is back, and nothing is left behind.
void expectCannotCreate(const RecordingPlatform& platform, const char* name) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Datei %1 kann nicht erstellt werden").arg(QString::fromUtf8(name)));
    EXPECT_EQ(platform.events.mid(platform.events.indexOf(QStringLiteral("cursor:busy"))),
              (QStringList{QStringLiteral("cursor:busy"), QStringLiteral("cursor:normal"),
                           QStringLiteral("message:") + platform.messages[0].text}));
    EXPECT_EQ(platform.busyDepth, 0);
}

class DateiMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A window with the Datei menu of a view-selection window, shown.
    DateiMenu& show(ExerciseStandIn& window, DateiMenuSpec spec = dateiMenuSpec(AuswahlFenster::KV1Fr)) {
        DateiMenu& menu = attachDateiMenu(window, context, std::move(spec));
        window.show();
        return menu;
    }

    [[nodiscard]] QString path(const QString& relative) const { return folder.filePath(relative); }

    RecordingPlatform platform;
    ProgramContext context{ProgramId::Kavento1, SeedSource(1u), platform.platform()};
    QTemporaryDir folder;
};

// ---- menu and difference table ----

struct MenuRow {
    WindowId window;
    const char* printName;
    const char* grafik;
    const char* schliessen;
    const char* filter;
    const char* suffix;
    bool evaluationOnClose;
};

TEST_F(DateiMenuTest, EveryExerciseWindowGetsItsRowOfTheTable) {
    const MenuRow rows[] = {
        {AuswahlFenster::KV1Fr, "menDrucken", "&Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV1Gr, "menDrucken", "&Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV2FL, "menDrucken", "&Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV2FS, "menDrucken", "&Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV2GL, "menDrucken", "&Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV2GS, "menDrucken", "&Grafik", "&Schliessen", "Grafikdatei (*.jpg)", "jpg", true},
        {AuswahlFenster::KV3FL, "menDrucken", "&Grafik", "&Schließen", "JPEG-Grafikdatei (*.jpg)", "", true},
        {AuswahlFenster::KV3FS, "menDrucken", "&Grafik", "&Schließen", "JPEG-Grafikdatei (*.jpg)", "", true},
        {AuswahlFenster::KV3GL, "menDrucken", "&Grafik", "&Schließen", "JPEG-Grafikdatei (*.jpg)", "", true},
        {AuswahlFenster::KV3GS, "menDrucken", "&Grafik", "&Schließen", "JPEG-Grafikdatei (*.jpg)", "", true},
        {WindowId::Risse, "MenDrucken", "Grafik", "&Schließen", "Grafikdatei (*.jpg)", "jpg", false},
    };
    EvaluationStandIn evaluation;
    context.windows.emplace_back(WindowId::Auswertung, &evaluation);
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.printName + std::string(" ") + row.filter + " row " + std::to_string(&row - rows));
        ExerciseStandIn window;
        show(window, dateiMenuSpec(row.window));
        auto* bar = window.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(window.layout()->menuBar(), bar);
        ASSERT_EQ(bar->actions().size(), 1);
        QMenu* datei = bar->actions().constFirst()->menu();
        ASSERT_NE(datei, nullptr);
        EXPECT_EQ(datei->objectName(), QStringLiteral("menDatei"));
        EXPECT_EQ(datei->title(), QStringLiteral("&Datei"));
        QStringList names;
        QStringList captions;
        for (const QAction* action : datei->actions()) {
            names << action->objectName();
            captions << action->text();
        }
        EXPECT_EQ(names, (QStringList{QString::fromUtf8(row.printName), QStringLiteral("menGrafik"),
                                      QStringLiteral("menSchliessen")}));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("&Drucken"), QString::fromUtf8(row.grafik),
                                         QString::fromUtf8(row.schliessen)}));

        platform.saveRequests.clear();
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();
        ASSERT_EQ(platform.saveRequests.size(), 1u);
        EXPECT_EQ(platform.saveRequests[0].filter, QString::fromUtf8(row.filter));
        EXPECT_EQ(platform.saveRequests[0].defaultSuffix, QString::fromUtf8(row.suffix));

        // With answers in the run only the view-selection windows open the evaluation.
        context.state.uebungsstand.gesamtanzahl = 1;
        evaluation.exercise = &window;
        evaluation.exerciseVisibleWhenShown.clear();
        actionNamed(window, QStringLiteral("menSchliessen"))->trigger();
        EXPECT_EQ(evaluation.exerciseVisibleWhenShown,
                  row.evaluationOnClose ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_THROW((void)dateiMenuSpec(WindowId::Auswertung), std::invalid_argument);
}

TEST_F(DateiMenuTest, GoesFirstIntoAMenuBarTheWindowAlreadyHas) {
    ExerciseStandIn window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Hilfe"));
    window.layout()->setMenuBar(bar);
    DateiMenu& menu = show(window);
    EXPECT_EQ(menu.menuBar(), bar);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(menu.clientRect(), QRect(QPoint(0, bar->height()), QSize(400, 200)));
}

// ---- picture export ----

struct ExportCase {
    const char* typed;    // relative to the test folder
    const char* expected; // the file that must exist afterwards
    const char* existing; // a file present beforehand, or nullptr
};

TEST_F(DateiMenuTest, ExportWritesTheWindowAsJpegUnderTheFormedName) {
    const ExportCase cases[] = {
        {"a.b.c", "a.jpg", nullptr},
        {"Aufgabe.1.bmp", "Aufgabe.jpg", nullptr},
        {"Aufgabe", "Aufgabe.jpg", "Aufgabe.jpg"}, // replaced without a question
        {"Unterordner/Bild.jpeg", "Unterordner/Bild.jpg", nullptr},
        {"Übungen/Würfel.ä.bmp", "Übungen/Würfel.jpg", nullptr},
        {"Übungen/..\\..\\Ausbruch.bmp", "Übungen/Ausbruch.jpg", nullptr},
        {"Mein Würfel Nr 1", "Mein Würfel Nr 1.jpg", nullptr},
        {"Ordner mit Leerzeichen/ Äußere Öffnung .ü.bmp", "Ordner mit Leerzeichen/ Äußere Öffnung .jpg",
         nullptr},
    };
    const QString workingDirectory = QDir::currentPath();
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString expected = dir.filePath(QString::fromUtf8(c.expected));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(expected).path()));
        if (c.existing) {
            QFile old(dir.filePath(QString::fromUtf8(c.existing)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alter Inhalt");
        }
        ExerciseStandIn window;
        show(window);
        platform.events.clear();
        platform.saveAnswers = {dir.filePath(QString::fromUtf8(c.typed))};
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();

        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.events,
                  (QStringList{QStringLiteral("capture"), QStringLiteral("save-dialog"),
                               QStringLiteral("cursor:busy"), QStringLiteral("cursor:normal")}));
        QFile written(expected);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(isBaselineAtQuality100(bytes));
        const jpeg::RgbImage picture = jpeg::decode(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
        EXPECT_EQ(QSize(picture.width, picture.height), window.frameGeometry().size());
        // Only the formed name; no temporary file is left beside it.
        const QStringList present =
            QDir(QFileInfo(expected).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(present, QStringList{QFileInfo(expected).fileName()});
        EXPECT_EQ(context.exportFolder, QFileInfo(expected).absolutePath());
        EXPECT_EQ(QDir::currentPath(), workingDirectory);
    }
}

TEST_F(DateiMenuTest, CaptureWithoutAReadableFrameDrawsOneAroundTheClient) {
    // The offscreen platform has no title bar to read back.
    ExerciseStandIn window;
    DateiMenu& menu = show(window);
    const QImage picture = QtWindowCapture().capture(&window).convertToFormat(QImage::Format_RGB32);
    const QImage client = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QPoint origin = boundsOf(picture, kCorner).topLeft() - menu.clientRect().topLeft();
    EXPECT_GT(origin.x(), 0);
    EXPECT_GT(origin.y(), origin.x()); // a title bar above, a border at the side
    EXPECT_GE(picture.width(), client.width() + 2 * origin.x());
    EXPECT_GT(picture.height(), client.height() + origin.y());
    EXPECT_EQ(picture.copy(QRect(origin, client.size())), client);
}

TEST_F(DateiMenuTest, NextSaveDialogOpensInTheFolderChosenLast) {
    ExerciseStandIn window;
    show(window);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("erste")));
    platform.saveAnswers = {path(QStringLiteral("erste/Bild"))};
    actionNamed(window, QStringLiteral("menGrafik"))->trigger();
    actionNamed(window, QStringLiteral("menGrafik"))->trigger(); // cancelled
    platform.saveAnswers = {QStringLiteral("Zweites.jpg")};      // a bare name: the dialog's folder
    actionNamed(window, QStringLiteral("menGrafik"))->trigger();

    ASSERT_EQ(platform.saveRequests.size(), 3u);
    EXPECT_EQ(platform.saveRequests[0].directory, QDir::currentPath());
    EXPECT_EQ(platform.saveRequests[1].directory, path(QStringLiteral("erste")));
    EXPECT_EQ(platform.saveRequests[2].directory, path(QStringLiteral("erste")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("erste/Bild.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("erste/Zweites.jpg"))));
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(DateiMenuTest, CancelledExportChangesNothing) {
    ExerciseStandIn window;
    show(window);
    platform.events.clear();
    actionNamed(window, QStringLiteral("menGrafik"))->trigger();
    EXPECT_EQ(platform.events, (QStringList{QStringLiteral("capture"), QStringLiteral("save-dialog")}));
    EXPECT_TRUE(context.exportFolder.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The name rule may form the name of a file that is there from a different name: "Klasse 4.b"
// writes "Klasse 4.jpg". Then the pupil is asked; a name the pupil typed is replaced as it is.
TEST_F(DateiMenuTest, ExportAsksBeforeReplacingAFileWhoseNameTheRuleFormed) {
    struct QuestionCase {
        const char* typed;
        const char* existing;       // nullptr: the folder is empty
        std::optional<bool> answer; // the pupil's answer; none: no question may come
        bool written;
    };
    const QuestionCase cases[] = {
        {"Klasse 4.b", "Klasse 4.jpg", false, false},
        {"Klasse 4.b", "Klasse 4.jpg", true, true},
        {"Bild.jpeg", "Bild.jpg", false, false},
        {"Übung.1.bmp", "Übung.jpg", true, true},
        {"Klasse 4.b", nullptr, std::nullopt, true},
        {"Aufgabe", "Aufgabe.jpg", std::nullopt, true},
        {"Aufgabe.jpg", "Aufgabe.jpg", std::nullopt, true},
        {"Klasse 4.b", "Klasse 4.b", std::nullopt, true}, // the typed name is not the one written
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over " + (c.existing ? c.existing : "nothing"));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (c.existing) {
            writeOld(dir.filePath(QString::fromUtf8(c.existing)));
        }
        ExerciseStandIn window;
        show(window);
        platform.events.clear();
        platform.messages.clear();
        platform.questions.clear();
        platform.questionAnswers.clear();
        if (c.answer) {
            platform.questionAnswers = {*c.answer};
        }
        platform.saveAnswers = {dir.filePath(QString::fromUtf8(c.typed))};
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();

        const QString formed = QString::fromStdString(exportTarget(c.typed).fileName);
        if (c.answer) {
            ASSERT_EQ(platform.questions.size(), 1u);
            EXPECT_EQ(platform.questions[0].first, QStringLiteral("Datei ersetzen"));
            EXPECT_EQ(platform.questions[0].second,
                      QStringLiteral("Die Datei „%1“ ist bereits vorhanden.\nSoll sie ersetzt werden?")
                          .arg(formed));
        } else {
            EXPECT_TRUE(platform.questions.empty());
        }
        EXPECT_TRUE(platform.messages.empty());
        QFile file(dir.filePath(formed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (c.written) {
            EXPECT_TRUE(isBaselineAtQuality100(bytes));
            EXPECT_TRUE(platform.events.endsWith(QStringLiteral("cursor:normal")));
        } else {
            EXPECT_EQ(bytes, QByteArray("alter Inhalt"));
            EXPECT_FALSE(platform.events.contains(QStringLiteral("cursor:busy")));
            EXPECT_EQ(entries(dir.path()), QStringList{formed}); // nothing else written
        }
        EXPECT_EQ(context.exportFolder, QFileInfo(dir.path()).absoluteFilePath());
    }
}

// Nothing before the first ".": the file would be a hidden ".jpg" the pupil cannot find again.
TEST_F(DateiMenuTest, ExportOfANameWithNothingBeforeTheDotWritesNothing) {
    for (const char* typed : {".jpg", ".x", "..", "Unterordner/.Bild.jpg"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Unterordner")));
        ExerciseStandIn window;
        show(window);
        platform.events.clear();
        platform.messages.clear();
        platform.saveAnswers = {path(QString::fromUtf8(typed))};
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();
        const QString lastPart = QString::fromUtf8(typed).section(QLatin1Char('/'), -1);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(platform.messages[0].text,
                  QStringLiteral("„%1“ ergibt keinen Dateinamen: Vor dem ersten Punkt muss ein Name stehen.")
                      .arg(lastPart));
        EXPECT_FALSE(platform.events.contains(QStringLiteral("cursor:busy")));
        EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Unterordner")});
        EXPECT_TRUE(entries(path(QStringLiteral("Unterordner"))).isEmpty());
    }
}

// A replaced file keeps its mode bits, a read-only one too where the user may replace it (root).
TEST_F(DateiMenuTest, ReplacedFileKeepsItsMode) {
    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0600), mode_t(0444)}) {
        SCOPED_TRACE(mode);
        const QString target = path(QStringLiteral("Aufgabe.jpg"));
        writeOld(target);
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {
            ASSERT_TRUE(QFile::remove(target));
            continue; // not replaceable for this user: the export fault ReadOnlyFile
        }
        ExerciseStandIn window;
        show(window);
        platform.messages.clear();
        platform.saveAnswers = {path(QStringLiteral("Aufgabe"))};
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();
        EXPECT_TRUE(platform.messages.empty());
        struct stat written {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, mode);
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(isBaselineAtQuality100(file.readAll()));
        ASSERT_TRUE(QFile::remove(target));
    }
}

TEST_F(DateiMenuTest, JpegFileIsWrittenWholeOrNotAtAll) {
    // A picture that does not compress much: large writes go past Qt's buffer.
    QImage noise(800, 600, QImage::Format_RGB32);
    Random random;
    random.seed(5);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            noise.setPixel(x, y, qRgb(random.draw(256), random.draw(256), random.draw(256)));
        }
    }
    const QString target = path(QStringLiteral("Bild.jpg"));
    for (const rlim_t limit : {rlim_t(256), rlim_t(20000), rlim_t(400000)}) {
        SCOPED_TRACE(limit);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
        old.close();
        {
            const FileSizeLimit full(limit);
            EXPECT_FALSE(writeJpegFile(noise, target));
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
        old.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Bild.jpg")});
    }
    ASSERT_TRUE(writeJpegFile(noise, target));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_GT(bytes.size(), 400000);
    const jpeg::RgbImage decoded =
        jpeg::decode({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    EXPECT_EQ(QSize(decoded.width, decoded.height), noise.size());
}

// File names are limited to 255 bytes. A formed name that fits is written (the temporary file
// beside it must not need more); the longer ones are export faults below.
TEST_F(DateiMenuTest, LongNamesUpToTheLimitAreWritten) {
    const QString ae = QStringLiteral("ä"); // two bytes in UTF-8
    const QString stems[] = {
        QString(251, QLatin1Char('a')),         // 255 bytes with ".jpg"
        ae.repeated(125) + QStringLiteral("b"), // 255 bytes
    };
    for (const QString& stem : stems) {
        SCOPED_TRACE(stem.toStdString());
        const QString name = stem + QStringLiteral(".jpg");
        const QString target = path(name);
        writeOld(target);
        platform.messages.clear();
        platform.events.clear();
        ExerciseStandIn window;
        show(window);
        platform.saveAnswers = {path(stem + QStringLiteral(".bmp"))};
        platform.questionAnswers = {true};
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();
        EXPECT_TRUE(platform.messages.empty());
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(isBaselineAtQuality100(written.readAll()));
        EXPECT_EQ(entries(folder.path()), QStringList{name});
        ASSERT_TRUE(QFile::remove(target));
    }
}

// ---- export under bad conditions ----
// One table; the unprivileged run (ExportFaults.Unprivileged) runs this whole suite again as a
// user for whom read-only files and folders are really read-only. Each case: the error box with
// the formed name after the cursor is back, no partial or temporary file, an existing file
// untouched, nothing else changed.

enum class Fault {
    None,                  // the name or the folder alone makes the write fail
    DiskFull,              // the file size limit is reached 256 bytes into the picture
    ReadOnlyFile,          // the file of the formed name is read-only
    ReadOnlyFolder,        // the folder may be read but not written
    FolderRemoved,         // the folder chosen in the dialog is removed while the dialog is open
    FolderReplacedByAFile, // ... and a file of its name is put in its place
};

struct ExportFault {
    const char* name;
    Fault fault;
    QString folder;    // where the pupil saves: relative to the test folder ("" itself), or absolute
    QString typed;     // the name typed in the save dialog
    QString formed;    // the name the error box gives
    bool oldFile;      // a file of the formed name is there beforehand
    bool asked;        // the pupil is asked whether to replace it, and says "Ja"
    QStringList after; // what the test folder holds afterwards (tree)
};

void PrintTo(const ExportFault& c, std::ostream* out) {
    *out << c.name;
}

QString longName(int length, char letter, const char* suffix) {
    return QString(length, QLatin1Char(letter)) + QLatin1String(suffix);
}

// clang-format off
const ExportFault kExportFaults[] = {
    {"DiskFull", Fault::DiskFull, {}, QStringLiteral("Würfel.2"), QStringLiteral("Würfel.jpg"), true, true,
     {QStringLiteral("Würfel.jpg")}},
    // Nobody may create files in /proc, root included.
    {"FolderNobodyMayWriteIn", Fault::None, QStringLiteral("/proc"), QStringLiteral("Aufgabe.1.bmp"),
     QStringLiteral("Aufgabe.jpg"), false, false, {}},
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, QStringLiteral("schreibgeschuetzt"), QStringLiteral("Aufgabe"),
     QStringLiteral("Aufgabe.jpg"), true, false,
     {QStringLiteral("schreibgeschuetzt"), QStringLiteral("schreibgeschuetzt/Aufgabe.jpg")}},
    {"ReadOnlyFile", Fault::ReadOnlyFile, {}, QStringLiteral("Würfel.bmp"), QStringLiteral("Würfel.jpg"), true, true,
     {QStringLiteral("Würfel.jpg")}},
    // Not created again behind the pupil's back.
    {"FolderRemovedWhileTheDialogIsOpen", Fault::FolderRemoved, QStringLiteral("Ordner"),
     QStringLiteral("Aufgabe 3.bmp"), QStringLiteral("Aufgabe 3.jpg"), false, false, {}},
    {"FolderReplacedByAFileWhileTheDialogIsOpen", Fault::FolderReplacedByAFile, QStringLiteral("Ordner"),
     QStringLiteral("Aufgabe 3.bmp"), QStringLiteral("Aufgabe 3.jpg"), false, false, {QStringLiteral("Ordner")}},
    // Names over the 255-byte limit: the error box gives the whole formed name.
    {"NameOf256Bytes", Fault::None, {}, longName(252, 'a', ".bmp"), longName(252, 'a', ".jpg"), false, false, {}},
    {"NameOf300Characters", Fault::None, {}, longName(300, 'x', ".bmp"), longName(300, 'x', ".jpg"), false, false,
     {}},
    {"NameOf300CharactersWithUmlauts", Fault::None, {},
     QStringLiteral("Würfel ").repeated(43) + QStringLiteral("x.bmp"),
     QStringLiteral("Würfel ").repeated(43) + QStringLiteral("x.jpg"), false, false, {}},
};
// clang-format on

class ExportFaultTest : public DateiMenuTest, public ::testing::WithParamInterface<ExportFault> {};

TEST_P(ExportFaultTest, ReportsTheFormedNameAndKeepsWhatWasThere) {
    const ExportFault& c = GetParam();
    const QString dir = QDir::isAbsolutePath(c.folder) ? c.folder : QDir(folder.path()).filePath(c.folder);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = QDir(dir).filePath(c.formed);
    if (c.oldFile) {
        writeOld(target);
    }
    // Whatever the case made read-only is writable again when it ends, so the test folder goes.
    struct Writable {
        QString path;
        ~Writable() {
            if (!path.isEmpty()) {
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
            }
        }
    } writableAgain;
    const QString notWritable = c.fault == Fault::ReadOnlyFile ? target : dir;
    switch (c.fault) {
    case Fault::ReadOnlyFile:
        QFile::setPermissions(target,
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        break;
    case Fault::ReadOnlyFolder:
        writableAgain.path = dir;
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        break;
    case Fault::FolderRemoved:
    case Fault::FolderReplacedByAFile:
        platform.onSaveAnswer = [&](const QString&) {
            ASSERT_TRUE(QDir(dir).removeRecursively());
            if (c.fault == Fault::FolderReplacedByAFile) {
                writeOld(dir);
            }
        };
        break;
    case Fault::None:
    case Fault::DiskFull:
        break;
    }
    if ((c.fault == Fault::ReadOnlyFile || c.fault == Fault::ReadOnlyFolder) &&
        ::access(QFile::encodeName(notWritable).constData(), W_OK) == 0) {
        GTEST_SKIP() << "permissions do not bind this user (root); the unprivileged run "
                        "(ExportFaults.Unprivileged) covers it";
    }

    ExerciseStandIn window;
    show(window);
    platform.saveAnswers = {QDir(dir).filePath(c.typed)};
    platform.questionAnswers = {true};
    {
        std::optional<FileSizeLimit> full;
        if (c.fault == Fault::DiskFull) {
            full.emplace(256); // the disk fills up half-way through the picture
        }
        actionNamed(window, QStringLiteral("menGrafik"))->trigger();
    }

    EXPECT_EQ(platform.questions.size(), c.asked ? 1u : 0u);
    expectCannotCreate(platform, c.formed.toUtf8().constData());
    if (c.oldFile) {
        expectOld(target);
    } else {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    if (c.fault == Fault::FolderReplacedByAFile) {
        expectOld(dir);
    }
    EXPECT_EQ(tree(folder.path()), c.after);
}

INSTANTIATE_TEST_SUITE_P(ExportFaults, ExportFaultTest, ::testing::ValuesIn(kExportFaults),
                         [](const ::testing::TestParamInfo<ExportFault>& info) { return info.param.name; });

// ---- close ----

// Opens the window modally as the launcher does and runs the step inside; false when the
// window was still open a few seconds later.
bool runModal(QDialog& window, const std::function<void()>& step) {
    bool timedOut = false;
    QTimer::singleShot(0, &window, step);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, [&] {
        timedOut = true;
        window.done(QDialog::Rejected);
    });
    guard.start(5000);
    window.exec();
    return !timedOut;
}

struct CloseCase {
    const char* name;
    std::int32_t gesamtanzahl;
    bool throughMenu;
    bool hasEvaluation;
    bool expectEvaluation;
};

TEST_F(DateiMenuTest, SchliessenShowsTheEvaluationOnlyAfterAnswers) {
    const CloseCase cases[] = {
        {"menu, no answers", 0, true, true, false},
        {"menu, answers", 3, true, true, true},
        {"close box, answers", 3, false, true, false},
        {"menu, answers, program without evaluation", 3, true, false, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExerciseStandIn window;
        attachDateiMenu(window, context, dateiMenuSpec(AuswahlFenster::KV2FL));
        EvaluationStandIn evaluation;
        evaluation.exercise = &window;
        context.windows.clear();
        if (c.hasEvaluation) {
            context.windows.emplace_back(WindowId::Auswertung, &evaluation);
        }
        context.state.uebungsstand.gesamtanzahl = c.gesamtanzahl;
        ASSERT_TRUE(runModal(window, [&] {
            if (c.throughMenu) {
                actionNamed(window, QStringLiteral("menSchliessen"))->trigger();
            } else {
                window.close(); // what the close box does
            }
        }));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(evaluation.exerciseVisibleWhenShown,
                  c.expectEvaluation ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(DateiMenuTest, WindowMaySupplyItsOwnClosePolicy) {
    ExerciseStandIn window;
    DateiMenuSpec spec = dateiMenuSpec(WindowId::Risse);
    int asked = 0;
    spec.close = [&](QDialog& closing, ProgramContext& shared) {
        EXPECT_EQ(&closing, &window);
        EXPECT_EQ(&shared, &context);
        ++asked;
    };
    show(window, spec);
    actionNamed(window, QStringLiteral("menSchliessen"))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible()); // the policy chose not to close
}

// ---- print ----

QImage renderPdf(const QString& pdf, const QString& directory) {
    const QString prefix = directory + QStringLiteral("/seite");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

TEST_F(DateiMenuTest, PrintsTheClientAreaScaledToFitAtTheTopLeft) {
    // The printable area of the default page, in points: 1 pixel at 72 dpi.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    const QRect printable = reference.pageLayout().paintRectPoints();

    for (const QSize client : {QSize(400, 200), QSize(200, 400), QSize(792, 554)}) {
        SCOPED_TRACE(client.width());
        ExerciseStandIn window(client);
        show(window);
        platform.events.clear();
        platform.printToFile = path(QStringLiteral("seite.pdf"));
        actionNamed(window, QStringLiteral("menDrucken"))->trigger();
        EXPECT_EQ(platform.events, (QStringList{QStringLiteral("print-dialog"), QStringLiteral("cursor:busy"),
                                                QStringLiteral("cursor:normal")}));
        EXPECT_TRUE(platform.messages.empty());

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {platform.printToFile});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_TRUE(info.readAll().contains("Pages:           1"));
        QProcess text; // vector output: the label's text is text in the PDF
        text.start(QStringLiteral("pdftotext"), {platform.printToFile, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        EXPECT_TRUE(text.readAll().contains("Grundriss"));

        const QImage page = renderPdf(platform.printToFile, folder.path());
        ASSERT_FALSE(page.isNull());
        const QRect printed = boundsOf(page, kBackground) | boundsOf(page, kCorner) | boundsOf(page, kPanel);
        const double scale = std::min(double(printable.width()) / client.width(),
                                      double(printable.height()) / client.height());
        EXPECT_NEAR(printed.left(), printable.left(), 1.5);
        EXPECT_NEAR(printed.top(), printable.top(), 1.5);
        EXPECT_NEAR(printed.width(), client.width() * scale, 2.0);
        EXPECT_NEAR(printed.height(), client.height() * scale, 2.0);
        // The client's corner mark, not the menu bar, sits at the top-left corner.
        EXPECT_EQ(boundsOf(page, kCorner).topLeft(), printed.topLeft());
        // The drawing is printed where it is in the window, black square included.
        const QPointF square = QPointF(ExerciseStandIn::drawingAt(client) + QPoint(20, 20)) * scale;
        EXPECT_EQ(page.pixel((printed.topLeft() + square).toPoint()), qRgb(0, 0, 0));
        const QRect panel = boundsOf(page, kPanel);
        EXPECT_NEAR(panel.left(), printed.center().x(), 2.0);
        EXPECT_NEAR(panel.top(), printed.center().y(), 2.0);
    }
}

TEST_F(DateiMenuTest, PrintCancelledOrFailing) {
    ExerciseStandIn window;
    show(window);
    actionNamed(window, QStringLiteral("menDrucken"))->trigger(); // the print dialog is cancelled
    EXPECT_EQ(platform.events, QStringList{QStringLiteral("print-dialog")});
    EXPECT_TRUE(platform.messages.empty());

    platform.events.clear();
    platform.printToFile = QStringLiteral("/proc/kein/Drucker.pdf");
    actionNamed(window, QStringLiteral("menDrucken"))->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform.events, (QStringList{QStringLiteral("print-dialog"), QStringLiteral("cursor:busy"),
                                            QStringLiteral("cursor:normal"),
                                            QStringLiteral("message:") + DateiMenu::kPrintFailed}));
    EXPECT_EQ(platform.busyDepth, 0);
}

QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool isReadablePdf(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    return info.waitForFinished() && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0 &&
           info.readAllStandardError().isEmpty();
}

// Prints the window to the PDF file through the Datei menu; true when no message came.
bool printTo(RecordingPlatform& platform, ExerciseStandIn& window, const QString& pdf) {
    platform.messages.clear();
    platform.events.clear();
    platform.printToFile = pdf;
    actionNamed(window, QStringLiteral("menDrucken"))->trigger();
    EXPECT_EQ(platform.busyDepth, 0);
    if (platform.messages.empty()) {
        return true;
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Beim Drucken ist ein Fehler aufgetreten."));
    EXPECT_EQ(platform.events.constLast(), QStringLiteral("message:") + platform.messages[0].text);
    return false;
}

// A print to a PDF file that cannot be written whole says so and loses nothing: an existing PDF
// stays as it was, and no empty, partial or temporary file is left.
TEST_F(DateiMenuTest, PrintToAFileThatCannotBeWrittenWholeKeepsWhatWasThere) {
    ExerciseStandIn window;
    show(window);
    const QString pdf = path(QStringLiteral("Seite.pdf"));
    ASSERT_TRUE(printTo(platform, window, pdf));
    const QByteArray first = contentsOf(pdf);
    ASSERT_TRUE(isReadablePdf(pdf));
    ASSERT_GT(first.size(), 1024);
    for (const rlim_t limit : {rlim_t(256), rlim_t(first.size() / 2), rlim_t(first.size() - 16)}) {
        SCOPED_TRACE(limit);
        bool printed = true;
        {
            const FileSizeLimit full(limit);
            printed = printTo(platform, window, pdf);
        }
        EXPECT_FALSE(printed);
        EXPECT_EQ(contentsOf(pdf), first);
        {
            const FileSizeLimit full(limit);
            printed = printTo(platform, window, path(QStringLiteral("Neu.pdf")));
        }
        EXPECT_FALSE(printed);
        EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Seite.pdf")});
    }
}

// The same on a real file system that fills up: a small tmpfs (needs root to mount it).
TEST_F(DateiMenuTest, PrintToAFullFileSystemKeepsWhatWasThere) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=512k"), QStringLiteral("kavento-test"), mountPoint.path()}) !=
        0) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    const struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
    } unmount{mountPoint.path()};

    ExerciseStandIn window;
    show(window);
    const QString pdf = mountPoint.filePath(QStringLiteral("Seite.pdf"));
    ASSERT_TRUE(printTo(platform, window, pdf));
    const QByteArray first = contentsOf(pdf);
    ASSERT_TRUE(isReadablePdf(pdf));

    // Fill the file system, then free a little less than a PDF needs.
    QFile filler(mountPoint.filePath(QStringLiteral("Füller")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    for (const qint64 freed : {qint64(0), qint64(first.size() / 2)}) {
        SCOPED_TRACE(freed);
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - freed)));
        EXPECT_FALSE(printTo(platform, window, pdf));
        EXPECT_EQ(contentsOf(pdf), first);
        EXPECT_TRUE(isReadablePdf(pdf));
        EXPECT_FALSE(printTo(platform, window, mountPoint.filePath(QStringLiteral("Neu.pdf"))));
        EXPECT_EQ(entries(mountPoint.path()),
                  (QStringList{QStringLiteral("Füller"), QStringLiteral("Seite.pdf")}));
    }
    // With room again the PDF is replaced whole.
    ASSERT_TRUE(filler.remove());
    EXPECT_TRUE(printTo(platform, window, pdf));
    EXPECT_TRUE(isReadablePdf(pdf));
    EXPECT_EQ(entries(mountPoint.path()), QStringList{QStringLiteral("Seite.pdf")});
}

} // namespace
} // namespace kavento