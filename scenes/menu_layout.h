#pragma once
// Lays out the title and menu screens the way the match overlay is laid out: on the 1280 x 720
// design picture around the screen's centre, every element scaling itself to the screen, in
// the system's language, every button with its pressed picture and the button sound.
#include <string>

#include "platform/math.h"

namespace darts {

class AutoTextSetter;
class Button;
class Engine;
class GameObject;
class NumberCounter;
class Sprite;
class TextMesh;

struct MenuLayout {
    static constexpr float kDesignW = 1280, kDesignH = 720;

    Engine& e;
    GameObject* root = nullptr;  // at the screen's centre, in screen pixels
    float minScale = 1;

    // Makes "GUICamera" pixel-perfect and the root at the screen's centre.
    static MenuLayout Begin(Engine& e, const std::string& rootName);

    // A plain group whose children place themselves on the screen by both axes.
    GameObject* Group(GameObject* parent, const std::string& name, Vec3 pos, bool active = true);
    // An element (or a part of one when its parent is an element): a sprite named for the
    // Japanese variant ("_jp") turns English on other systems; an empty name makes a holder.
    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos, bool active = true);
    // A button on a sprite, with "_pressed" before the language suffix while held, the button
    // sound, and its click sent by name to target.
    Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                      Vec3 pos, GameObject* target, const std::string& clickMethod,
                      float scale = 1);
    // A text in the system's language from "Text/<lang>/<file>" (paged when pages > 1).
    AutoTextSetter* AddText(GameObject* parent, const std::string& name, const std::string& file,
                            int pages, Vec3 pos, float fontSize, float maxWidth,
                            Color color = Color::Hex(0xF2EEE3), bool bold = false);
    // A plain text mesh (digits and page numbers).
    TextMesh* AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                       Vec3 pos, float fontSize, Color color = Color::Hex(0xF2EEE3));
    // Counts digits of prefix, spaced step apart, centred on its object.
    NumberCounter* Counter(GameObject* parent, const std::string& name, const std::string& prefix,
                           int count, float step, Vec3 pos, float digitScale = 1);
    // An invisible full-screen button that keeps touches from the screens behind a window.
    GameObject* Blocker(GameObject* parent, const std::string& name, float dim = 0.55f);
    Sprite* SpriteOf(GameObject* o);
};

}  // namespace darts
