// Construction of every object type from its row. One constructor per class reads the row (and,
// for sprites and tiled backdrops, the installed content file); the per-type factories below only
// name the row. A factory takes a block from the pool of the type's class and builds the object in
// it with placement new, so a recycled block never shows what it held before.

#include "game/objects/factories.h"

#include <cstdlib>
#include <new>

#include "game/objects/content_file.h"
#include "game/objects/object_construction.h"
#include "game/objects/object_type_id.h"
#include "game/objects/object_type_table.h"
#include "runtime/platform/images.h"
#include "runtime/platform/log.h"
#include "runtime/platform/steam_object.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/object_pool.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"

namespace {

// Channels of a colour parameter, set one at a time.
constexpr int kRedChannel = 0, kGreenChannel = 1, kBlueChannel = 2;

// Blocks of class T, or the end of the game: the event code uses every created object at once and
// has no way to carry on without it.
template <class T>
T* take_block(int32_t type_id, int x, int y) {
  // Every class has a pool of its own, so T decides which pool the block comes from. The block is
  // raw memory at this point and may still hold the bytes of an earlier object.
  void* block = object_pool_of<T>().pop();
  // This call ends the process, so the construction below never sees a null block.
  if (block == nullptr) object_pool_exhausted(type_id);
  // The leading :: picks the global placement form even if T declares an operator new of its own.
  // Mind the order of the arguments: the constructor takes the position first and the type id
  // last, the reverse of this function.
  return ::new (block) T(x, y, type_id);
}

// What every class takes from the row the same way.
void apply_common(FrameObject& object, const ObjectTypeRow& row) {
  // Flags are added with |= so that the ones set by the constructor stay. A row can switch this
  // flag on but cannot switch it off.
  if (row.survives_frame_change) object.flags |= kFlagSurvivesFrameChange;
  object.groups = row.groups;
  // Dereferenced without a check, so the constructor of every class that comes through here must
  // already have given the object its alterables.
  Alterables& a = *object.alterables;
  // The row lists only the slots that start with something. A slot it does not name keeps what the
  // constructor put there, and if a slot is listed twice for the same kind, the later entry wins.
  for (const AlterableInit& init : row.alterables) {
    // The slot is used as an index without a range check, so the table has to hold valid slots: a
    // negative one would turn into a huge index here.
    const size_t slot = static_cast<size_t>(init.slot);
    // The three kinds write to three separate arrays, so slot 2 of the values and slot 2 of the
    // strings do not disturb each other. A new kind needs a case of its own, since without one its
    // entries would be passed over silently.
    switch (init.kind) {
      case AlterableKind::value: a.values[slot] = init.number; break;
      case AlterableKind::string: a.strings[slot] = init.text; break;
      case AlterableKind::value_cell: a.cells[slot].set_string(init.text); break;
    }
  }
}

void apply_shader(FrameObject& object, const ObjectTypeRow& row) {
  // A row without a shader leaves the object with the shader id and parameters from its
  // constructor.
  if (row.shader == nullptr) return;
  object.shader_id = row.shader->effect;
  for (const ShaderParameterInit& p : row.shader->parameters) {
    // A colour goes in as three writes under the same key, one for each of red, green and blue; no
    // alpha is passed on. Any other parameter is a single number.
    if (p.is_colour) {
      object.set_shader_parameter(p.key, kRedChannel, p.colour.r);
      object.set_shader_parameter(p.key, kGreenChannel, p.colour.g);
      object.set_shader_parameter(p.key, kBlueChannel, p.colour.b);
    } else {
      // The parameter set is created when the first number needs it. Later numbers find it in
      // place and add to it, so what was set before is kept.
      if (object.shader_params == nullptr) object.shader_params = create_shader_parameters();
      object.shader_params->set(p.key, p.number);
    }
  }
}

// Only sprites and tiled backdrops take a colour from their row; the constructors of the other
// classes do not call this.
Color colour_of(const ObjectTypeRow& row) {
  return make_color(row.colour.r, row.colour.g, row.colour.b, row.colour.a);
}

}  // namespace

// Writes one line to the log, for example "Out of memory creating an object of type 42", and ends
// the game with exit code 1. It must never return, because take_block goes on to build in the
// block without a second check.
void object_pool_exhausted(int32_t type_id) {
  log_write_cstring("Out of memory creating an object of type ");
  log_write_int(type_id);
  log_write_char('\n');
  std::exit(1);
}

