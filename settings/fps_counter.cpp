#include "settings/fps_counter.h"

#include <charconv>
#include <cmath>

#include "platform/time.h"

namespace nw {

void FpsCounter::Update() {
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += Time::DeltaTime();
        ++m_frameCounter;
    } else {
        // The frame that closes a window is counted in none. A window of no time (a refresh
        // time of 0 or less) gives 0 instead of dividing by zero.
        m_lastFramerate = m_timeCounter > 0 ? static_cast<float>(m_frameCounter) / m_timeCounter : 0;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    m_lastFramerate = std::nearbyint(m_lastFramerate);  // halves to even, the default rounding
    if (!useTextGraphics) return;
    Text* label = txt.Get();
    if (!label) {
        ReportAuthoringError("txt", "must be set while useTextGraphics is on");
        return;
    }
    const int figure = static_cast<int>(m_lastFramerate);
    if (figure == shown_ && !label->text.empty()) return;
    shown_ = figure;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, figure).ptr;
    label->text.assign(digits, end);
    label->text += "FPS";
}

void FpsCounter::Reflect(TypeBuilder<FpsCounter>& t) {
    NW_FIELD(t, m_frameCounter, FieldAccess::Runtime);
    NW_FIELD(t, m_timeCounter, FieldAccess::Runtime);
    NW_FIELD(t, m_lastFramerate);
    NW_FIELD(t, m_refreshTime);
    NW_FIELD(t, useTextGraphics);
    NW_FIELD(t, txt);
}

}  // namespace nw
