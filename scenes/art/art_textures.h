#pragma once
// The textures the room and the board paint at start, registered by name in the texture
// library (once per process; calling again only re-registers what is missing).
#include <string>

namespace darts::art {

inline constexpr const char* kTexSisal = "art_board_sisal";
inline constexpr const char* kTexPlanks = "art_wood_planks";
inline constexpr const char* kTexSlate = "art_gara_slate";
inline constexpr const char* kTexGlow = "art_glow";
// "art_board_num_1" .. "art_board_num_20": one printed number each.
std::string NumberTextureName(int number);

// Sisal, numbers, planks, slate and glow.
void EnsureArtTextures();

// Where under the asset folder the build keeps its painted copy of a texture
// (tools/paintcopy): "Painted/NAME.rgba".
std::string PaintedCopyPath(const std::string& name);

}  // namespace darts::art
