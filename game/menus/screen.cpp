#include "game/menus/screen.h"

#include "engine/services.h"
#include "engine/stage.h"

namespace wl {

void switchScene(const Ref<Scene>& next) {
    Stage* stage = services().stage;
    if (stage == nullptr || next == nullptr) return;
    stage->replaceScene(next, kSceneFadeSeconds);
}

Size visibleSize() {
    Stage* stage = services().stage;
    return stage != nullptr ? stage->visibleSize() : Size{1280.0f, 720.0f};
}

}  // namespace wl