// Builds a sprite in a fixed order: collision and row data, then animation table, animation,
// frame, size, colour and visibility. The middle steps depend on each other, since the frame is
// counted within the animation and the size is turned into a scale of the frame's image.
Sprite* construct_sprite(const ObjectTypeRow& row, int x, int y) {
  Sprite* s = take_block<Sprite>(row.id, x, y);
  // `none` is a flag on the object, while the box and point modes are flags on its collision
  // shape. A single point sets both shape bits, so it counts as a box as well, and an image mask
  // adds nothing and keeps the shape as constructed.
  switch (row.collision) {
    case CollisionKind::none: s->flags |= kFlagNoCollision; break;
    case CollisionKind::bounding_box: s->collision_shape.flags |= kShapeBoxMode; break;
    case CollisionKind::single_point: s->collision_shape.flags |= kShapeBoxMode | kShapePointMode; break;
    case CollisionKind::image_mask: break;
  }
  apply_common(*s, row);
  apply_shader(*s, row);
  // Added to the flags from the constructor, not put in their place.
  s->sprite_flags |= row.sprite_flags;

  // Start-up refuses to run without a valid content file, so every sprite type has its table
  // here; a test that installed none gets a sprite without animations, never a crash.
  const ContentFile* content = game_content();
  // Null in two cases: no content is installed, or the content has no sprite entry for this id.
  // The lines below treat both alike.
  const SpriteContent* table = content != nullptr ? content->sprite(row.id) : nullptr;
  // The sprite gets a pointer into the content's own table, not a table of its own. The installed
  // content must therefore outlive every sprite built from it, and its vectors must not be changed
  // while sprites exist.
  if (table != nullptr) s->set_animation_table(table->table.data(), static_cast<int>(table->table.size()));
  s->set_animation(row.start_animation);
  // Comes after the animation is chosen, because the frame number counts within it. It also
  // decides which image the size below is measured against.
  s->force_frame(row.start_frame);
  // The condition reads as (fixed size or no table) ? row : content. Tavik, whose row fixes 126 x
  // 148, has that size whatever the content says, while N_Elite, whose row fixes none, takes its
  // size from the content. Without a table the row's numbers are all there is, even if they are 0.
  const int32_t width = row.has_fixed_size() || table == nullptr ? row.width : table->width;
  const int32_t height = row.has_fixed_size() || table == nullptr ? row.height : table->height;
  // Only 0 x 0 means that no size is given, and the sprite then keeps the scale it was constructed
  // with. If just one side is 0, both setters still run. They have to come after the frame is
  // forced, since the scale is relative to the image shown at that moment.
  if (width != 0 || height != 0) {
    s->set_width(static_cast<float>(width));
    s->set_height(static_cast<float>(height));
  }
  s->color = colour_of(row);
  // Comes last of the animation steps, once the table, the animation and the frame are all in
  // place.
  s->resume_animation();
  // The row can only hide a sprite. Otherwise the visibility set by the constructor stays as it
  // is.
  if (row.hidden) s->set_visible(false);
  return s;
}

// Takes alterables, groups, shader and colour from the row, but image and size from the installed
// content. Unlike a sprite it has no fixed size in its row to fall back on.
TiledBackdrop* construct_tiled_backdrop(const ObjectTypeRow& row, int x, int y) {
  TiledBackdrop* b = take_block<TiledBackdrop>(row.id, x, y);
  apply_common(*b, row);
  apply_shader(*b, row);
  const ContentFile* content = game_content();
  // Null when no content is installed or when the id has no backdrop entry. The object is still
  // returned, with its colour set, but its image and size stay as the constructor left them.
  if (const BackdropContent* c = content != nullptr ? content->backdrop(row.id) : nullptr) {
    // A handle from a parsed file has already been checked against the pack's image count. Content
    // defined in code has had no such check.
    b->image = load_image_by_handle(c->image);
    // Stored as they are; the collision box follows when the frame places the object.
    b->width = c->width;
    b->height = c->height;
  }
  b->color = colour_of(row);
  return b;
}

// Image, size and borders all come from the row, so this class does not depend on the content file
// and can be built before any is installed. No shader or colour is applied.
NineSlice* construct_nine_slice(const ObjectTypeRow& row, int x, int y) {
  NineSlice* n = take_block<NineSlice>(row.id, x, y);
  apply_common(*n, row);
  // Dereferenced without a check: every row of this class must carry its nine-slice data, or the
  // game would crash here.
  const NineSliceInit& frame = *row.nine_slice;
  n->image = load_image_by_handle(frame.image);
  n->width = frame.width;
  n->height = frame.height;
  // The four borders are plain numbers of the same kind, so a swapped pair would compile and only
  // show on screen. Keep each one matched by name.
  n->border_left = frame.left;
  n->border_right = frame.right;
  n->border_top = frame.top;
  n->border_bottom = frame.bottom;
  return n;
}

// Beyond the common row data, only the starting text is set. Shader and colour in the row have no
// effect for this class.
TextHolder* construct_text_holder(const ObjectTypeRow& row, int x, int y) {
  TextHolder* t = take_block<TextHolder>(row.id, x, y);
  apply_common(*t, row);
  t->text = row.text;
  return t;
}

