#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "game/menus/pause_menu.h"

// Least bodies of the title frame's two copies of the menu group. The title opens no page of its
// own yet; what runs here are the pages both frames share that the title can be handed (the
// message after a save, the notice of something obtained, the controls picture of a demo) with
// the pieces' slide, the end of a page and the backdrops. The full copies come with the title
// menus, which replace this file.

namespace {

bool page_is(Hashtable& scene, double page) { return scene.get_number_cached(HT_SLOT(), "newpause") == page; }

// The message and the notice keep their upkeep (build, layout, close test) while their end runs.
void run_notice_pages(GameFrame& f, Hashtable& scene) {
  if (page_is(scene, pause_page::save_notice)) run_save_notice_page(f);
  if (page_is(scene, pause_page::result_notice)) run_purchase_page(f);
}

}  // namespace

// Runs while "endpause" is absent and "menu" is 3.
void menu_group_start(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::is_menu_piece(o); },
            [&](InstanceList&) { run_menu_piece_motion(f); });
  run_notice_pages(f, *scene);
  if (page_is(*scene, pause_page::demo) && !scene->has_cached(HT_SLOT(), "endpause")) run_demo_page(f);
  // A page that ends here is taken down by the second copy, which runs in this same pass: the end
  // of a page runs once per pass.
  scroll_menu_backdrops(f);
}

// Runs while "endpause" exists.
void menu_group_start2(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  run_notice_pages(f, *scene);
  if (scene->has_cached(HT_SLOT(), "endpause")) run_end_of_pause(f);
  scroll_menu_backdrops(f);
}
