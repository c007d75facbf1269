// SPDX-License-Identifier: GPL-3.0-or-later
// The Kavento1 easy catalogue against the easy Normalrisstabelle.
#include "StoreSetChecks.h"

using kavento::drawing::testing::StoreSet;
using kavento::drawing::testing::StoreSetTest;

INSTANTIATE_TEST_SUITE_P(Leicht, StoreSetTest,
                         ::testing::Values(StoreSet{"kavento1-leicht.kat",
                                                    kavento::selection::kNormalrisstabelleLeicht, 140}));
