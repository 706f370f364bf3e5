#pragma once
// What the frame needs from a backend: this frame's input and a picture of it. The headless
// backend and the window backend both implement it.
namespace darts {

class Engine;
class Input;

class Backend {
public:
    virtual ~Backend() = default;
    // Frame step 1: fill the input state for this frame.
    virtual void PollInput(Engine& engine, Input& input) = 0;
    // Frame step 9: draw the frame (headless: nothing).
    virtual void Draw(Engine& engine) {}
};

}  // namespace darts
