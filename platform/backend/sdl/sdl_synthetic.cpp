/*
 * Builds SDL events by hand and pushes them onto SDL's queue, as a mouse, finger, keyboard or
 * window manager would cause them. Each call only queues; nothing reacts until the queue is
 * polled. Flush empties the queue so that one case does not leak into the next.
 */
#include "platform/backend/sdl/sdl_synthetic.h"

#include <SDL.h>

namespace darts::synthetic {

void MouseButton(int x, int y, bool down, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void MouseMotion(int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The touch device is always 1, so fingers are told apart by fingerId alone.
void Finger(long long fingerId, float nx, float ny, FingerPhase phase) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down   ? SDL_FINGERDOWN
             : phase == FingerPhase::Move ? SDL_FINGERMOTION
                                          : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = SDL_FingerID(fingerId);
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

void KeyPress(const char* keyName, bool alt) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // A name SDL does not know gives SDLK_UNKNOWN, and the event is still pushed.
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
    // SDL_PushEvent copied the event, so the same one is reused and the release carries the same
    // key and modifiers as the press.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void Window(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (change) {
        case WindowChange::Close:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        case WindowChange::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowChange::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowChange::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
    }
    SDL_PushEvent(&e);
}

void Flush() {
    // Pumping first brings events still held by the system into the queue; flushing alone would
    // let them arrive afterwards.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace darts::synthetic
