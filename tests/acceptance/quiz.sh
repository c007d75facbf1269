#!/usr/bin/env bash
# Kavento2's quiz, each kind played to the end of a pass, is not written yet: the quiz window
# TfrmRisse was not on this branch when the acceptance suite was written. Until it is, this test
# reports itself skipped so that the gap shows in every test run.
echo "SKIP: the quiz window (Kavento2, TfrmRisse) has no acceptance test yet; see tests/acceptance/quiz.sh"
exit 77
