#include "menus/back_key_script.h"

#include "platform/input.h"
#include "platform/script.h"

namespace darts {

void RegisterBackKeyScript() {
    ScriptPlayer::RegisterCommand(
        "back",
        [](const ScriptPlayer::Command& c) -> std::string {
            return c.args.empty() ? "" : "back takes no arguments";
        },
        // One frame, as a tap: a second "back" is a second press, not the same one.
        [](Engine&, Input& input, const ScriptPlayer::Command&, int framesWaited) {
            if (framesWaited > 0) return true;
            input.PressBack();
            return false;
        });
}

}  // namespace darts
