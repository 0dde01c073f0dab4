// The title screen's way into the match until the main menu's buttons exist: the "Action" button
// (E, or A / cross on a pad) or a tap asks the scene's LoadingGame for the match, once.
#pragma once

#include <string>

#include "match/loading_game.h"
#include "platform/reflect.h"

namespace nw {

class TitleStart : public Component {
public:
    Ref<LoadingGame> loading;
    std::string sceneName = "forest";
    float ignoreFor = 1;  // seconds after the title appears before a press counts (real time)
    float shownFor = 0;
    bool started = false;

    void Update() override;
    static void Reflect(TypeBuilder<TitleStart>& t);
};

}  // namespace nw
