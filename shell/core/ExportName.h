// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kavento {

// Where a picture export writes, formed from the path the save dialog returned.
struct ExportTarget {
    // The folder part of the path as given ('/'-separated, trailing separators removed);
    // empty when the path names no folder, i.e. the dialog's own folder.
    std::string folder;
    // The last component of the path, cut before its first ".", plus ".jpg". It never holds a
    // separator and is never "." or "..", so the file always lands directly in `folder`.
    std::string fileName;
    // False when nothing stands before the first "." (".jpg", ".x", a bare folder): the file
    // would be a hidden ".jpg" that neither the save dialog nor a file manager shows.
    bool hasName = false;
    // True when the pupil typed this very file's name: the last component is `fileName`
    // itself, or has no "." and the rule only added ".jpg". False when the rule formed the
    // name from a different one ("Klasse 4.b" gives "Klasse 4.jpg").
    bool asTyped = false;
    // The last component of the path, as the pupil typed it (folders left off).
    std::string typed;
};

// Text is UTF-8; the separators and "." are ASCII, so multi-byte characters pass untouched.
// The file name also ends at a backslash: a name typed Windows-style ("C:\Schule\Aufgabe")
// gives "Aufgabe.jpg" instead of a file whose name holds the whole path.
[[nodiscard]] ExportTarget exportTarget(std::string_view chosenPath);

// The error shown instead of writing when the target has no name (hasName false): it quotes the
// name as typed, "„.jpg“ ergibt keinen Dateinamen: …" (UTF-8).
[[nodiscard]] std::string keinNameMeldung(const ExportTarget& target);
// The error when the file cannot be written: it names the formed file, "Datei Bild.jpg kann nicht
// erstellt werden" (UTF-8).
[[nodiscard]] std::string nichtErstelltMeldung(const ExportTarget& target);

} // namespace kavento
