// SPDX-License-Identifier: GPL-3.0-or-later
#include "Descriptions.h"

// The process exit code is whatever runProgram returns.
int main(int argc, char** argv) {
    return kavento::runProgram(kavento::kavento2Description(), argc, argv);
}
