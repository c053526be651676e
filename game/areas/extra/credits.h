#pragma once
// The credits roll's parts, all in credits.cpp: the driver (credits_roll_events in extra.h), the
// credits list, the rolling lines, seeds and fast-forward, the credits' end and the final card;
// and the ending scenes (run by number in ending_scenes.cpp).
// All their state is in SceneVariables ("credit_roll", "end_part", "end_time1", ...).

class GameFrame;

// SceneVariables "end_part": the ending scene that runs (1 to 16), then the final card.
inline constexpr int kFinalCardPart = 50;
inline constexpr int kLastEndingScene = 16;
// The ending scene that closes the credits (it starts the credits' end instead of a transition).
inline constexpr int kClosingScene = 4;
// A fade between two ending scenes lasts until its clock passes this many seconds.
inline constexpr double kSceneFadeSeconds = 0.6;

// The CreditsTable rows of the credits and, in its column 7, the order of the ending scenes.
void build_credits_list(GameFrame& f);
// The roll of credit lines and pictures, while 2 <= "end_part" < 50.
void credits_roll_step(GameFrame& f);
// Seeds fall above the right half while "credit_seeds1" is 1; "credit_seeds3" scatters them.
void spawn_credit_seeds(GameFrame& f);
// A held control runs everything four times faster (the game manager's time scale).
void credits_fast_forward(GameFrame& f);
// From "credit_end": the roll fades to black and the final card takes over.
void credits_end_events(GameFrame& f);
// "end_part" 50: the closing picture, a control, then the end results.
void final_card_events(GameFrame& f);
// Sets "credit_seeds3" and, for a real scene, zeroes its clocks and hides the overlays.
void start_next_ending_part(GameFrame& f);
// Hides the letterbox Effects (cutscene 88 to 90) and every ScenerySprite showing frame 27.
void hide_ending_overlays(GameFrame& f);

// The ending scenes' groups: the scenery at the start, scene `part` (1 to 16), and the step every
// scene but the first runs before its own.
void ending_scenery_setup(GameFrame& f);
void ending_part_events(GameFrame& f, int part);
void ending_part_common(GameFrame& f);
// The staged scenes, which ending_part_events runs by number.
void ending_part1_events(GameFrame& f);
void ending_part2_events(GameFrame& f);
void ending_part3_events(GameFrame& f);
void ending_part4_events(GameFrame& f);
void ending_part5_events(GameFrame& f);
void ending_part6_events(GameFrame& f);
void ending_part7_events(GameFrame& f);
void ending_part8_events(GameFrame& f);
void ending_part9_events(GameFrame& f);
void ending_part10_events(GameFrame& f);
void ending_part11_events(GameFrame& f);
void ending_part12_events(GameFrame& f);
void ending_part13_events(GameFrame& f);
void ending_part14_events(GameFrame& f);
void ending_part15_events(GameFrame& f);
void ending_part16_events(GameFrame& f);
