#pragma once
// Look-at scenes for the room, the board and the darts: "ArtPreview" from the throwing
// position, "ArtPreviewWide" from further back, "ArtPreviewDarts" close on the board.
namespace darts {

class Engine;

void RegisterArtPreview(Engine& engine);

}  // namespace darts
