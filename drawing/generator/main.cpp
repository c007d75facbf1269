// SPDX-License-Identifier: GPL-3.0-or-later
// kavento-assets: draws every picture the programs embed, from the body catalogues.
#include "Icons.h"
#include "Sheets.h"
#include "catalogue/Catalogue.h"
#include "core/Windows.h"
#include "flat/Frames.h"
#include "flat/Renditions.h"
#include "jpeg/JpegCodec.h"
#include "solid/CatalogueRendering.h"
#include "solid/Model.h"
#include "title/TitlePicture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace kavento;
using namespace kavento::drawing;

namespace {

const char* const kUsage =
    "Aufruf: kavento-assets [--out VERZEICHNIS] [--sheet VERZEICHNIS] [--icons VERZEICHNIS]\n"
    "                       [--web VERZEICHNIS] [--catalogues VERZEICHNIS]\n"
    "\n"
    "  --out VERZEICHNIS         schreibt alle Bilder, je Programm ein Unterverzeichnis\n"
    "                            (KaventoN/imgFrL01.bmp, KaventoN/Fenster/Rahmen1.bmp, ...),\n"
    "                            und die Körper jedes Katalogs (KaventoN/Koerper/leicht.txt)\n"
    "  --sheet VERZEICHNIS       schreibt je Satz oder Fenster einen Kontaktbogen (PNG)\n"
    "  --web VERZEICHNIS         schreibt dieselben Bilder für die Browser-Ausgabe, jede\n"
    "                            Zeichnung als PNG mit 1 Bit je Pixel\n"
    "  --icons VERZEICHNIS       schreibt je Programm ein Symbol in den üblichen Größen\n"
    "                            (16x16/Kavento1.png ... 256x256/Kavento4.png)\n"
    "  --catalogues VERZEICHNIS  liest die Körperkataloge (*.kat) von dort\n"
    "  -h, --help                zeigt diese Hilfe an\n"
    "\n"
    "Mindestens eine der Angaben --out, --sheet, --web und --icons ist nötig.\n";

// One picture the programs embed, with where it goes: KaventoN[/window]/name.ext.
struct Output {
    QString program;
    // Empty for pictures that belong to no window; writePictures then puts the file straight into
    // the program's folder.
    QString window;
    QString name;
    QImage image;
    QString sheet; // the contact sheet that shows it
    int group = 0; // body number, or 0
    QString note;  // what a candidate shows, on the sheet beside its name
    int candidate = 0;
    int sameAs = 0;             // a picture another body gave first (shown on the sheet, written once)
    // Same order as kScales: writePictures takes the scale for the file name from the index alone.
    std::vector<QImage> scaled; // the picture for each screen scale of kScales, written beside it
};

struct Outputs {
    // The order counts: writeSheets starts a new group whenever the title changes from one picture
    // to the next, so pictures of one group must stand together.
    std::vector<Output> pictures;
    // the title picture of each program at its designed size, then at each scale of kScales
    std::map<int, std::vector<jpeg::RgbImage>> titles;
    std::string unreadable; // what the readability lint found, one finding a line; empty if nothing
};

// A picture's file name (without its extension) in a rendition: imgFrL01.x150 beside imgFrL01.
QString renditionName(const QString& name, std::size_t rendition) {
    return name + QString::fromStdString(renditionMark(rendition));
}

// The array length is tied to kScales, so the result has exactly one image per scale, in the same
// order.
std::vector<QImage> scaledImages(const std::array<Bitmap, kScales.size()>& scaled) {
    std::vector<QImage> images;
    for (const Bitmap& b : scaled) {
        images.push_back(assets::toQImage(b));
    }
    return images;
}

// Calls draw once for each entry of kScales and once more at 1.0 for the base picture, so draw
// must return a QImage for whatever scale it is given. The sheet name ends in "-Rahmen", by which
// writeSheets recognises these sheets and lays them out two groups to a row.
template <typename Draw>
void drawnOutput(Outputs& out, const char* program, const char* window, const char* name, const Draw& draw) {
    std::vector<QImage> scaled;
    for (const double scale : kScales) {
        scaled.push_back(draw(scale));
    }
    // The values are matched to the fields of Output by position. A field added in the middle of
    // the struct shifts them here and in drawings.
    out.pictures.push_back({QString::fromLatin1(program),
                            QString::fromLatin1(window),
                            QString::fromLatin1(name),
                            draw(1.0),
                            QStringLiteral("%1-Rahmen").arg(QString::fromLatin1(program)),
                            0,
                            {},
                            0,
                            0,
                            std::move(scaled)});
}

// A frame picture of a view-selection window, in the window's folder of its program's.
void frameOutput(Outputs& out, AuswahlFenster fenster, const char* name, Bitmap (*frame)(double)) {
    const std::string program = programmOrdner(fenster);
    const std::string window(eintrag(fenster).klasse);
    drawnOutput(out, program.c_str(), window.c_str(), name,
                [frame](double scale) { return assets::toQImage(frame(scale)); });
}

void frames(Outputs& out) {
    frameOutput(out, AuswahlFenster::KV1Fr, "Rahmen1", twoViewFrame);
    frameOutput(out, AuswahlFenster::KV1Fr, "Rahmen2", plainFrame);
    frameOutput(out, AuswahlFenster::KV1Gr, "Rahmen1", plainFrame);
    frameOutput(out, AuswahlFenster::KV1Gr, "Rahmen2", twoViewFrame);
    frameOutput(out, AuswahlFenster::KV2GL, "Leer", threeViewFrame);
    frameOutput(out, AuswahlFenster::KV2GS, "Leer", threeViewFrame);
    frameOutput(out, AuswahlFenster::KV3GL, "Leer", twoViewFrame);
    frameOutput(out, AuswahlFenster::KV3GS, "Leer", threeViewFrame);
    // The arrow glyphs of the view-selection windows (not in the quiz program).
    for (const char* program : {"Kavento1", "Kavento3", "Kavento4"}) {
        for (const auto& [name, direction, greyed] :
             {std::tuple{"PfeilLinks", ArrowDirection::Left, false},
              std::tuple{"PfeilLinksGrau", ArrowDirection::Left, true},
              std::tuple{"PfeilRechts", ArrowDirection::Right, false},
              std::tuple{"PfeilRechtsGrau", ArrowDirection::Right, true}}) {
            drawnOutput(out, program, "", name, [direction, greyed](double scale) {
                return assets::toQImage(arrowGlyph(direction, greyed, scale));
            });
        }
        drawnOutput(out, program, "", "Haken",
                    [](double scale) { return assets::withAlpha(checkGlyph(scale)); });
    }
}

// Findings are collected, not thrown, so that main can still write the contact sheets before the
// run fails because of them.
void drawings(Outputs& out, const std::vector<Catalogue>& catalogues) {
    std::string unreadable;
    int findings = 0;
    for (const Catalogue& c : catalogues) {
        const QString program = QString::fromStdString(c.program);
        for (const RenderedPicture& p : renderCatalogue(c)) {
            for (const std::string& finding : p.findings) {
                // The line break goes in front because the headline with the count is put before
                // the whole list at the end.
                unreadable += "\n" + finding;
                ++findings;
            }
            out.pictures.push_back({program, QString::fromStdString(p.spec->window),
                                    QString::fromStdString(p.name), assets::toQImage(p.bitmap),
                                    QStringLiteral("%1-%2").arg(program, QString::fromStdString(c.sheet)),
                                    p.body, QString::fromStdString(p.note), p.candidate, p.sameAs,
                                    scaledImages(p.scaled)});
        }
    }
    // Without findings the text stays empty, which is what main tests to decide whether the run
    // may go on.
    if (findings > 0) {
        out.unreadable = std::to_string(findings) + " Befunde: schwer lesbare Zeichnungen" + unreadable;
    }
}

// The catalogue and bodies of a program's title picture; no catalogue when there is none at all.
struct TitleChoice {
    // Points into the vector handed to titleChoice, so that vector must outlive the choice and
    // must not be changed meanwhile.
    const Catalogue* catalogue = nullptr;
    std::vector<int> bodies;
};

// Looks first for a catalogue of this program that names title bodies, then for the first
// catalogue of any program that does. A catalogue with an empty titleBodies is passed over in both
// searches, so a choice with a catalogue has at least one body.
TitleChoice titleChoice(int program, const std::vector<Catalogue>& catalogues) {
    const std::string name = "Kavento" + std::to_string(program);
    // A program shows its own bodies; until its catalogue exists, the first catalogue's.
    const Catalogue* own = nullptr;
    for (const Catalogue& c : catalogues) {
        if (c.program == name && !c.titleBodies.empty()) {
            own = &c;
            break;
        }
    }
    if (own == nullptr) {
        for (const Catalogue& c : catalogues) {
            if (!c.titleBodies.empty()) {
                own = &c;
                break;
            }
        }
    }
    if (own == nullptr) {
        // The callers treat this differently: titles draws the picture without bodies, writeIcons
        // throws.
        return {};
    }
    // A copy, since the rotation below must not touch the catalogue's own order.
    std::vector<int> bodies = own->titleBodies;
    if (own->program != name) {
        // Borrowed bodies are turned by the program number so that programs sharing a catalogue
        // can lead with different ones. With bodies 10, 11, 12, program 2 gets 12, 10, 11, while
        // program 3 turns by 3 % 3 = 0 and keeps the order. The list is not empty here, so the
        // remainder is defined.
        std::rotate(bodies.begin(), bodies.begin() + program % static_cast<int>(bodies.size()), bodies.end());
    }
    return {own, bodies};
}

void titles(Outputs& out, const std::vector<Catalogue>& catalogues) {
    for (int program = 1; program <= 4; ++program) {
        const TitleChoice choice = titleChoice(program, catalogues);
        // The designed size must come first: writeSheets shows the front picture, and
        // writePictures names picture i after kScales[i - 1]. The scales are spelled out, so a
        // longer kScales needs this list extended as well.
        for (const double scale : std::array{1.0, kScales[0], kScales[1], kScales[2]}) {
            out.titles[program].push_back(
                choice.catalogue == nullptr ? titlePicture(program, Catalogue{}, {}, scale)
                                            : titlePicture(program, *choice.catalogue, choice.bodies, scale));
        }
    }
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure like a failed open. The result of mkpath is not looked at,
    // because a folder that could not be made shows up here when the file does not open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("kann " + path.toStdString() + " nicht schreiben");
    }
}

