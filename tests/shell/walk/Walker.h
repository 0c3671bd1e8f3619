#pragma once
// The engine of the walk: one entry walked on one seed, step by step, with the oracle checking the
// window and the stored rows after each step.

#include "Walk.h"

class ShellHarness;

namespace Walk {

// Walks `entry` on `seed`; `base` is what QUORVEL_WALK_SEED gave its row. Empty when every step held;
// else the seed, the steps and what broke.
QString walk(const Entry& entry, quint32 seed, quint32 base, ShellHarness& h);

} // namespace Walk
