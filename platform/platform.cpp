/*
 * Works out the user's language from two process-wide settings and the environment. An override
 * wins, then the environment, then the preferred locale, then English.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <optional>

namespace darts {

namespace {
std::optional<SystemLanguage> gOverride;
std::string gPreferred;
}  // namespace

SystemLanguage Device::FromLocale(const std::string& locale) {
    // Only the prefix counts, so "ja_JP.UTF-8" is Japanese, while "fr_FR" ends up as Other.
    if (locale.rfind("ja", 0) == 0) return SystemLanguage::Japanese;
    if (locale.rfind("en", 0) == 0 || locale == "C" || locale == "POSIX")
        return SystemLanguage::English;
    return locale.empty() ? SystemLanguage::English : SystemLanguage::Other;
}

SystemLanguage Device::Language() {
    if (gOverride) return *gOverride;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset; the first non-empty one decides, even if it gives
        // Other.
        if (v && *v) return FromLocale(v);
    }
    if (!gPreferred.empty()) return FromLocale(gPreferred);
    return SystemLanguage::English;
}

void Device::OverrideLanguage(SystemLanguage lang) {
    gOverride = lang;
}
void Device::ClearLanguageOverride() {
    gOverride.reset();
}
void Device::SetPreferredLocale(std::string locale) {
    gPreferred = std::move(locale);
}

}  // namespace darts