void save(const QImage& image, const QString& path, const char* format) {
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, format)) {
        throw std::runtime_error("kann " + path.toStdString() + " nicht schreiben");
    }
}

// The desktop embeds BMP (PNG where a picture has transparency); the browser reads PNG only.
enum class PictureFormat { Desktop, Web };

void writePictures(const Outputs& out, const QString& dir, PictureFormat pictureFormat) {
    for (const Output& o : out.pictures) {
        if (o.sameAs != 0) {
            continue;
        }
        const QString folder =
            o.window.isEmpty() ? dir + "/" + o.program : dir + "/" + o.program + "/" + o.window;
        // Pictures with transparency go into PNG, which keeps it; the rest into BMP.
        const bool alpha = o.image.hasAlphaChannel() || pictureFormat == PictureFormat::Web;
        const QString suffix = alpha ? QStringLiteral(".png") : QStringLiteral(".bmp");
        const char* format = alpha ? "PNG" : "BMP";
        save(o.image, folder + "/" + o.name + suffix, format);
        for (std::size_t i = 0; i < o.scaled.size(); ++i) {
            save(o.scaled[i], folder + "/" + renditionName(o.name, i + 1) + suffix, format);
        }
    }
    for (const auto& [program, images] : out.titles) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::vector<std::uint8_t> jpeg = jpeg::encode(images[i], 95);
            const QString name = renditionName(QStringLiteral("imgBld"), i);
            writeBytes(
                QStringLiteral("%1/Kavento%2/%3.jpg").arg(dir).arg(program).arg(name),
                QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size())));
        }
    }
}

