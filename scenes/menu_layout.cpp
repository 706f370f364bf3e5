/*
 * Builds menu screens from engine objects placed in 1280 x 720 design units around a root in the
 * middle of the screen. Begin has to come first: it makes that root and works out minScale, which
 * AddText and AddLabel multiply into their font sizes. The building methods hang their object
 * under the given parent, or under the root when the parent is null. AddButton and Counter go
 * through Add, so they share its scaling and language handling, and hand back the component for
 * the scene to wire up.
 */
#include "scenes/menu_layout.h"

#include <algorithm>

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/button_sound_event.h"
#include "core/language_manager.h"
#include "core/re_name_sprite_langauge.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

namespace {

// The length must be above 3, so a bare "_jp" is not a variant and size() - 3 cannot wrap below
// zero.
bool IsJapaneseName(const std::string& s) {
    return s.size() > 3 && s.compare(s.size() - 3, 3, "_jp") == 0;
}

// Named in the system's language from the start, so a hidden window never loads the other
// language's atlas when it is first drawn.
std::string Shown(const std::string& s) {
    // Outside Japanese "title_jp" becomes "title_en"; a name without the suffix passes through
    // unchanged.
    if (!IsJapaneseName(s) || LanguageManager::SystemIsJapanese()) return s;
    return s.substr(0, s.size() - 3) + "_en";
}

}  // namespace

MenuLayout MenuLayout::Begin(Engine& e, const std::string& rootName) {
    UICamera* camera = nullptr;
    if (GameObject* cam = e.Find("GUICamera")) camera = cam->GetComponent<UICamera>();
    if (!camera) camera = e.CreateObject("GUICamera")->AddComponent<UICamera>();
    // An existing GUICamera is reused, so this also changes the mode for whatever else it draws.
    camera->scaleMode = UICamera::ScaleMode::PixelPerfect;
    Vec2 screen{float(e.GetInput().ScreenWidth()), float(e.GetInput().ScreenHeight())};
    // A width or height below one pixel falls back to the design size, which makes minScale 1
    // instead of 0 and keeps text visible.
    if (!(screen.x >= 1 && screen.y >= 1)) screen = {kDesignW, kDesignH};
    // The layout holds the engine by reference and must not outlive it.
    MenuLayout l{e};
    l.root = e.CreateObject(rootName);
    l.root->GetTransform().SetLocalPosition({screen.x / 2, screen.y / 2, 0});
    l.root->AddComponent<ScreenCentre>();
    // The smaller factor keeps the design picture within both sides: 1920 x 1080 gives 1.5, while
    // 1024 x 768 gives 0.8 from the width, not 1.07 from the height.
    l.minScale = std::min(screen.x / kDesignW, screen.y / kDesignH);
    return l;
}

GameObject* MenuLayout::Group(GameObject* parent, const std::string& name, Vec3 pos, bool active) {
    GameObject* o = e.CreateObject(name, parent ? parent : root);
    o->GetTransform().SetLocalPosition(pos);
    o->SetActive(active);
    return o;
}

GameObject* MenuLayout::Add(GameObject* parent, const std::string& name, const std::string& sprite,
                            Vec3 pos, bool active) {
    GameObject* o = e.CreateObject(name, parent ? parent : root);
    o->GetTransform().SetLocalPosition(pos);
    o->SetActive(active);
    o->AddComponent<Sprite>(Shown(sprite));
    o->AddComponent<AutoScaleSprite>();
    // Tests the name as passed in, not the one from Shown, so an element already turned to "_en"
    // still gets the component.
    if (IsJapaneseName(sprite)) o->AddComponent<ReNameSpriteLangauge>();
    return o;
}

