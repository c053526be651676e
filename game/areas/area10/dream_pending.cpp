// Least bodies of the dream creature's flyer variant (stage 2), which comes with later work: its
// creature stands at its set-up pose and falls when both stalks are full (dream_creature.cpp's
// defeat runs for it once the variant sets its state).
#include "game/areas/area10/dream_kit.h"

void run_dream_variant2(GameFrame&, FrameObject&, FrameObject&) {}
void create_nightmare_segments(GameFrame&, FrameObject&) {}
