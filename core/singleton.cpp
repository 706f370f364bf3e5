/*
 * Holds the singleton base's type-independent part: making a type's name readable and logging a
 * missing instance.
 */
#include "core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log.h"

namespace darts {

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? raw.get() : type.name();
    // Cuts after the last "::", so "darts::Game" becomes "Game".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void SingletonReportMissing(const std::type_info& type) {
    Log::Error("An instance of " + SingletonTypeName(type) +
               " is needed in the scene, but there is none.");
}

}  // namespace darts
