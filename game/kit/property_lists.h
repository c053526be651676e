#pragma once
// Property lists: the small text language with which event code and cutscene scripts configure
// an object they have just made or want to change, e.g. "#Type,16,AnimFrame,23,Width,1280".
// Tokens are the pieces between commas, exactly as written (no trimming, case-sensitive keys).
// A run has three layers:
//   - the loop walks the tokens, bumping "tokencount" and flipping "switchcheck" each step;
//   - the pair step (shared by every list kind) fires when "switchcheck" is 0 and copies the
//     key and the token after it into "token1" / "token2";
//   - the applier of the list kind tests the key against its vocabulary and changes the object.
// A key that takes no value sets "switchcheck" back to 1, so the next token is read as a key. A
// valueless key the applier does not know therefore swallows the next token as its value; the
// game's lists are written with that in mind.
//
// The scratch keys live in the scene variables table so that cutscene scripts can see them; a
// cutscene can also leave a position in "cutscene_x" / "cutscene_y" that each list kind applies
// before (a default the list may override) or after (an override) its tokens.

#include <cstdint>
#include <string>

class FrameObject;
class GameFrame;
class Hashtable;
class Sprite;

// What every starter does right before a loop: "switchcheck" := 1, "tokencount" := 0. It also
// creates the scratch keys that are still missing, since the table's setters change only
// existing keys. Returns the scene variables table, or null when there is none (nothing to run).
Hashtable* start_property_run(GameFrame& f);

// The loop's walk over the tokens: per token, "tokencount" += 1, "switchcheck" flips, and the
// pair step runs. An empty list has no tokens.
int property_token_count(const std::string& list);
void advance_property_token(Hashtable& scene);
template <class Pair>
void walk_property_tokens(Hashtable& scene, const std::string& list, Pair pair) {
  for (int i = 0, n = property_token_count(list); i < n; ++i) {
    advance_property_token(scene);
    pair();
  }
}

// Shared pair step: true (with "token1" / "token2" written) when this step reads a key.
bool property_pair_step(Hashtable& scene, const std::string& list);
// Tells the loop that the key just applied took no value.
void property_key_without_value(Hashtable& scene);
// The cutscene position override: x / y := "cutscene_x" / "cutscene_y" when not 0, then the key
// := 0.
void apply_cutscene_position(Hashtable& scene, Sprite& object);

// Effects (type 87), run by spawn_effect.
void effect_property_loop(GameFrame& f, Sprite& object, const std::string& list);
void effect_property_pair(GameFrame& f, Sprite& object, const std::string& list);
void effect_property_apply(GameFrame& f, Sprite& object, const std::string& list);

// Randoms (type 33), run by spawn_random: a subset of the Effects vocabulary.
void random_property_loop(GameFrame& f, Sprite& object, const std::string& list);
void random_property_pair(GameFrame& f, Sprite& object, const std::string& list);
void random_property_apply(GameFrame& f, Sprite& object, const std::string& list);

// The Demo editor: acts on the selected Demo objects (and, for visibility and depth, on the
// story actors whose identity they hold in "uid").
void demo_edit_property_loop(GameFrame& f, const std::string& list);
void demo_edit_property_pair(GameFrame& f, const std::string& list);
void demo_edit_property_apply(GameFrame& f, const std::string& list);

// The value readers of the language: an integer (leading blanks and zeros skipped, optional
// sign; empty gives 0) and a real (empty gives 0).
int property_int(const std::string& token);
double property_real(const std::string& token);

// "Opacity": a percentage to an alpha, in single precision as the game computes it, clamped to
// 0..255. "Filter": 0xBBGGRR replaces the colour and keeps the alpha.
uint8_t alpha_from_percent(double percent);
void apply_filter(FrameObject& object, int packed);

// The placement and shape keys that every sprite vocabulary (Effects, Randoms, hitboxes) reads
// alike: X, Y, Angle, AnimFrame, Width, Height and the valueless Visible and Back. Returns true
// when the key was one of them.
bool apply_sprite_shape_key(Hashtable& scene, Sprite& object, const std::string& key, const std::string& value);

// The first instance of the type with this name, or null when the type has no instance; a name
// that is no type is logged with the key that named it ("Behind: no object type named X").
FrameObject* first_of_named_type(GameFrame& f, const std::string& type_name, const char* key);
// Moves the object behind / in front of the first instance of the named type. An unknown name
// (logged) or a type without instances leaves it where it is.
void move_behind_type(GameFrame& f, FrameObject& object, const std::string& type_name);
void move_in_front_of_type(GameFrame& f, FrameObject& object, const std::string& type_name);
