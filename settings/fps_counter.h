// Measures the frame rate over windows of `m_refreshTime` seconds of scaled time and, when asked,
// shows it as "60FPS". While the game is paused its time stands, so the figure holds.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class FpsCounter : public Component {
public:
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;  // frames a second
    float m_refreshTime = 0.5f; // seconds
    bool useTextGraphics = false;
    Ref<Text> txt;

    void Update() override;
    static void Reflect(TypeBuilder<FpsCounter>& t);

private:
    int shown_ = -1;  // the figure the label holds, so the text is rebuilt only when it changes
};

}  // namespace nw
