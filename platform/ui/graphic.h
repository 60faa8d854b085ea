#pragma once
// A widget that draws (an image or a text). Graphics with raycastTarget take pointers: the
// topmost one under a finger decides what the finger touches.
#include "platform/engine/engine.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_mesh.h"

namespace ko {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Writes the widget into the mesh; `tint` multiplies its colour (group alpha, button tint).
    virtual void Populate(UiDrawContext& ctx, const UiFrame& frame, Color tint) = 0;
};

}  // namespace ko
