#pragma once
// The dart as meshes: steel point, knurled tungsten barrel, shaft and a four-fin flight in the
// side's colours. The model points along +z (the point at +z); its origin is the middle of the
// barrel, where the fingers hold it. About 0.16 world units long: a real dart's proportions at
// roughly 1.07 units to the metre, the same scale as the default board.
namespace darts {

class Engine;
class GameObject;

// Where the model's ends lie along its local z.
inline constexpr float kDartTipZ = 0.0624f;
inline constexpr float kDartTailZ = -0.0976f;
// Skins: 0 the player's cyan-blue with navy, 1 the opponent's red-orange with maroon.
inline constexpr int kDartSkinPlayer = 0;
inline constexpr int kDartSkinOpponent = 1;

// Adds "dart_tip", "dart_barrel", "dart_shaft" and "dart_flight" (mesh renderers, no
// colliders) under root. Fins stand at 0, 90, 180 and 270 degrees about z. An unknown skin is
// logged and drawn as the player's.
void BuildDartModel(Engine& engine, GameObject& root, int skin);

}  // namespace darts