void writeSheets(const Outputs& out, const QString& dir) {
    std::map<QString, std::vector<assets::SheetGroup>> sheets;
    for (const Output& o : out.pictures) {
        // The group title is the body number if there is one, else the block of four a candidate
        // falls in, else the window. Candidate 6 gives (6 - 1) / 4 * 4 + 1 = 5, so 5 to 8 share
        // the title "ab 5".
        auto& groups = sheets[o.sheet];
        // Candidate lists in rows of four, so that the sheet stays readable.
        const QString title =
            o.group > 0 ? QStringLiteral("Körper %1").arg(o.group)
            : o.candidate > 0
                ? QStringLiteral("%1, Kandidaten ab %2").arg(o.window).arg((o.candidate - 1) / 4 * 4 + 1)
                : o.window;
        // Compares with the last group only; a title that comes back after another one opens a
        // second group of the same name.
        if (groups.empty() || groups.back().title != title) {
            groups.push_back({title, {}});
        }
        QString label = o.note.isEmpty() ? o.name : o.name + ": " + o.note;
        if (o.sameAs != 0) {
            label += QStringLiteral(" (wie K. %1)").arg(o.sameAs);
        }
        groups.back().pictures.push_back({label, o.image});
    }
    for (const auto& [name, groups] : sheets) {
        const int perRow = name.endsWith(QStringLiteral("Rahmen")) ? 2 : 3;
        save(assets::contactSheet(name, groups, perRow), dir + "/" + name + ".png", "PNG");
    }
    for (const auto& [program, images] : out.titles) {
        const jpeg::RgbImage& rgb = images.front();
        // This QImage only borrows the pixels of rgb. The line length of width * 3 has to be
        // given, because QImage otherwise expects each line to be padded to a multiple of four
        // bytes. copy() then makes an image that owns its data.
        QImage image(rgb.pixels.data(), rgb.width, rgb.height, rgb.width * 3, QImage::Format_RGB888);
        save(image.copy(), QStringLiteral("%1/Kavento%2-Titel.png").arg(dir).arg(program), "PNG");
    }
}

