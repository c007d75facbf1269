// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureStore.h"

#include <QImage>
#include <QWidget>

#include "RecordingPlatform.h"

#include <gtest/gtest.h>

using namespace kavento;
using kavento::testing::RecordingPlatform;

namespace {

// A picture that tells which name it was filed under: its width.
QImage marked(int width) {
    QImage image(width, 3, QImage::Format_Mono);
    // QImage leaves new pixels uninitialised, so they are set to give the picture defined
    // contents.
    image.fill(1);
    return image;
}

// Every name of a program's store, each with its own width (position in the listing + 1).
std::vector<PictureStore::NamedPicture> allMarked(ProgramId program) {
    // Widths start at 1 because a QImage of width 0 is null. A test gets back to the name through
    // the listing index, width - 1.
    std::vector<PictureStore::NamedPicture> pictures;
    int position = 0;
    for (const QString& name : PictureStore::pictureNames(program)) {
        pictures.push_back({name, marked(++position)});
    }
    return pictures;
}

} // namespace

TEST(PictureStore, Kavento1FilesByViewAndDifficultyLetterInListingOrder) {
    const QStringList names = PictureStore::pictureNames(ProgramId::Kavento1);
    // Three easy sets of 23 and three hard sets of 28 make 153 names.
    ASSERT_EQ(names.size(), 3 * 23 + 3 * 28);
    EXPECT_EQ(names.front(), "imgFrL01");
    // Index 149 is the 25th name of the last set: 69 easy names, 56 from the two hard sets before
    // it, then 24. This one name begins with a capital I, and indexOf is case-sensitive, so the
    // regular spelling is not found.
    EXPECT_EQ(names.indexOf("ImgGrS25"), 3 * 23 + 2 * 28 + 24);
    EXPECT_EQ(names.indexOf("imgGrS25"), -1);

    const PictureStore store(ProgramId::Kavento1, allMarked(ProgramId::Kavento1));
    EXPECT_EQ(store.objectName(), "TfrmBilder");
    // Turns the width of a returned picture back into the name it was filed under, so a picture in
    // the wrong place shows up as the wrong name.
    auto filedAs = [&](Satz satz, int k) { return names.at(store.Bild(satz, k).image().width() - 1); };
    EXPECT_EQ(filedAs(Satz::FrL, 1), "imgFrL01");
    EXPECT_EQ(filedAs(Satz::ArL, 23), "imgArL23");
    EXPECT_EQ(filedAs(Satz::GrS, 28), "imgGrS28");
    // The odd spelling matters only in the name; set and number find the picture like its
    // neighbours.
    EXPECT_EQ(filedAs(Satz::GrS, 25), "ImgGrS25");
    EXPECT_EQ(filedAs(Satz::FrS, 1), "imgFrS01");
}

TEST(PictureStore, Kavento2FilesByTheNumberInTheNameWhateverTheOrder) {
    std::vector<PictureStore::NamedPicture> pictures = allMarked(ProgramId::Kavento2);
    const QStringList names = PictureStore::pictureNames(ProgramId::Kavento2);
    // The pictures were marked before the reversal, so each width still points at its name in the
    // unreversed listing. A store that filed by position would return wrong names here.
    std::reverse(pictures.begin(), pictures.end());
    const PictureStore store(ProgramId::Kavento2, pictures);
    auto filedAs = [&](Satz satz, int k) { return names.at(store.Bild(satz, k).image().width() - 1); };
    EXPECT_EQ(filedAs(Satz::S, 37), "imgS37");
    EXPECT_EQ(filedAs(Satz::A, 32), "imgA32");
    EXPECT_EQ(filedAs(Satz::G, 28), "imgG28");
    EXPECT_EQ(filedAs(Satz::G, 1), "imgG01");
}

