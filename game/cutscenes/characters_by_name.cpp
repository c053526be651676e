// Characters by name: the table of the 77 story characters that scene lines and room zones
// create by name, and the cutscene command "make_character".

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"

#include <array>

#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// In the order the names are tried (ascending type id). Every entry names the type of its own
// name, the boss display R_Oduzereze too: no "N_" key reaches it, so nothing makes it by name.
constexpr std::array<CharacterEntry, kCharacterCount> kCharacters = {{
    {"N_Elite", type_id::N_Elite},
    {"N_Silver", type_id::N_Silver},
    {"N_Drusanne", type_id::N_Drusanne},
    {"N_Klemmet", type_id::N_Klemmet},
    {"N_Fulgo", type_id::N_Fulgo},
    {"N_Vemmeli", type_id::N_Vemmeli},
    {"N_TGirl2", type_id::N_TGirl2},
    {"N_TGirl1", type_id::N_TGirl1},
    {"N_TBoy1", type_id::N_TBoy1},
    {"N_TBoy2", type_id::N_TBoy2},
    {"N_Nesbik", type_id::N_Nesbik},
    {"N_Tropp", type_id::N_Tropp},
    {"N_Castoval", type_id::N_Castoval},
    {"N_Sumira", type_id::N_Sumira},
    {"N_Wenzi", type_id::N_Wenzi},
    {"N_Usselt", type_id::N_Usselt},
    {"N_Plimsey", type_id::N_Plimsey},
    {"N_Harrik", type_id::N_Harrik},
    {"N_Bodrik", type_id::N_Bodrik},
    {"N_Gavrosh", type_id::N_Gavrosh},
    {"N_Quib", type_id::N_Quib},
    {"N_Salvendric", type_id::N_Salvendric},
    {"N_Soldier", type_id::N_Soldier},
    {"N_Yeska", type_id::N_Yeska},
    {"N_Kestil", type_id::N_Kestil},
    {"N_Ibbet", type_id::N_Ibbet},
    {"N_Sarrick", type_id::N_Sarrick},
    {"N_Ash", type_id::N_Ash},
    {"N_Bluvanek", type_id::N_Bluvanek},
    {"N_Black2", type_id::N_Black2},
    {"N_Dunmarrow", type_id::N_Dunmarrow},
    {"N_Trastel", type_id::N_Trastel},
    {"N_Gorwin", type_id::N_Gorwin},
    {"N_Mechanic", type_id::N_Mechanic},
    {"N_Pimbrel", type_id::N_Pimbrel},
    {"N_Tulvo", type_id::N_Tulvo},
    {"N_Dremond", type_id::N_Dremond},
    {"N_Mevi", type_id::N_Mevi},
    {"N_Grey", type_id::N_Grey},
    {"N_Harrik3", type_id::N_Harrik3},
    {"N_Star", type_id::N_Star},
    {"N_Gandel", type_id::N_Gandel},
    {"N_Orvette", type_id::N_Orvette},
    {"N_Bruvo", type_id::N_Bruvo},
    {"N_Mirrowen", type_id::N_Mirrowen},
    {"N_Pirrel", type_id::N_Pirrel},
    {"N_Nesrelle", type_id::N_Nesrelle},
    {"N_Havrosk", type_id::N_Havrosk},
    {"N_Tobba", type_id::N_Tobba},
    {"N_Fresk", type_id::N_Fresk},
    {"N_Wemmet", type_id::N_Wemmet},
    {"N_Jessaro", type_id::N_Jessaro},
    {"N_Huxol", type_id::N_Huxol},
    {"N_Kovash", type_id::N_Kovash},
    {"N_Tuvenne", type_id::N_Tuvenne},
    {"N_Mother", type_id::N_Mother},
    {"N_Chrome", type_id::N_Chrome},
    {"N_WiseVesh", type_id::N_WiseVesh},
    {"N_Corner", type_id::N_Corner},
    {"N_Cat", type_id::N_Cat},
    {"N_Glass", type_id::N_Glass},
    {"N_Lorcanzo", type_id::N_Lorcanzo},
    {"N_Scientist", type_id::N_Scientist},
    {"N_Grask", type_id::N_Grask},
    {"N_Father", type_id::N_Father},
    {"N_Dunmo", type_id::N_Dunmo},
    {"N_Harrik2", type_id::N_Harrik2},
    {"N_HazardArmor", type_id::N_HazardArmor},
    {"N_Shielder", type_id::N_Shielder},
    {"R_Oduzereze", type_id::R_Oduzereze},
    {"N_Obrenn", type_id::N_Obrenn},
    {"N_Varrowyn", type_id::N_Varrowyn},
    {"N_Sannivet", type_id::N_Sannivet},
    {"N_Controller", type_id::N_Controller},
    {"N_Adrovna", type_id::N_Adrovna},
    {"N_White", type_id::N_White},
    {"N_Black", type_id::N_Black},
}};

// A scene actor's "uid" that makes the actor driver link it to the nearest character again (the
// one just made, once it has joined its lists).
constexpr double kRelink = -1.0;

void log_key(const char* what, const std::string& key) {
  log_write_string(what);
  log_write_string(key);
  log_write_char('\n');
}

}  // namespace

const CharacterEntry* character_table() { return kCharacters.data(); }

int32_t character_type_id(std::string_view key) {
  for (const CharacterEntry& entry : kCharacters) {
    if (key == entry.key) return entry.type_id;
  }
  return -1;
}

FrameObject* create_character_by_name(GameFrame& f, const std::string& name, int x, int y, int layer) {
  const std::string key = "N_" + name;
  log_key("Dynamic create: ", key);
  const int32_t type = character_type_id(key);
  if (type < 0) {
    log_key("No match found: ", key);
    return nullptr;
  }
  return f.create_object(create_object_of_type(type, x, y), layer);
}

void make_character(GameFrame& f) {
  run_gated(f, level_flag::spawn_groups_active, [](GameFrame& g) { create_character_by_name(g); });
}

void create_character_by_name(GameFrame& f) {
  const double dx = param(f, 3);
  const double dy = param(f, 4);
  const double actor_id = param(f, 5);
  double x = dx;
  double y = dy;
  x += get(f, CutsceneKey::cutscene_x);
  y += get(f, CutsceneKey::cutscene_y);
  global_number(f, global_value::scratch_index) = x;
  global_number(f, global_value::scratch_state) = y;
  create_character_by_name(f, text_param(f, 1), trunc_i32(x), trunc_i32(y), trunc_i32(param(f, 2)));
  // The protagonist stays in front of whoever just came in.
  if (!f.instances(type_id::Tavik).empty()) first_of(f, type_id::Tavik)->move_to_front();
  // The scene actors of the id go to the offsets themselves, without the held position.
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& o) { return value(o, alt::Demo::id) == actor_id; },
      [&](FrameObject& o) {
        o.set_position(dx, dy);
        value(o, alt::Demo::uid) = kRelink;
      });
}
