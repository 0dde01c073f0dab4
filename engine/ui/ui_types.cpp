// Registers the interface widgets so scene files can name them.
#include "engine/ui/ui_types.h"

#include "platform/ui.h"

namespace nw {

// Each string is the name a scene file uses for the type, so renaming one breaks the scenes that
// hold it. A new graphic or selectable also needs its place in ui_widgets.h, or drawing, hits and
// selection pass it by.
void RegisterUiTypes(TypeRegistry& r) {
    r.RegisterComponent<Canvas>("Canvas", true);
    r.RegisterComponent<CanvasScaler>("CanvasScaler", true);
    r.RegisterComponent<RectTransform>("RectTransform", true);
    r.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup", true);
    r.RegisterComponent<LayoutElement>("LayoutElement", true);
    r.RegisterComponent<ContentSizeFitter>("ContentSizeFitter", true);
    r.RegisterComponent<Text>("Text", true);
    r.RegisterComponent<Image>("Image", true);
    r.RegisterComponent<RawImage>("RawImage", true);
    r.RegisterComponent<Button>("Button", true);
    r.RegisterComponent<Slider>("Slider", true);
    r.RegisterComponent<ScrollRect>("ScrollRect", true);
    r.RegisterComponent<Joystick>("Joystick", true);
}

}  // namespace nw
