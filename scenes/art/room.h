#pragma once
// The bar room around the board, built from code: panelled back wall with a brass rail, the
// board in its cabinet, the chalk rule board, lamps over the board, a neon sign, the floor and
// side walls, and the lights.
//
// World frame (the room at rest): +y up, +x to the player's right, the player looks along +z
// at the board, whose face is the plane z = boardCenter.z. Everything a dart can reach lies in
// front of z = 2.4, where a flight gives up.
#include "platform/math.h"
#include "scenes/art/dartboard.h"

namespace darts {

class Engine;
class GameObject;

struct RoomOptions {
    // Where "DartsRoom" stands. The room sway pulls it towards (x, 1, z), so it rests at y = 1
    // and its child "room" is lowered by the same amount: room coordinates are world ones.
    Vec3 position{0, 1, 0};
    Vec3 boardCenter{0, 2.6f, 2.3f};  // world, the middle of the bull on the playing surface
    BoardDims board;
    bool neon = true;
    bool lights = true;  // the directional and ambient lights
};

// What BuildDartsRoom made, for scene code that places more things.
struct DartsRoomParts {
    GameObject* dartsRoom = nullptr;  // "DartsRoom"
    GameObject* room = nullptr;       // "DartsRoom/room"
    GameObject* center = nullptr;     // "DartsRoom/room/center": empty, at the board centre
    GameObject* gara = nullptr;       // "DartsRoom/room/gara": its renderer shows the slate
    GameObject* board = nullptr;      // "DartsRoom/room/dartboard"
    float wallZ = 0;                  // the back wall's face
};

// Builds the whole room. Walls, floor, the cabinet, the number ring and the rule board are
// tagged "Wall" with colliders, so a dart that misses the scoring areas always stops.
DartsRoomParts BuildDartsRoomParts(Engine& engine, const RoomOptions& options);
// The same, returning "DartsRoom".
GameObject* BuildDartsRoom(Engine& engine, const RoomOptions& options);

}  // namespace darts
