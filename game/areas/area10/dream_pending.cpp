// Least bodies of the dream's steps still to come.
#include "game/areas/area10/dream_kit.h"

void run_stage1_ambience(GameFrame&) {}
void run_stage2_ambience(GameFrame&) {}
void spawn_stage4_mote(GameFrame&) {}
void run_stage1_stalk_event(GameFrame&) {}
void run_stage2_stalk_event(GameFrame&) {}
void run_stage3_stalk_event(GameFrame&) {}
void run_stage1_nut(GameFrame&) {}
void run_stage2_tesla(GameFrame&) {}
void run_stage3_cogs(GameFrame&) {}
void tear_down_dream_stalks(GameFrame&) {}
void run_dream_variant1(GameFrame&, FrameObject&, FrameObject&) {}
void run_dream_variant2(GameFrame&, FrameObject&, FrameObject&) {}
void run_dream_variant3(GameFrame&, FrameObject&, FrameObject&) {}
void create_nightmare_segments(GameFrame&, FrameObject&) {}
