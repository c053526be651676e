#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "game/frames/pause_and_hitstop.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

// Least bodies: the got-stuff page, the bullet choice and the map cursor come with the pause
// menu, which replaces this file; the pause close below already gives play back as it must.

// A closing menu or a finished room change gives play back: pause code 0, the pausables running,
// the action flag set, the pause request gone and the music back up.
void close_pause_menu(GameFrame& f) {
  double& menu = global_number(f, global_value::pause_menu_code);
  if (menu != pause_menu::closed) return;
  menu = pause_menu::none;
  resume_pausables(f);
  set_level_flag(f, level_flag::world, true);
  if (Hashtable* scene = f.scene_variables()) {
    scene->remove("newpause");
    scene->set_double_cached(HT_SLOT(), "lower_volume", 0);
  }
}

void open_got_stuff_page(GameFrame&) {}

void mark_centred_panels(GameFrame&) {}

void run_bullet_choice_group(GameFrame&) {}

void clear_map_cursor_keys(GameFrame&) {}
