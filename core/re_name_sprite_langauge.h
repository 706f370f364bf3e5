#pragma once
// Swaps the sprite on its object for the English variant on a non-Japanese system, by
// replacing a part of the sprite's name.
#include <string>

#include "platform/component.h"

namespace darts {

class ReNameSpriteLangauge : public Component {
public:
    std::string replaceBefore = "_jp";
    std::string replaceAfter = "_en";

    void OnStart() override;
};

}  // namespace darts