TEST(PictureStore, NumbersOutsideTheSetAndForeignSetsFailAtOnce) {
    const PictureStore one(ProgramId::Kavento1, allMarked(ProgramId::Kavento1));
    // Numbers start at 1, so 0 and 24 lie just outside the 23 pictures of this set.
    EXPECT_THROW((void)one.Bild(Satz::FrL, 0), std::out_of_range);
    EXPECT_THROW((void)one.Bild(Satz::FrL, 24), std::out_of_range);
    // The limit belongs to the set: 28 is valid here although FrL ends at 23.
    EXPECT_NO_THROW((void)one.Bild(Satz::FrS, 28));
    EXPECT_THROW((void)one.Bild(Satz::FrS, 29), std::out_of_range);
    // A set of the other program is a different error from a bad number, hence the more general
    // exception type; std::out_of_range derives from it.
    EXPECT_THROW((void)one.Bild(Satz::S, 1), std::logic_error);
    const PictureStore two(ProgramId::Kavento2, allMarked(ProgramId::Kavento2));
    EXPECT_THROW((void)two.Bild(Satz::A, 33), std::out_of_range);
    EXPECT_THROW((void)two.Bild(Satz::FrL, 1), std::logic_error);
}

TEST(PictureStore, CopiesBelongToTheCallerAndLeaveTheStoreUnchanged) {
    const PictureStore store(ProgramId::Kavento1, PictureStore::embeddedPictures(ProgramId::Kavento1));
    // Kept from before the writes below, as the reference for the store's contents.
    const QImage original = store.Bild(Satz::ArL, 5).image();
    QImage first = store.Bild(Satz::ArL, 5).image();
    QImage second = store.Bild(Satz::ArL, 5).image();
    // One copy is overwritten completely and the other in a single pixel, so both ways of writing
    // are tried against the store.
    first.fill(0);
    second.setPixel(0, 0, 0);
    EXPECT_EQ(store.Bild(Satz::ArL, 5).image(), original);
    // Shows that the fill really changed the copy; without that, the unchanged store would prove
    // nothing.
    EXPECT_NE(first, original);
}

// The generator's names are the store's: every picture the store lists is embedded, 1 bit deep,
// at its set's size, and `Bild` finds it by set and number (GrS 25 under its old spelling).
TEST(PictureStore, EmbeddedKavento1SetsAreCompleteOneBitAtTheirSizes) {
    const PictureStore store(ProgramId::Kavento1, PictureStore::embeddedPictures(ProgramId::Kavento1));
    const QStringList names = PictureStore::pictureNames(ProgramId::Kavento1);
    // Runs through the listing in step with the loops and is not reset between sets, so the sets
    // must stand in the listing's order: FrL, ArL, GrL, then FrS, ArS, GrS.
    int listed = 0;
    for (const auto& [satz, width, height] :
         {std::tuple{Satz::FrL, 167, 140}, std::tuple{Satz::ArL, 113, 113}, std::tuple{Satz::GrL, 113, 113},
          std::tuple{Satz::FrS, 167, 152}, std::tuple{Satz::ArS, 113, 113},
          std::tuple{Satz::GrS, 113, 113}}) {
        ASSERT_EQ(store.filed(satz), PictureStore::setSize(satz))
            << PictureStore::setName(satz).toStdString();
        for (int k = 1; k <= PictureStore::setSize(satz); ++k) {
            const QString name = names.at(listed++);
            // Read straight from the resource, so depth and size are those of the embedded file
            // and not of what the store made of it.
            const QImage embedded(QStringLiteral(":/kavento/Kavento1/%1.bmp").arg(name));
            EXPECT_EQ(embedded.depth(), 1) << name.toStdString();
            EXPECT_EQ(embedded.size(), QSize(width, height)) << name.toStdString();
            EXPECT_EQ(store.Bild(satz, k).image(), embedded.convertToFormat(QImage::Format_Mono))
                << name.toStdString();
        }
    }
    EXPECT_EQ(names.at(3 * 23 + 2 * 28 + 24), "ImgGrS25");
    // A QImage whose file cannot be found is null. Only the capital spelling may be embedded.
    EXPECT_TRUE(QImage(QStringLiteral(":/kavento/Kavento1/imgGrS25.bmp")).isNull()) << "a second spelling";
}

