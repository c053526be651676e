// Showing a dialogue box's whole text at once.
//
// Least body: the processed text is the text as written. The markup processing comes with the
// dialogue subsystem, which replaces this body in place.

#include "game/dialogue/dialogue.h"
#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"

void skip_text(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::dialogue_text_processed) = text(anchor, alt::ViewAnchor::dialogue_text);
}
