// SPDX-License-Identifier: GPL-3.0-or-later
// The soak runs headless on Qt's "minimal" platform: "offscreen" keeps an entry for every
// native window it has ever drawn (each closing ends a native window, each opening makes a
// new one), which grows by itself and would hide a leak of ours of the same size.
//
// glibc keeps freed blocks in per-thread caches and fast bins that still count as in use; the
// process runs again with both switched off, so the heap in use is exact to the block.
#include "German.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kExactHeap = "glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0";

#if !defined(__SANITIZE_ADDRESS__)
void restartWithExactHeapCounts(char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, kExactHeap)) {
        return;
    }
    const std::string value = tunables && *tunables ? std::string(tunables) + ":" + kExactHeap : kExactHeap;
    setenv("GLIBC_TUNABLES", value.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Still here: the counts keep glibc's caches, which the slack of the test may not cover.
}
#endif

} // namespace

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
    restartWithExactHeapCounts(argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "minimal");
    } else if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: no X display (scripts/test provides one)");
        return 77;
    }
    QApplication app(argc, argv);
    kavento::installGermanTranslations(app);
    return RUN_ALL_TESTS();
}
