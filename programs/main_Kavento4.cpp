/*
 * Starts Kavento4 by handing its description to the shared runProgram.
 */
#include "Descriptions.h"

int main(int argc, char** argv) {
    return kavento::runProgram(kavento::kavento4Description(), argc, argv);
}
