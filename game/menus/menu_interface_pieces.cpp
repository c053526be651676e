#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

// The other menu interface pieces come with the pause menu, which extends this file.
void fit_hudpiece_width(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    Sprite& piece = *static_cast<Sprite*>(o);
    const float twice = 2.0f * static_cast<float>(piece.image_width());
    if (piece.get_width() < twice) piece.set_width(twice);
  });
}
