// kavento-assets: writes every picture the programs embed.
#include "jpeg/JpegCodec.h"
#include "title/TitlePicture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Aufruf: kavento-assets --out VERZEICHNIS\n"
    "\n"
    "  --out VERZEICHNIS   schreibt alle Bilder, je Programm ein Unterverzeichnis\n"
    "  -h, --help          zeigt diese Hilfe an\n";

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("kann " + path.string() + " nicht schreiben");
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
            continue;
        }
        std::fprintf(stderr, "kavento-assets: unbekanntes Argument: %s\n\n%s", argv[i], kUsage);
        return 2;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "kavento-assets: --out fehlt\n\n%s", kUsage);
        return 2;
    }
    try {
        for (int program = 1; program <= 4; ++program) {
            const fs::path dir = fs::path(outDir) / ("Kavento" + std::to_string(program));
            writeFile(dir / "imgBld.jpg", kavento::jpeg::encode(kavento::drawing::titlePicture(program), 95));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kavento-assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
