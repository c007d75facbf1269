// SPDX-License-Identifier: GPL-3.0-or-later
// The Kavento1 hard catalogue against the hard Normalrisstabelle.
#include "StoreSetChecks.h"

using kavento::drawing::testing::StoreSet;
using kavento::drawing::testing::StoreSetTest;

INSTANTIATE_TEST_SUITE_P(Schwer, StoreSetTest,
                         ::testing::Values(StoreSet{"kavento1-schwer.kat",
                                                    kavento::selection::kNormalrisstabelleSchwer, 152}));