// A row describes one of two kinds of array, and `cache_bound` tells which. Code that gets a
// cache-bound one cannot use its cells until the contents have been loaded.
Array* construct_array(const ObjectTypeRow& row, int x, int y) {
  Array* a = take_block<Array>(row.id, x, y);
  apply_common(*a, row);
  if (row.array.cache_bound) {
    // Its contents come from a file when loaded: no storage, sizes 0 until then.
    a->array_flags |= Array::kUsesCache;
    // Called with the cache flag already set and the sizes still 0. Keep the flag before this
    // call, so that the array is known to be cache-bound when it is set up.
    a->allocate();
  } else {
    // An ordinary array gets its storage at once, in the three sizes of its row, and is ready for
    // use when the factory returns.
    a->resize(row.array.x, row.array.y, row.array.z);
  }
  return a;
}

// Only the common row data applies; the row gives no starting entries for the table itself.
Hashtable* construct_hashtable(const ObjectTypeRow& row, int x, int y) {
  Hashtable* h = take_block<Hashtable>(row.id, x, y);
  apply_common(*h, row);
  return h;
}

// Takes the common row data and nothing else, like a hashtable.
SteamObject* construct_steam_object(const ObjectTypeRow& row, int x, int y) {
  SteamObject* s = take_block<SteamObject>(row.id, x, y);
  apply_common(*s, row);
  return s;
}

// The class in the row alone decides what is built, and the result comes back as the base type.
// The casts in the factories below rely on this: a row of class sprite always gives a Sprite, and
// so on for the others.
FrameObject* construct_object(const ObjectTypeRow& row, int x, int y) {
  switch (row.object_class) {
    case ObjectClass::sprite: return construct_sprite(row, x, y);
    case ObjectClass::tiled_backdrop: return construct_tiled_backdrop(row, x, y);
    case ObjectClass::nine_slice: return construct_nine_slice(row, x, y);
    case ObjectClass::text_holder: return construct_text_holder(row, x, y);
    case ObjectClass::array: return construct_array(row, x, y);
    case ObjectClass::hashtable: return construct_hashtable(row, x, y);
    case ObjectClass::steam_object: return construct_steam_object(row, x, y);
    // There is no default case, so that compilers which check switches over enums can point out a
    // class added without a line here. Ids of class `none` fall through to the null below, and no
    // block is taken for them.
    case ObjectClass::none: break;
  }
  return nullptr;
}

// For ids that are known only at run time. It returns null for an id outside 0 to kObjectTypeCount
// - 1 and for a row of class `none`, so the caller has to check the result. Running out of blocks
// is different: that ends the game.
FrameObject* create_object_of_type(int32_t type_id, int x, int y, bool second_variant) {
  // Has to come before the lookups, which take the id as it is.
  if (type_id < 0 || type_id >= kObjectTypeCount) return nullptr;
  // Not every type has a second row. Where there is none the lookup gives null, and the next line
  // uses the ordinary row, so asking for the second variant of such a type is not an error.
  const ObjectTypeRow* row = second_variant ? object_type_row_b(type_id) : nullptr;
  return construct_object(row != nullptr ? *row : object_type_row(type_id), x, y);
}

// The strict form of the call above: it returns an object of the expected class or does not return
// at all, so the caller may cast the result without a check.
FrameObject* create_object_of_class(int32_t type_id, int x, int y, ObjectClass expected) {
  // The range test comes first and && stops at the first failure, so the table is never read with
  // a bad id. The class is compared before anything is built, which means a mismatch takes no
  // block from a pool and leaves no stray object behind.
  FrameObject* o = type_id >= 0 && type_id < kObjectTypeCount && object_type_row(type_id).object_class == expected
                       ? create_object_of_type(type_id, x, y)
                       : nullptr;
  // Still null when `expected` is `none` and the row agrees, since such a row builds nothing. That
  // case ends in the message below as well.
  if (o != nullptr) return o;
  log_write_cstring("No object of this class for type ");
  log_write_int(type_id);
  log_write_char('\n');
  // Nothing is returned after this line, and nothing needs to be, because exit does not come back.
  std::exit(1);
}

namespace {

template <class T>
T* create(int32_t id, int x, int y) {
  // The cast is not checked at run time. T has to be the class named in the row of this id, or the
  // caller would use one kind of object as another. The id is not checked either, so callers must
  // pass one that the table holds.
  return static_cast<T*>(construct_object(object_type_row(id), x, y));
}
template <class T>
T* create_b(int32_t id, int x, int y) {
  // Dereferences the second row directly, so it may only be used for ids that have one. It does
  // not fall back on the ordinary row as create_object_of_type does. The two uses below are for
  // ids 2 and 233.
  return static_cast<T*>(construct_object(*object_type_row_b(id), x, y));
}

}  // namespace

