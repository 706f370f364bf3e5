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
        [](Engine&, Input& input, const ScriptPlayer::Command&, int) {
            input.PressBack();
            return true;
        });
}

}  // namespace darts
