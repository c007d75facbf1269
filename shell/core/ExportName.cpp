// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExportName.h"

namespace kavento {

// Splits the chosen path at its last slash, then cuts the typed part down to a bare name that gets
// ".jpg". The two message builders only quote fields of the finished target, so they need one
// filled here first.
ExportTarget exportTarget(std::string_view chosenPath) {
    ExportTarget target;
    const auto folderEnd = chosenPath.rfind('/');
    std::string_view typed = chosenPath;
    if (folderEnd != std::string_view::npos) {
        std::string_view folder = chosenPath.substr(0, folderEnd);
        while (folder.size() > 1 && folder.back() == '/') {
            folder.remove_suffix(1);
        }
        // Empty here means the only slash leads the path: "/Bild" must go to the root, as an empty
        // field would mean the dialog's own folder.
        target.folder = folder.empty() ? "/" : std::string(folder);
        typed = chosenPath.substr(folderEnd + 1);
    }
    std::string_view name = typed;
    if (const auto lastBackslash = name.rfind('\\'); lastBackslash != std::string_view::npos) {
        name = name.substr(lastBackslash + 1);
    }
    const auto firstDot = name.find('.');
    name = name.substr(0, firstDot);
    target.fileName = std::string(name) + ".jpg";
    target.hasName = !name.empty();
    // "C:\Aufgabe" fails both tests, because typed still holds the part cut from name.
    target.asTyped = typed == target.fileName || (typed == name && firstDot == std::string_view::npos);
    target.typed = std::string(typed);
    return target;
}

std::string keinNameMeldung(const ExportTarget& target) {
    return "„" + target.typed + "“ ergibt keinen Dateinamen: Vor dem ersten Punkt muss ein Name stehen.";
}

std::string nichtErstelltMeldung(const ExportTarget& target) {
    return "Datei " + target.fileName + " kann nicht erstellt werden";
}

} // namespace kavento
