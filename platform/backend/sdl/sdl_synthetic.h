#pragma once
// Puts input into SDL's event queue the way a device would, so the window backend's
// translation of it can be checked without a person or a display server. Coordinates are
// window coordinates (top left origin), as SDL reports them.
namespace darts::synthetic {

enum class FingerPhase { Down, Move, Up };
enum class WindowChange { Close, FocusLost, FocusGained, Minimized, Restored };

// fromTouch marks the event as SDL's own copy of a touch, which the backend must ignore.
void MouseButton(int x, int y, bool down, bool fromTouch = false);
void MouseMotion(int x, int y, bool fromTouch = false);
// nx, ny: 0..1 across the window from its top left.
void Finger(long long fingerId, float nx, float ny, FingerPhase phase);
// A key by SDL key name ("Escape", "F11", "Return"), optionally with Alt held.
void KeyPress(const char* keyName, bool alt = false);
void Window(WindowChange change);
// Every event of the queue dropped (the window manager's own, between tests).
void Flush();

}  // namespace darts::synthetic