TEST(PictureStore, ASetWithoutPicturesSaysSoWhenAsked) {
    std::vector<PictureStore::NamedPicture> pictures = allMarked(ProgramId::Kavento1);
    // Drops the last 84 names, which leaves the three hard sets completely empty.
    pictures.resize(3 * 23); // the easy sets only
    const PictureStore store(ProgramId::Kavento1, pictures);
    // An empty set does not stop construction; the error comes only when a picture of it is
    // requested.
    EXPECT_EQ(store.filed(Satz::FrS), 0);
    try {
        (void)store.Bild(Satz::FrS, 1);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        // Only this part of the message is fixed, so the text around it may change.
        EXPECT_NE(std::string(error.what()).find("FrS ist noch leer"), std::string::npos) << error.what();
    }
}

TEST(PictureStore, APartlyFiledSetIsRefused) {
    std::vector<PictureStore::NamedPicture> pictures = allMarked(ProgramId::Kavento1);
    // The listing starts with FrL 01, so index 4 is number 05 and the set keeps 22 of its 23
    // pictures. Unlike an empty set, a gap already fails in the constructor.
    pictures.erase(pictures.begin() + 4); // imgFrL05
    EXPECT_THROW(PictureStore(ProgramId::Kavento1, pictures), std::logic_error);
}

TEST(PictureStore, Kavento2StoreSeedsTheGeneratorWhenCreated) {
    RecordingPlatform platform;
    ProgramContext context(ProgramId::Kavento2, SeedSource(99u), platform.platform());
    // No parent is passed, so the unique_ptr is the sole owner and deletes the store.
    std::unique_ptr<QObject> store(createPictureStore(context, nullptr));
    EXPECT_EQ(context.state.random.timesSeeded(), 1);
    EXPECT_EQ(store->objectName(), "TfrmBilder");
    ProgramContext one(ProgramId::Kavento1, SeedSource(99u), platform.platform());
    std::unique_ptr<QObject> store1(createPictureStore(one, nullptr));
    // Creating the Kavento1 store must leave the generator unseeded; the seeding belongs to
    // Kavento2 alone.
    EXPECT_EQ(one.state.random.timesSeeded(), 0);
}

TEST(PictureStore, EmbeddedKavento2SetsAreCompleteOneBitPicturesInTheirSizes) {
    const PictureStore store(ProgramId::Kavento2, PictureStore::embeddedPictures(ProgramId::Kavento2));
    for (const auto& [satz, letter, width, height] :
         {std::tuple{Satz::G, 'G', 103, 81}, std::tuple{Satz::A, 'A', 103, 110},
          std::tuple{Satz::S, 'S', 131, 138}}) {
        // With the count equal to the set's size, the loop up to filed covers the complete set.
        ASSERT_EQ(store.filed(satz), PictureStore::setSize(satz));
        for (int k = 1; k <= store.filed(satz); ++k) {
            // The embedded file itself, before the store converts anything: one bit, black and white.
            const QString name = QStringLiteral("img%1%2").arg(QChar(letter)).arg(k, 2, 10, QChar('0'));
            // The number in the name is padded to two digits, so set A's picture 7 is read from
            // imgA07.bmp.
            const QImage file(QStringLiteral(":/kavento/Kavento2/%1.bmp").arg(name));
            EXPECT_EQ(file.depth(), 1) << name.toStdString();
            EXPECT_EQ(file.colorCount(), 2) << name.toStdString();
            EXPECT_EQ(store.Bild(satz, k).image().size(), QSize(width, height)) << name.toStdString();
        }
    }
}
