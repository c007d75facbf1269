// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExportName.h"

#include <gtest/gtest.h>

#include <string>

namespace kavento {
namespace {

struct NameCase {
    std::string chosen;
    std::string folder;
    std::string fileName;
    bool hasName = true;  // something before the first "."
    bool asTyped = false; // the pupil typed this very file's name
};

class ExportNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportNameTest, FormsFolderAndName) {
    const NameCase& c = GetParam();
    const ExportTarget target = exportTarget(c.chosen);
    EXPECT_EQ(target.folder, c.folder) << c.chosen;
    EXPECT_EQ(target.fileName, c.fileName) << c.chosen;
    EXPECT_EQ(target.hasName, c.hasName) << c.chosen;
    if (c.hasName) {
        EXPECT_EQ(target.asTyped, c.asTyped) << c.chosen;
    }
    // Whatever was typed, the file is written directly into the folder.
    EXPECT_EQ(target.fileName.find_first_of("/\\"), std::string::npos) << c.chosen;
    EXPECT_NE(target.fileName, "..");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNameTest,
    ::testing::Values(
        // plain names, with and without extensions; only a name without "." or ending in
        // ".jpg" is the file's own, every other one is formed from it
        NameCase{"Bild", "", "Bild.jpg", true, true}, NameCase{"Bild.jpeg", "", "Bild.jpg"},
        NameCase{"Bild.jpg", "", "Bild.jpg", true, true}, NameCase{"a.b.c", "", "a.jpg"},
        NameCase{"Klasse 4.b", "", "Klasse 4.jpg"}, NameCase{"Bild.jpg.jpg", "", "Bild.jpg"},
        NameCase{"Bild.JPG", "", "Bild.jpg"},
        // cut to nothing: no name to write
        NameCase{".jpg", "", ".jpg", false}, NameCase{".x", "", ".jpg", false},
        NameCase{"..", "", ".jpg", false}, NameCase{"", "", ".jpg", false},
        NameCase{"/home/p/Schule/", "/home/p/Schule", ".jpg", false},
        // the folder part is kept, the name is its last component
        NameCase{"/home/p/Schule/Aufgabe.1.bmp", "/home/p/Schule", "Aufgabe.jpg"},
        NameCase{"/home/p.d/Aufgabe", "/home/p.d", "Aufgabe.jpg", true, true},
        NameCase{"/home/p.d/Aufgabe.jpg", "/home/p.d", "Aufgabe.jpg", true, true},
        NameCase{"/Bild.x", "/", "Bild.jpg"}, NameCase{"//tmp//x//a.b", "//tmp//x", "a.jpg"},
        NameCase{"sub/Aufgabe.1", "sub", "Aufgabe.jpg"},
        // typed traversal stays in the folder the dialog chose
        NameCase{"/tmp/x/..", "/tmp/x", ".jpg", false},
        NameCase{"/tmp/x/../..jpg", "/tmp/x/..", ".jpg", false},
        NameCase{"C:\\Schule\\Aufgabe.1.bmp", "", "Aufgabe.jpg"},
        NameCase{"C:\\Schule\\Aufgabe", "", "Aufgabe.jpg"},
        NameCase{"/tmp/x/..\\..\\etc\\passwd", "/tmp/x", "passwd.jpg"},
        NameCase{"/tmp/x/a\\", "/tmp/x", ".jpg", false},
        // UTF-8 passes through whole
        NameCase{"/home/Schüler/Übung/Würfel.ä.bmp", "/home/Schüler/Übung", "Würfel.jpg"},
        NameCase{"Straße", "", "Straße.jpg", true, true}, NameCase{"日本.語", "", "日本.jpg"}));

// The refusal quotes what the pupil typed as the last component, never the formed ".jpg" nor a
// folder; both errors take the name literally (no placeholder in it is filled again).
TEST(ExportNameMessage, QuotesTheLastComponentAsTypedAndNamesTheFormedFile) {
    struct Fall {
        std::string chosen;
        std::string zitiert;
    };
    for (const Fall& f : {Fall{".jpg", ".jpg"}, Fall{"/home/p/Schule/.Bild.jpg", ".Bild.jpg"},
                          Fall{"..", ".."}, Fall{"/tmp/x/a\\", "a\\"}, Fall{"/home/p/Schule/", ""},
                          Fall{"Ordner/.Übung", ".Übung"}, Fall{"%1/.%1", ".%1"}, Fall{".$&", ".$&"}}) {
        const ExportTarget target = exportTarget(f.chosen);
        ASSERT_FALSE(target.hasName) << f.chosen;
        EXPECT_EQ(target.typed, f.zitiert) << f.chosen;
        EXPECT_EQ(keinNameMeldung(target),
                  "„" + f.zitiert + "“ ergibt keinen Dateinamen: Vor dem ersten Punkt muss ein Name stehen.")
            << f.chosen;
    }
    // Writing fails: the message names the formed file.
    EXPECT_EQ(nichtErstelltMeldung(exportTarget("/home/p/Klasse 4.b")),
              "Datei Klasse 4.jpg kann nicht erstellt werden");
    EXPECT_EQ(nichtErstelltMeldung(exportTarget("$& %1")), "Datei $& %1.jpg kann nicht erstellt werden");
}

} // namespace
} // namespace kavento
