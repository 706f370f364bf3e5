#pragma once
// A blob shadow: every frame a ray goes straight down from the parent onto the "Ground"
// layer, and the shadow lies on what it hits, turned to the surface, or hides.
#include <cstdint>

#include "platform/component.h"

namespace darts {

class MeshRenderer;

class RoundShadow : public Component {
public:
    // The layer the shadow falls on; scenes put their floors on it.
    static constexpr int GROUND_LAYER = 9;

    void OnStart() override;
    void OnUpdate() override;

    float raycastOffsetHeight = 0.5f;  // the ray starts this far above the parent

private:
    MeshRenderer* mMeshRenderer = nullptr;
    uint32_t mLayerMask = 0;
};

}  // namespace darts
