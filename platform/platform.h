#pragma once
// The device: language and platform kind, as the game asks for them.
#include <string>

namespace darts {

enum class SystemLanguage { English, Japanese, Other };
enum class PlatformKind { Android, IPhone, Desktop };

class Device {
public:
    // From the system locale (LC_ALL, LC_MESSAGES, LANG) unless overridden.
    static SystemLanguage Language();
    static void OverrideLanguage(SystemLanguage lang);
    static void ClearLanguageOverride();
    // A backend may know the user's preferred locale better than the environment.
    static void SetPreferredLocale(std::string locale);
    static SystemLanguage FromLocale(const std::string& locale);
    static PlatformKind Platform() { return PlatformKind::Desktop; }
};

}  // namespace darts
