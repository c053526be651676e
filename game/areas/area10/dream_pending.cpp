// Least bodies of the dream's steps still to come.
#include "game/areas/area10/dream_kit.h"

void run_dream_variant2(GameFrame&, FrameObject&, FrameObject&) {}
void run_dream_variant3(GameFrame&, FrameObject&, FrameObject&) {}
void create_nightmare_segments(GameFrame&, FrameObject&) {}
