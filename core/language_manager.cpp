/*
 * Each answer comes from asking the device again, so nothing is cached and the debug field has no
 * effect.
 */
#include "core/language_manager.h"

namespace darts {

bool LanguageManager::SystemIsJapanese() {
    return Device::Language() == SystemLanguage::Japanese;
}

SystemLanguage LanguageManager::ReturnLanguageType() const {
    return SystemIsJapanese() ? SystemLanguage::Japanese : SystemLanguage::English;
}

std::string LanguageManager::ReturnLanguageString() const {
    return SystemIsJapanese() ? "_jp" : "_en";
}

std::string LanguageManager::ReturnLanguageString(std::string_view jp, std::string_view en) const {
    return std::string(SystemIsJapanese() ? jp : en);
}

// English gives an empty string here, not "-en".
std::string LanguageManager::NewReturnLanguageString() const {
    return SystemIsJapanese() ? "-jp" : "";
}

}  // namespace darts
