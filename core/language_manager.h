#pragma once
// Answers which language to show: Japanese on a Japanese system, English on every other.
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/platform.h"

namespace darts {

class LanguageManager : public Singleton<LanguageManager> {
public:
    enum class DebugLanguageType { Japanese = 0, English = 1 };
    // Kept for the scenes that set it; the device always decides.
    DebugLanguageType debugLanguageType = DebugLanguageType::Japanese;

    bool IsJapanese() const { return SystemIsJapanese(); }
    bool IsEnglish() const { return !SystemIsJapanese(); }
    // Japanese, or English for every other language.
    SystemLanguage ReturnLanguageType() const;
    // The sprite-name suffix: "_jp" or "_en".
    std::string ReturnLanguageString() const;
    std::string ReturnLanguageString(std::string_view jp, std::string_view en) const;
    // "-jp" on a Japanese system, else empty.
    std::string NewReturnLanguageString() const;

    // The same question without a manager in the scene.
    static bool SystemIsJapanese();
};

}  // namespace darts