// In each line from here on, the number in the name, the id passed and the class must agree. The
// class is written out by hand, so when a type changes its class in the table, the return type and
// the template argument here have to change with it.
Sprite* create_object_0(int x, int y) { return create<Sprite>(0, x, y); }
Sprite* create_object_1(int x, int y) { return create<Sprite>(1, x, y); }
Sprite* create_object_2(int x, int y) { return create<Sprite>(2, x, y); }
// Builds type 2 from its second row. The object still takes its type id from that row, as
// take_block is given row.id.
Sprite* create_object_2_b(int x, int y) { return create_b<Sprite>(2, x, y); }
Sprite* create_object_3(int x, int y) { return create<Sprite>(3, x, y); }
// The list has no factory for 4, and none for 13, 25, 53, 85, 98, 164 or 201 further down. Calls
// that go by number through create_object_of_type do not depend on this list, only on the table.
Sprite* create_object_5(int x, int y) { return create<Sprite>(5, x, y); }
Sprite* create_object_6(int x, int y) { return create<Sprite>(6, x, y); }
// One of five hashtables in the list, with 54, 104, 143 and 173.
Hashtable* create_object_7(int x, int y) { return create<Hashtable>(7, x, y); }
Sprite* create_object_8(int x, int y) { return create<Sprite>(8, x, y); }
// The first of 55 tiled backdrops, the same number that the content test counts. Each one needs an
// entry in the content file, or it is built without an image.
TiledBackdrop* create_object_9(int x, int y) { return create<TiledBackdrop>(9, x, y); }
Sprite* create_object_10(int x, int y) { return create<Sprite>(10, x, y); }
Sprite* create_object_11(int x, int y) { return create<Sprite>(11, x, y); }
Sprite* create_object_12(int x, int y) { return create<Sprite>(12, x, y); }
// Text holders get their text from the row, so these factories give the same result whether or not
// content is installed.
TextHolder* create_object_14(int x, int y) { return create<TextHolder>(14, x, y); }
TextHolder* create_object_15(int x, int y) { return create<TextHolder>(15, x, y); }
Sprite* create_object_17(int x, int y) { return create<Sprite>(17, x, y); }
TiledBackdrop* create_object_18(int x, int y) { return create<TiledBackdrop>(18, x, y); }
TextHolder* create_object_19(int x, int y) { return create<TextHolder>(19, x, y); }
TextHolder* create_object_20(int x, int y) { return create<TextHolder>(20, x, y); }
Sprite* create_object_21(int x, int y) { return create<Sprite>(21, x, y); }
Sprite* create_object_22(int x, int y) { return create<Sprite>(22, x, y); }
Sprite* create_object_23(int x, int y) { return create<Sprite>(23, x, y); }
Sprite* create_object_24(int x, int y) { return create<Sprite>(24, x, y); }
Sprite* create_object_26(int x, int y) { return create<Sprite>(26, x, y); }
Sprite* create_object_27(int x, int y) { return create<Sprite>(27, x, y); }
Sprite* create_object_28(int x, int y) { return create<Sprite>(28, x, y); }
Sprite* create_object_29(int x, int y) { return create<Sprite>(29, x, y); }
Sprite* create_object_30(int x, int y) { return create<Sprite>(30, x, y); }
// The only factory for this class. It stands after 30, out of number order, so look here before
// adding a line for 16.
SteamObject* create_object_16(int x, int y) { return create<SteamObject>(16, x, y); }
// The same kind of factory serves both sorts of array. The signature does not show whether the
// result has its full size or is cache-bound with sizes of 0; only the row of the type tells.
Array* create_object_31(int x, int y) { return create<Array>(31, x, y); }
Sprite* create_object_32(int x, int y) { return create<Sprite>(32, x, y); }
Sprite* create_object_33(int x, int y) { return create<Sprite>(33, x, y); }
Sprite* create_object_34(int x, int y) { return create<Sprite>(34, x, y); }
Sprite* create_object_35(int x, int y) { return create<Sprite>(35, x, y); }
Array* create_object_36(int x, int y) { return create<Array>(36, x, y); }
Array* create_object_37(int x, int y) { return create<Array>(37, x, y); }
TextHolder* create_object_38(int x, int y) { return create<TextHolder>(38, x, y); }
Sprite* create_object_39(int x, int y) { return create<Sprite>(39, x, y); }
Sprite* create_object_40(int x, int y) { return create<Sprite>(40, x, y); }
Sprite* create_object_41(int x, int y) { return create<Sprite>(41, x, y); }
Sprite* create_object_42(int x, int y) { return create<Sprite>(42, x, y); }
Sprite* create_object_43(int x, int y) { return create<Sprite>(43, x, y); }
Sprite* create_object_44(int x, int y) { return create<Sprite>(44, x, y); }
Sprite* create_object_45(int x, int y) { return create<Sprite>(45, x, y); }
Sprite* create_object_46(int x, int y) { return create<Sprite>(46, x, y); }
Sprite* create_object_47(int x, int y) { return create<Sprite>(47, x, y); }
Sprite* create_object_48(int x, int y) { return create<Sprite>(48, x, y); }
TiledBackdrop* create_object_49(int x, int y) { return create<TiledBackdrop>(49, x, y); }
TiledBackdrop* create_object_50(int x, int y) { return create<TiledBackdrop>(50, x, y); }
TiledBackdrop* create_object_51(int x, int y) { return create<TiledBackdrop>(51, x, y); }
TiledBackdrop* create_object_52(int x, int y) { return create<TiledBackdrop>(52, x, y); }
Hashtable* create_object_54(int x, int y) { return create<Hashtable>(54, x, y); }
TextHolder* create_object_55(int x, int y) { return create<TextHolder>(55, x, y); }
TextHolder* create_object_56(int x, int y) { return create<TextHolder>(56, x, y); }
Sprite* create_object_57(int x, int y) { return create<Sprite>(57, x, y); }
Sprite* create_object_58(int x, int y) { return create<Sprite>(58, x, y); }
Sprite* create_object_59(int x, int y) { return create<Sprite>(59, x, y); }
Sprite* create_object_60(int x, int y) { return create<Sprite>(60, x, y); }
Sprite* create_object_61(int x, int y) { return create<Sprite>(61, x, y); }
Sprite* create_object_62(int x, int y) { return create<Sprite>(62, x, y); }
TiledBackdrop* create_object_63(int x, int y) { return create<TiledBackdrop>(63, x, y); }
TiledBackdrop* create_object_64(int x, int y) { return create<TiledBackdrop>(64, x, y); }
TiledBackdrop* create_object_65(int x, int y) { return create<TiledBackdrop>(65, x, y); }
TiledBackdrop* create_object_66(int x, int y) { return create<TiledBackdrop>(66, x, y); }
Sprite* create_object_67(int x, int y) { return create<Sprite>(67, x, y); }
Sprite* create_object_68(int x, int y) { return create<Sprite>(68, x, y); }
Sprite* create_object_69(int x, int y) { return create<Sprite>(69, x, y); }
Sprite* create_object_70(int x, int y) { return create<Sprite>(70, x, y); }
Sprite* create_object_71(int x, int y) { return create<Sprite>(71, x, y); }
Sprite* create_object_72(int x, int y) { return create<Sprite>(72, x, y); }
Sprite* create_object_73(int x, int y) { return create<Sprite>(73, x, y); }
Sprite* create_object_74(int x, int y) { return create<Sprite>(74, x, y); }
Sprite* create_object_75(int x, int y) { return create<Sprite>(75, x, y); }
Sprite* create_object_76(int x, int y) { return create<Sprite>(76, x, y); }
Sprite* create_object_77(int x, int y) { return create<Sprite>(77, x, y); }
Sprite* create_object_78(int x, int y) { return create<Sprite>(78, x, y); }
Sprite* create_object_79(int x, int y) { return create<Sprite>(79, x, y); }
Sprite* create_object_80(int x, int y) { return create<Sprite>(80, x, y); }
Sprite* create_object_81(int x, int y) { return create<Sprite>(81, x, y); }
TiledBackdrop* create_object_82(int x, int y) { return create<TiledBackdrop>(82, x, y); }
TiledBackdrop* create_object_83(int x, int y) { return create<TiledBackdrop>(83, x, y); }
TiledBackdrop* create_object_84(int x, int y) { return create<TiledBackdrop>(84, x, y); }
Sprite* create_object_86(int x, int y) { return create<Sprite>(86, x, y); }
Sprite* create_object_87(int x, int y) { return create<Sprite>(87, x, y); }
Sprite* create_object_88(int x, int y) { return create<Sprite>(88, x, y); }
Sprite* create_object_89(int x, int y) { return create<Sprite>(89, x, y); }
TiledBackdrop* create_object_90(int x, int y) { return create<TiledBackdrop>(90, x, y); }
Sprite* create_object_91(int x, int y) { return create<Sprite>(91, x, y); }
Sprite* create_object_92(int x, int y) { return create<Sprite>(92, x, y); }
TextHolder* create_object_93(int x, int y) { return create<TextHolder>(93, x, y); }
Sprite* create_object_94(int x, int y) { return create<Sprite>(94, x, y); }
Sprite* create_object_95(int x, int y) { return create<Sprite>(95, x, y); }
Sprite* create_object_96(int x, int y) { return create<Sprite>(96, x, y); }
Sprite* create_object_97(int x, int y) { return create<Sprite>(97, x, y); }
Sprite* create_object_99(int x, int y) { return create<Sprite>(99, x, y); }
Sprite* create_object_100(int x, int y) { return create<Sprite>(100, x, y); }
Sprite* create_object_101(int x, int y) { return create<Sprite>(101, x, y); }
Sprite* create_object_102(int x, int y) { return create<Sprite>(102, x, y); }
Array* create_object_103(int x, int y) { return create<Array>(103, x, y); }
Hashtable* create_object_104(int x, int y) { return create<Hashtable>(104, x, y); }
Sprite* create_object_105(int x, int y) { return create<Sprite>(105, x, y); }
Sprite* create_object_106(int x, int y) { return create<Sprite>(106, x, y); }
Sprite* create_object_107(int x, int y) { return create<Sprite>(107, x, y); }
Sprite* create_object_108(int x, int y) { return create<Sprite>(108, x, y); }
Sprite* create_object_109(int x, int y) { return create<Sprite>(109, x, y); }
Sprite* create_object_110(int x, int y) { return create<Sprite>(110, x, y); }
Sprite* create_object_111(int x, int y) { return create<Sprite>(111, x, y); }
Sprite* create_object_112(int x, int y) { return create<Sprite>(112, x, y); }
Sprite* create_object_113(int x, int y) { return create<Sprite>(113, x, y); }
Sprite* create_object_114(int x, int y) { return create<Sprite>(114, x, y); }
Sprite* create_object_115(int x, int y) { return create<Sprite>(115, x, y); }
Sprite* create_object_116(int x, int y) { return create<Sprite>(116, x, y); }
Sprite* create_object_117(int x, int y) { return create<Sprite>(117, x, y); }
Sprite* create_object_118(int x, int y) { return create<Sprite>(118, x, y); }
Sprite* create_object_119(int x, int y) { return create<Sprite>(119, x, y); }
Sprite* create_object_120(int x, int y) { return create<Sprite>(120, x, y); }
Sprite* create_object_121(int x, int y) { return create<Sprite>(121, x, y); }
Sprite* create_object_122(int x, int y) { return create<Sprite>(122, x, y); }
Sprite* create_object_123(int x, int y) { return create<Sprite>(123, x, y); }
Sprite* create_object_124(int x, int y) { return create<Sprite>(124, x, y); }
Sprite* create_object_125(int x, int y) { return create<Sprite>(125, x, y); }
Sprite* create_object_126(int x, int y) { return create<Sprite>(126, x, y); }
Sprite* create_object_127(int x, int y) { return create<Sprite>(127, x, y); }
Sprite* create_object_128(int x, int y) { return create<Sprite>(128, x, y); }
Sprite* create_object_129(int x, int y) { return create<Sprite>(129, x, y); }
Sprite* create_object_130(int x, int y) { return create<Sprite>(130, x, y); }
TiledBackdrop* create_object_131(int x, int y) { return create<TiledBackdrop>(131, x, y); }
Sprite* create_object_132(int x, int y) { return create<Sprite>(132, x, y); }
Sprite* create_object_133(int x, int y) { return create<Sprite>(133, x, y); }
Sprite* create_object_134(int x, int y) { return create<Sprite>(134, x, y); }
Sprite* create_object_135(int x, int y) { return create<Sprite>(135, x, y); }
Sprite* create_object_136(int x, int y) { return create<Sprite>(136, x, y); }
Sprite* create_object_137(int x, int y) { return create<Sprite>(137, x, y); }
TextHolder* create_object_138(int x, int y) { return create<TextHolder>(138, x, y); }
Sprite* create_object_139(int x, int y) { return create<Sprite>(139, x, y); }
Sprite* create_object_140(int x, int y) { return create<Sprite>(140, x, y); }
Sprite* create_object_141(int x, int y) { return create<Sprite>(141, x, y); }
Sprite* create_object_142(int x, int y) { return create<Sprite>(142, x, y); }
Hashtable* create_object_143(int x, int y) { return create<Hashtable>(143, x, y); }
TiledBackdrop* create_object_144(int x, int y) { return create<TiledBackdrop>(144, x, y); }
Sprite* create_object_145(int x, int y) { return create<Sprite>(145, x, y); }
Sprite* create_object_146(int x, int y) { return create<Sprite>(146, x, y); }
Sprite* create_object_147(int x, int y) { return create<Sprite>(147, x, y); }
Sprite* create_object_148(int x, int y) { return create<Sprite>(148, x, y); }
Sprite* create_object_149(int x, int y) { return create<Sprite>(149, x, y); }
Sprite* create_object_150(int x, int y) { return create<Sprite>(150, x, y); }
Sprite* create_object_151(int x, int y) { return create<Sprite>(151, x, y); }
Sprite* create_object_152(int x, int y) { return create<Sprite>(152, x, y); }
Sprite* create_object_153(int x, int y) { return create<Sprite>(153, x, y); }
Array* create_object_154(int x, int y) { return create<Array>(154, x, y); }
Array* create_object_155(int x, int y) { return create<Array>(155, x, y); }
Sprite* create_object_156(int x, int y) { return create<Sprite>(156, x, y); }
Sprite* create_object_157(int x, int y) { return create<Sprite>(157, x, y); }
TiledBackdrop* create_object_158(int x, int y) { return create<TiledBackdrop>(158, x, y); }
TiledBackdrop* create_object_159(int x, int y) { return create<TiledBackdrop>(159, x, y); }
TiledBackdrop* create_object_160(int x, int y) { return create<TiledBackdrop>(160, x, y); }
Sprite* create_object_161(int x, int y) { return create<Sprite>(161, x, y); }
Sprite* create_object_162(int x, int y) { return create<Sprite>(162, x, y); }
Sprite* create_object_163(int x, int y) { return create<Sprite>(163, x, y); }
TiledBackdrop* create_object_165(int x, int y) { return create<TiledBackdrop>(165, x, y); }
TiledBackdrop* create_object_166(int x, int y) { return create<TiledBackdrop>(166, x, y); }
Sprite* create_object_167(int x, int y) { return create<Sprite>(167, x, y); }
Sprite* create_object_168(int x, int y) { return create<Sprite>(168, x, y); }
Array* create_object_169(int x, int y) { return create<Array>(169, x, y); }
Sprite* create_object_170(int x, int y) { return create<Sprite>(170, x, y); }
Sprite* create_object_171(int x, int y) { return create<Sprite>(171, x, y); }
Sprite* create_object_172(int x, int y) { return create<Sprite>(172, x, y); }
Hashtable* create_object_173(int x, int y) { return create<Hashtable>(173, x, y); }
// The only nine-slice in the list. Its row must carry the nine-slice data that
// construct_nine_slice reads without a check.
NineSlice* create_object_174(int x, int y) { return create<NineSlice>(174, x, y); }
Sprite* create_object_175(int x, int y) { return create<Sprite>(175, x, y); }
Sprite* create_object_176(int x, int y) { return create<Sprite>(176, x, y); }
Array* create_object_177(int x, int y) { return create<Array>(177, x, y); }
Array* create_object_178(int x, int y) { return create<Array>(178, x, y); }
TiledBackdrop* create_object_179(int x, int y) { return create<TiledBackdrop>(179, x, y); }
TiledBackdrop* create_object_180(int x, int y) { return create<TiledBackdrop>(180, x, y); }
TiledBackdrop* create_object_181(int x, int y) { return create<TiledBackdrop>(181, x, y); }
Sprite* create_object_182(int x, int y) { return create<Sprite>(182, x, y); }
TiledBackdrop* create_object_183(int x, int y) { return create<TiledBackdrop>(183, x, y); }
TiledBackdrop* create_object_184(int x, int y) { return create<TiledBackdrop>(184, x, y); }
Sprite* create_object_185(int x, int y) { return create<Sprite>(185, x, y); }
Sprite* create_object_186(int x, int y) { return create<Sprite>(186, x, y); }
Sprite* create_object_187(int x, int y) { return create<Sprite>(187, x, y); }
TiledBackdrop* create_object_188(int x, int y) { return create<TiledBackdrop>(188, x, y); }
TiledBackdrop* create_object_189(int x, int y) { return create<TiledBackdrop>(189, x, y); }
Sprite* create_object_190(int x, int y) { return create<Sprite>(190, x, y); }
Sprite* create_object_191(int x, int y) { return create<Sprite>(191, x, y); }
Sprite* create_object_192(int x, int y) { return create<Sprite>(192, x, y); }
TiledBackdrop* create_object_193(int x, int y) { return create<TiledBackdrop>(193, x, y); }
TiledBackdrop* create_object_194(int x, int y) { return create<TiledBackdrop>(194, x, y); }
TiledBackdrop* create_object_195(int x, int y) { return create<TiledBackdrop>(195, x, y); }
TiledBackdrop* create_object_196(int x, int y) { return create<TiledBackdrop>(196, x, y); }
TiledBackdrop* create_object_197(int x, int y) { return create<TiledBackdrop>(197, x, y); }
TiledBackdrop* create_object_198(int x, int y) { return create<TiledBackdrop>(198, x, y); }
TiledBackdrop* create_object_199(int x, int y) { return create<TiledBackdrop>(199, x, y); }
TiledBackdrop* create_object_200(int x, int y) { return create<TiledBackdrop>(200, x, y); }
Sprite* create_object_202(int x, int y) { return create<Sprite>(202, x, y); }
TiledBackdrop* create_object_203(int x, int y) { return create<TiledBackdrop>(203, x, y); }
TiledBackdrop* create_object_204(int x, int y) { return create<TiledBackdrop>(204, x, y); }
TiledBackdrop* create_object_205(int x, int y) { return create<TiledBackdrop>(205, x, y); }
TiledBackdrop* create_object_206(int x, int y) { return create<TiledBackdrop>(206, x, y); }
TiledBackdrop* create_object_207(int x, int y) { return create<TiledBackdrop>(207, x, y); }
TiledBackdrop* create_object_208(int x, int y) { return create<TiledBackdrop>(208, x, y); }
TiledBackdrop* create_object_209(int x, int y) { return create<TiledBackdrop>(209, x, y); }
TiledBackdrop* create_object_210(int x, int y) { return create<TiledBackdrop>(210, x, y); }
TiledBackdrop* create_object_211(int x, int y) { return create<TiledBackdrop>(211, x, y); }
Sprite* create_object_212(int x, int y) { return create<Sprite>(212, x, y); }
TiledBackdrop* create_object_213(int x, int y) { return create<TiledBackdrop>(213, x, y); }
TiledBackdrop* create_object_214(int x, int y) { return create<TiledBackdrop>(214, x, y); }
Sprite* create_object_215(int x, int y) { return create<Sprite>(215, x, y); }
Sprite* create_object_216(int x, int y) { return create<Sprite>(216, x, y); }
Array* create_object_217(int x, int y) { return create<Array>(217, x, y); }
Array* create_object_218(int x, int y) { return create<Array>(218, x, y); }
Sprite* create_object_219(int x, int y) { return create<Sprite>(219, x, y); }
Sprite* create_object_220(int x, int y) { return create<Sprite>(220, x, y); }
Sprite* create_object_221(int x, int y) { return create<Sprite>(221, x, y); }
TiledBackdrop* create_object_222(int x, int y) { return create<TiledBackdrop>(222, x, y); }
Sprite* create_object_223(int x, int y) { return create<Sprite>(223, x, y); }
TextHolder* create_object_224(int x, int y) { return create<TextHolder>(224, x, y); }
Sprite* create_object_225(int x, int y) { return create<Sprite>(225, x, y); }
Sprite* create_object_226(int x, int y) { return create<Sprite>(226, x, y); }
Array* create_object_227(int x, int y) { return create<Array>(227, x, y); }
Array* create_object_228(int x, int y) { return create<Array>(228, x, y); }
Sprite* create_object_229(int x, int y) { return create<Sprite>(229, x, y); }
Sprite* create_object_230(int x, int y) { return create<Sprite>(230, x, y); }
Sprite* create_object_231(int x, int y) { return create<Sprite>(231, x, y); }
Sprite* create_object_232(int x, int y) { return create<Sprite>(232, x, y); }
Sprite* create_object_233(int x, int y) { return create<Sprite>(233, x, y); }
// The second variant of type 233, next to the ordinary one above. Of all the ids in the list, only
// this one and 2 have such a pair.
Sprite* create_object_233_b(int x, int y) { return create_b<Sprite>(233, x, y); }
Sprite* create_object_234(int x, int y) { return create<Sprite>(234, x, y); }
Sprite* create_object_235(int x, int y) { return create<Sprite>(235, x, y); }
Sprite* create_object_236(int x, int y) { return create<Sprite>(236, x, y); }
TiledBackdrop* create_object_237(int x, int y) { return create<TiledBackdrop>(237, x, y); }
TiledBackdrop* create_object_238(int x, int y) { return create<TiledBackdrop>(238, x, y); }
TiledBackdrop* create_object_239(int x, int y) { return create<TiledBackdrop>(239, x, y); }
Array* create_object_240(int x, int y) { return create<Array>(240, x, y); }
Sprite* create_object_241(int x, int y) { return create<Sprite>(241, x, y); }
Array* create_object_242(int x, int y) { return create<Array>(242, x, y); }
Sprite* create_object_243(int x, int y) { return create<Sprite>(243, x, y); }
Sprite* create_object_244(int x, int y) { return create<Sprite>(244, x, y); }
Sprite* create_object_245(int x, int y) { return create<Sprite>(245, x, y); }
Sprite* create_object_246(int x, int y) { return create<Sprite>(246, x, y); }
Sprite* create_object_247(int x, int y) { return create<Sprite>(247, x, y); }
Sprite* create_object_248(int x, int y) { return create<Sprite>(248, x, y); }
Sprite* create_object_249(int x, int y) { return create<Sprite>(249, x, y); }
Sprite* create_object_250(int x, int y) { return create<Sprite>(250, x, y); }
TiledBackdrop* create_object_251(int x, int y) { return create<TiledBackdrop>(251, x, y); }
TiledBackdrop* create_object_252(int x, int y) { return create<TiledBackdrop>(252, x, y); }
TiledBackdrop* create_object_253(int x, int y) { return create<TiledBackdrop>(253, x, y); }
Sprite* create_object_254(int x, int y) { return create<Sprite>(254, x, y); }
Sprite* create_object_255(int x, int y) { return create<Sprite>(255, x, y); }
Sprite* create_object_256(int x, int y) { return create<Sprite>(256, x, y); }
Sprite* create_object_257(int x, int y) { return create<Sprite>(257, x, y); }
Sprite* create_object_258(int x, int y) { return create<Sprite>(258, x, y); }
Sprite* create_object_259(int x, int y) { return create<Sprite>(259, x, y); }
Sprite* create_object_260(int x, int y) { return create<Sprite>(260, x, y); }
Array* create_object_261(int x, int y) { return create<Array>(261, x, y); }
Sprite* create_object_262(int x, int y) { return create<Sprite>(262, x, y); }
Sprite* create_object_263(int x, int y) { return create<Sprite>(263, x, y); }
Sprite* create_object_264(int x, int y) { return create<Sprite>(264, x, y); }
Array* create_object_265(int x, int y) { return create<Array>(265, x, y); }
TiledBackdrop* create_object_266(int x, int y) { return create<TiledBackdrop>(266, x, y); }
TextHolder* create_object_267(int x, int y) { return create<TextHolder>(267, x, y); }
// The highest id in the list. With this line it covers 261 types, 170 of them sprites, which is
// also the total that the content test expects.
TextHolder* create_object_268(int x, int y) { return create<TextHolder>(268, x, y); }
