// The ending scenes by number: the opening (ending_opening.cpp), the walk and the kiss
// (ending_walk.cpp), the scenes 2 and 8 to 10 (ending_scenes.cpp), the scenes 4 to 7 and 11
// (ending_actors.cpp) and the scenes 12 to 16 (ending_later_scenes.cpp).

#include "game/areas/extra/credits.h"

void ending_part_events(GameFrame& f, int part) {
  switch (part) {
    case 1: return ending_part1_events(f);
    case 2: return ending_part2_events(f);
    case 3: return ending_part3_events(f);
    case 4: return ending_part4_events(f);
    case 5: return ending_part5_events(f);
    case 6: return ending_part6_events(f);
    case 7: return ending_part7_events(f);
    case 8: return ending_part8_events(f);
    case 9: return ending_part9_events(f);
    case 10: return ending_part10_events(f);
    case 11: return ending_part11_events(f);
    case 12: return ending_part12_events(f);
    case 13: return ending_part13_events(f);
    case 14: return ending_part14_events(f);
    case 15: return ending_part15_events(f);
    case 16: return ending_part16_events(f);
    default: return;
  }
}