Button* MenuLayout::AddButton(GameObject* parent, const std::string& name,
                              const std::string& sprite, Vec3 pos, GameObject* target,
                              const std::string& clickMethod, float scale) {
    GameObject* o = Add(parent, name, sprite, pos);
    if (scale != 1) SpriteOf(o)->SetScale({scale, scale, 1});
    auto* b = o->AddComponent<Button>();
    b->target = target;
    b->clickMethod = clickMethod;
    std::string pressed = sprite;
    // The suffix has to stay last for Shown to recognise it: "btn_play_jp" becomes
    // "btn_play_pressed_jp", then "btn_play_pressed_en" outside Japanese.
    if (IsJapaneseName(sprite))
        pressed.insert(pressed.size() - 3, "_pressed");
    else
        pressed += "_pressed";
    b->pressedSprite = Shown(pressed);
    auto* sound = o->AddComponent<ButtonSoundEvent>();
    sound->buttonDownSoundName = "ButtonDown";
    sound->buttonUpSoundName = "ButtonUp";
    return b;
}

AutoTextSetter* MenuLayout::AddText(GameObject* parent, const std::string& name,
                                    const std::string& file, int pages, Vec3 pos, float fontSize,
                                    float maxWidth, Color color, bool bold) {
    GameObject* o = e.CreateObject(name, parent ? parent : root);
    o->GetTransform().SetLocalPosition(pos);
    o->AddComponent<AutoScaleSprite>();
    auto* mesh = o->AddComponent<TextMesh>();
    // Font size and wrapping width take the same factor, so lines break at about the same words on
    // any screen; size 40 at minScale 1.5 is 60.
    mesh->SetFontSize(fontSize * minScale);
    mesh->SetBold(bold);
    mesh->SetMaxWidth(maxWidth * minScale);
    mesh->SetColor(color);
    mesh->SetLineSpacing(1.35f);
    auto* t = o->AddComponent<AutoTextSetter>();
    t->textFileName = file;
    t->pageNum = pages;
    return t;
}

TextMesh* MenuLayout::AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                               Vec3 pos, float fontSize, Color color) {
    GameObject* o = e.CreateObject(name, parent ? parent : root);
    o->GetTransform().SetLocalPosition(pos);
    o->AddComponent<AutoScaleSprite>();
    auto* mesh = o->AddComponent<TextMesh>(text);
    mesh->SetFontSize(fontSize * minScale);
    mesh->SetBold(true);
    mesh->SetColor(color);
    return mesh;
}

NumberCounter* MenuLayout::Counter(GameObject* parent, const std::string& name,
                                   const std::string& prefix, int count, float step, Vec3 pos,
                                   float digitScale) {
    GameObject* o = Add(parent, name, "", pos);
    auto* c = o->AddComponent<NumberCounter>();
    c->baseSpriteName = prefix;
    c->align = NumberCounter::Type::CenterAligned;
    for (int i = 0; i < count; ++i) {
        // Centres the row on o: three digits at step 40 stand at -40, 0 and 40, and two at -20 and
        // 20.
        float x = (float(i) - float(count - 1) / 2) * step;
        GameObject* d = Add(o, "num" + std::to_string(i), prefix + "0", {x, 0, 0});
        if (digitScale != 1) SpriteOf(d)->SetScale({digitScale, digitScale, 1});
        c->numbers.push_back(SpriteOf(d));
    }
    c->SetNum(0);
    return c;
}

GameObject* MenuLayout::Blocker(GameObject* parent, const std::string& name, float dim) {
    GameObject* o = e.CreateObject(name, parent ? parent : root);
    // Smaller z is nearer here, so 5 puts the blocker behind siblings at 0.
    o->GetTransform().SetLocalPosition({0, 0, 5});
    auto* s = o->AddComponent<Sprite>("px_white");
    // Larger than any screen, so the whole picture behind the window dims.
    s->SetScale({4 * kDesignW / 8, 4 * kDesignH / 8, 1});
    s->SetColor(Color(0.02f, 0.01f, 0.0f, dim));
    // With no target or method, this button takes the press and calls nothing.
    o->AddComponent<Button>();
    return o;
}

// Gives null for an object without a sprite, such as one from Group, AddText or AddLabel; the
// calls in this class pass objects made by Add.
Sprite* MenuLayout::SpriteOf(GameObject* o) {
    return o->GetComponent<Sprite>();
}

}  // namespace darts
