/*
 * Builds a libFuzzer target that runs each input through fuzzing::meshBody.
 */
#include "fuzz_target.h"

FUZZ_TARGET(fuzzing::meshBody)