// Each program's icon is the first body of its title picture, in the program's colours.
void writeIcons(const std::vector<Catalogue>& catalogues, const QString& dir) {
    for (int program = 1; program <= 4; ++program) {
        const TitleChoice choice = titleChoice(program, catalogues);
        if (choice.catalogue == nullptr) {
            throw std::runtime_error("kein Katalog nennt Körper für ein Titelbild, also kein Symbol");
        }
        const jpeg::RgbImage body = titlePicture(program, *choice.catalogue, {choice.bodies.front()});
        // The same title picture with no catalogue and no bodies; programIcon is given both, the
        // one with the body and the empty one.
        const jpeg::RgbImage background = titlePicture(program, Catalogue{}, {});
        for (const int size : assets::kIconSizes) {
            save(assets::programIcon(body, background, size),
                 QStringLiteral("%1/%2x%2/Kavento%3.png").arg(dir).arg(size).arg(program), "PNG");
        }
    }
}

// Each catalogue's bodies as their exact surfaces, for turning them in three dimensions:
// KaventoN/Koerper/SHEET.txt.
void writeBodies(const std::vector<Catalogue>& catalogues, const QString& dir) {
    for (const Catalogue& c : catalogues) {
        koerper::BoundarySet set{
            c.program, c.sheet, c.scale, c.width, c.depth, c.height, koerper::catalogueViews(c), {}};
        for (const Body& body : c.bodies) {
            set.bodies.push_back(Model(c, body).boundary());
        }
        const std::string text = koerper::writeBoundaries(set);
        writeBytes(QStringLiteral("%1/%2/Koerper/%3.txt")
                       .arg(dir, QString::fromStdString(c.program), QString::fromStdString(c.sheet)),
                   QByteArray::fromStdString(text));
    }
}

int usageError(const QString& problem) {
    std::fprintf(stderr, "kavento-assets: %s\n\n%s", qPrintable(problem), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Text on the contact sheets needs fonts, hence a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption icons(QStringLiteral("icons"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption web(QStringLiteral("web"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption catalogues(QStringLiteral("catalogues"), QString(), QStringLiteral("DIR"),
                                        QStringLiteral(KAVENTO_CATALOGUE_DIR));
    parser.addOptions({help, out, sheet, icons, web, catalogues});
    if (!parser.parse(QCoreApplication::arguments())) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(
            QStringLiteral("unerwartetes Argument: %1").arg(parser.positionalArguments().constFirst()));
    }
    if (!parser.isSet(out) && !parser.isSet(sheet) && !parser.isSet(icons) && !parser.isSet(web)) {
        return usageError(QStringLiteral("--out, --sheet, --web oder --icons fehlt"));
    }
    try {
        Outputs outputs;
        const std::vector<Catalogue> all = readCatalogues(parser.value(catalogues).toStdString());
        // The icons alone need only one body per program, not every picture.
        if (parser.isSet(out) || parser.isSet(sheet) || parser.isSet(web)) {
            drawings(outputs, all);
            frames(outputs);
            titles(outputs, all);
        }
        if (parser.isSet(icons)) {
            writeIcons(all, parser.value(icons));
        }
        // Contact sheets show the hard-to-read drawings too, so that they can be looked at;
        // the pictures the programs embed are not written. Either way the run fails like a
        // catalogue error, every finding with its file and line.
        if (parser.isSet(sheet)) {
            writeSheets(outputs, parser.value(sheet));
        }
        if (!outputs.unreadable.empty()) {
            throw std::runtime_error(outputs.unreadable);
        }
        if (parser.isSet(out)) {
            writePictures(outputs, parser.value(out), PictureFormat::Desktop);
            writeBodies(all, parser.value(out));
        }
        if (parser.isSet(web)) {
            writePictures(outputs, parser.value(web), PictureFormat::Web);
            writeBodies(all, parser.value(web));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kavento-assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
