#pragma once
// The parry: achievement, sound, two quad pickups, a short hit-stop and a green flash with six
// sparks flying out in a ring from the parried point.

class GameFrame;

// parry (function group, declared in function_groups.h): P1, P2 the point of the parry.
void parry_body(GameFrame& f);
// One spark at the direction in global scratch_angle, which then turns by 60 degrees.
void parry_spark(GameFrame& f);

// The achievement a parry grants.
inline constexpr const char* kParryAchievement = "FOSSEL_QUARNIK";
