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
};

class ExportNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportNameTest, FormsFolderAndName) {
    const NameCase& c = GetParam();
    const ExportTarget target = exportTarget(c.chosen);
    EXPECT_EQ(target.folder, c.folder) << c.chosen;
    EXPECT_EQ(target.fileName, c.fileName) << c.chosen;
    // Whatever was typed, the file is written directly into the folder.
    EXPECT_EQ(target.fileName.find_first_of("/\\"), std::string::npos) << c.chosen;
    EXPECT_NE(target.fileName, "..");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNameTest,
    ::testing::Values(
        // plain names, with and without extensions
        NameCase{"Bild", "", "Bild.jpg"}, NameCase{"Bild.jpeg", "", "Bild.jpg"},
        NameCase{"Bild.jpg", "", "Bild.jpg"}, NameCase{"a.b.c", "", "a.jpg"},
        // cut to nothing: the file is named ".jpg"
        NameCase{".jpg", "", ".jpg"}, NameCase{"..", "", ".jpg"}, NameCase{"", "", ".jpg"},
        NameCase{"/home/p/Schule/", "/home/p/Schule", ".jpg"},
        // the folder part is kept, the name is its last component
        NameCase{"/home/p/Schule/Aufgabe.1.bmp", "/home/p/Schule", "Aufgabe.jpg"},
        NameCase{"/home/p.d/Aufgabe", "/home/p.d", "Aufgabe.jpg"}, NameCase{"/Bild.x", "/", "Bild.jpg"},
        NameCase{"//tmp//x//a.b", "//tmp//x", "a.jpg"}, NameCase{"sub/Aufgabe.1", "sub", "Aufgabe.jpg"},
        // typed traversal stays in the folder the dialog chose
        NameCase{"/tmp/x/..", "/tmp/x", ".jpg"}, NameCase{"/tmp/x/../..jpg", "/tmp/x/..", ".jpg"},
        NameCase{"C:\\Schule\\Aufgabe.1.bmp", "", "Aufgabe.jpg"},
        NameCase{"/tmp/x/..\\..\\etc\\passwd", "/tmp/x", "passwd.jpg"},
        NameCase{"/tmp/x/a\\", "/tmp/x", ".jpg"},
        // UTF-8 passes through whole
        NameCase{"/home/Schüler/Übung/Würfel.ä.bmp", "/home/Schüler/Übung", "Würfel.jpg"},
        NameCase{"Straße", "", "Straße.jpg"}, NameCase{"日本.語", "", "日本.jpg"}));

} // namespace
} // namespace kavento
