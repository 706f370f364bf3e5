/*
 * Owns the scene objects and runs the game one frame at a time, with Frame fixing the order of
 * input, scene loads, callbacks, sequences, drawing and destruction. Much of what callbacks ask
 * for is queued and carried out at a set point: scene loads, first starts, delayed calls and
 * destruction. Destroying raises a flag at once but frees memory in DestroyPending, so raw
 * pointers hold until then and loops test the flag. Callbacks can grow the lists being walked, so
 * those loops go by index, often up to a count taken beforehand.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/log.h"

namespace darts {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(unsigned long long seed) : rng_(seed) {
    // Engines nest like a stack: the destructor puts the previous one back, so they must be
    // destroyed in the reverse order of their creation.
    previous_ = gCurrent;
    gCurrent = this;
    objects_.reserve(1024);
    components_.reserve(2048);
    for (auto& list : callees_) list.reserve(2048);
    sequences_.reserve(256);
}

Engine::~Engine() {
    // Everything goes, persistent objects too; destruction callbacks still run.
    for (auto& s : sequences_)
        if (!s.dead) Sequence::Destroy(s.handle), s.dead = true;
    // Suspended sequences go first, while the components that own them still exist.
    sequences_.clear();
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) Destroy(o.get());
    DestroyPending();
    objects_.clear();
    // The systems go after the objects, so destruction callbacks still find them in place.
    systems_.clear();
    gCurrent = previous_;
}

Engine* Engine::Current() {
    return gCurrent;
}

AudioDevice& Engine::Audio() {
    if (audio_) return *audio_;
    // The silent device is made on first need, so callers get a usable reference even when no
    // device was set.
    if (!silentAudio_) silentAudio_ = std::make_unique<SilentAudioDevice>();
    return *silentAudio_;
}

// --- Objects ---

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    obj->id_ = nextId_++;
    // The list holds owning pointers, so this address stays valid when the list grows.
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::Error("no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return Instantiate(it->second, std::string(templateName), parent);
}

GameObject* Engine::Instantiate(const Template& t, std::string name, GameObject* parent) {
    // Creation callbacks wait until the template has filled the whole object, so they see its
    // finished components and children. Inside another build they wait for the outermost EndBuild.
    BeginBuild();
    GameObject* root = CreateObject(std::move(name), parent);
    if (t) t(*this, *root);
    EndBuild();
    return root;
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    // Set before the children are visited, which also makes a second Destroy of the same object do
    // nothing.
    obj->destroyed_ = true;
    ++componentEpoch_;
    for (auto& c : obj->components_) c->destroyed_ = true;
    for (GameObject* child : obj->children_) Destroy(child);
    // Queued after its children, so a child's destruction callbacks run before its parent's.
    pendingDestroy_.push_back(obj);
}

void Engine::DestroyComponent(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    ++componentEpoch_;
    pendingComponentDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    // The mark goes on the root because a scene load looks at roots and takes their whole tree
    // with them.
    if (obj) obj->Root()->persistent_ = true;
}

GameObject* Engine::Find(std::string_view path) const {
    auto slash = path.find('/');
    // A bare name matches an active object at any depth, the earliest created first. In
    // "Menu/Title", "Menu" must be a root and "Title" is looked up from it; if that fails, the
    // next root named "Menu" is tried.
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (!o->destroyed_ && o->name_ == path && o->ActiveInHierarchy()) return o.get();
        return nullptr;
    }
    std::string_view first = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->parent_ || o->destroyed_ || o->name_ != first || !o->active_) continue;
        GameObject* found = o->Find(rest);
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // Matches are added to what out already holds; the caller clears it if needed.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // An EndBuild without a BeginBuild is ignored, and an inner one leaves the work to the
    // outermost.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Components added by callbacks while we walk are appended and created in turn.
    for (size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i];
        // A creation callback that instantiates something runs this drain to its end from inside
        // and clears the list; created_ keeps components from being created twice, and the outer
        // loop then stops. Components on inactive objects are dropped here and created later by
        // ObjectActivated.
        if (!c->destroyed_ && !c->created_ && c->object_->ActiveInHierarchy()) CreateComponent(c);
    }
    pendingCreate_.clear();
}

void Engine::ComponentAttached(Component* c) {
    components_.push_back(c);
    // The epoch also rises on destruction, so order numbers have gaps. RunStarts needs them only
    // to increase.
    c->order_ = ++componentEpoch_;
    c->inEngineList_ = true;
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(c);
    } else if (c->object_->ActiveInHierarchy()) {
        CreateComponent(c);
    }
}

void Engine::CreateComponent(Component* c) {
    // Set before the callback, so activating or building from inside OnCreate cannot create this
    // component again.
    c->created_ = true;
    pendingStart_.push_back(c);
    c->OnCreate();
}

void Engine::ObjectActivated(GameObject* obj) {
    // An object switched on under an inactive parent is still inactive. Its components wait until
    // the parent is activated and the walk below reaches them.
    if (!obj->ActiveInHierarchy()) return;
    // Creation callbacks of components that were inactive until now.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->created_ || c->destroyed_) continue;
        if (buildDepth_ > 0)
            pendingCreate_.push_back(c);
        else
            CreateComponent(c);
    }
    for (size_t i = 0; i < obj->children_.size(); ++i)
        if (obj->children_[i]->active_) ObjectActivated(obj->children_[i]);
}

// --- Scenes ---

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return scenes_.count(name) > 0;
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [n, b] : scenes_) names.push_back(n);
    return names;
}

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("there is no scene named \"" + std::string(name) + "\"; staying in \"" +
                   currentScene_ + "\"");
        return false;
    }
    // Only the name is kept; the load happens in the next CarryOutSceneLoad. A second request
    // before then replaces the first, while an unknown name leaves a pending one alone.
    pendingScene_ = std::string(name);
    return true;
}

void Engine::RegisterTemplate(std::string name, Template t) {
    templates_[std::move(name)] = std::move(t);
}

bool Engine::HasTemplate(std::string_view name) const {
    return templates_.count(name) > 0;
}

void Engine::CarryOutSceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out before any callback runs, so a LoadScene called by a destruction callback or by
    // the scene's builder stays pending for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Systems are told while the old scene's objects are still intact.
    for (auto& [type, sys] : systems_) sys->BeforeUnload(*this);
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_ && !o->destroyed_) Destroy(o.get());
    // The old scene's destruction callbacks run here, before the new scene is built and while
    // currentScene_ still has the old name.
    DestroyPending();
    currentScene_ = name;
    auto it = scenes_.find(name);
    BeginBuild();
    if (it != scenes_.end() && it->second) it->second(*this);
    EndBuild();
    events_.Emit("scene").Str("name", name);
}

// --- Time ---

void Engine::SetTimeScale(double scale) {
    // A negative scale becomes 0, which stops game time; it cannot run backwards.
    time_.timeScale = std::max(0.0, scale);
}

void Engine::AdvanceClocks(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDt;
    time_.realTime += unscaledDt;
    // The limit applies before the scale. With a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // moves game time by 0.2 s and real time by the full 0.5.
    double dt = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;
    fixedAccumulator_ += dt;
    events_.SetClock(time_.frameCount, time_.time, time_.realTime);
}

// --- The frame ---

void Engine::Frame(double unscaledDt) {
    // The clocks move first, so input and callbacks already see this frame's number and times.
    AdvanceClocks(unscaledDt);
    // 1. input
    input_.BeginFrame();
    if (backend_) backend_->PollInput(*this, input_);
    input_.EndFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterInput(*this);
    if (input_.ScreenWidth() != lastScreenW_ || input_.ScreenHeight() != lastScreenH_) {
        // A last width of 0 means no size was known yet, so the first size is stored without a
        // notice.
        bool first = lastScreenW_ == 0;
        lastScreenW_ = input_.ScreenWidth();
        lastScreenH_ = input_.ScreenHeight();
        if (!first) NotifyScreenSizeChanged();
    }
    // 2. scene load asked for during the last frame
    CarryOutSceneLoad();
    // 3. start callbacks
    RunStarts();
    // 4. physics steps
    RunFixedSteps();
    // 5. per-frame callbacks
    RunCallbacks(kUpdate);
    // 6. timed sequences and delayed calls
    RunInvokes();
    RunSequences();
    // 7. tweens
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterSequences(*this);
    // 8. after-frame callbacks
    RunCallbacks(kLateUpdate);
    // 9. draw
    if (backend_) backend_->Draw(*this);
    // 10. objects destroyed during the frame
    DestroyPending();
    events_.EndFrame();
}

void Engine::RunCallbacks(Callback which) {
    std::vector<Component*>& list = callees_[which];
    auto empty = [which](const Component* c) {
        return which == kUpdate ? c->noUpdate_
                                : (which == kLateUpdate ? c->noLateUpdate_ : c->noFixedUpdate_);
    };
    // Components added by the callbacks wait for the next frame.
    const size_t n = list.size();
    bool drop = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The state is read again for each component, because an earlier callback in this pass may
        // have disabled, deactivated or destroyed it.
        if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_->ActiveInHierarchy())
            continue;
        if (which == kUpdate)
            c->OnUpdate();
        else if (which == kLateUpdate)
            c->OnLateUpdate();
        else
            c->OnFixedUpdate();
        drop = drop || empty(c);
    }
    // RunStarts puts a component in all three lists; those flagged as having an empty callback
    // leave here. Erasing waits for the end of the pass because it would shift the entries under
    // the loop.
    if (drop) std::erase_if(list, empty);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Start callbacks may create components; those start next frame.
    size_t n = pendingStart_.size();
    // Components still waiting are moved to the front. If only the middle one of three waits, it
    // goes to slot 0 and the erase below removes slots 1 and 2, leaving it ahead of the ones added
    // meanwhile.
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (c->enabled_ && c->object_->ActiveInHierarchy()) {
            c->started_ = true;
            // In creation order among the started ones, as the callbacks have always run.
            for (auto& list : callees_) {
                // Each list stays sorted by order_, so a component enabled late still runs before
                // those attached after it.
                auto at = std::upper_bound(
                    list.begin(), list.end(), c,
                    [](const Component* a, const Component* b) { return a->order_ < b->order_; });
                list.insert(at, c);
            }
            c->OnStart();
        } else {
            pendingStart_[keep++] = c;
        }
    }
    // Keep the ones still waiting plus any added during the loop.
    pendingStart_.erase(pendingStart_.begin() + keep, pendingStart_.begin() + n);
}

void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // A step of zero or less would never use up the accumulator, and the loop below would not end.
    if (step <= 0) return;
    double frameDt = time_.deltaTime;
    // What is left carries over: 0.05 s with a step of 0.02 runs two steps and keeps 0.01. The
    // small tolerance keeps a rounding error from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Physics callbacks read the step as their delta time; the frame's own value is put back
        // after the loop.
        time_.deltaTime = step;
        RunCallbacks(kFixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(*this, step);
        time_.inFixedStep = false;
    }
    time_.deltaTime = frameDt;
}

void Engine::DestroyPending() {
    // Destruction callbacks may destroy more; loop until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        // Swapped out, so callbacks can queue more destruction without changing the list being
        // walked; the outer loop picks that up.
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            // Sequences and delayed calls stop before OnDestroy, and the whole batch gets its
            // OnDestroy before any of it is freed in the next loop.
            StopSequences(c);
            CancelInvoke(c, {});
            if (c->created_) c->OnDestroy();
        }
        for (Component* c : comps) {
            *c->alive_ = false;
            // Holders of the token keep their own share and read false from it; this drops only
            // the component's share.
            c->alive_.reset();
            auto& list = c->object_->components_;
            auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            c->inEngineList_ = false;
            components_.erase(std::remove(components_.begin(), components_.end(), c),
                              components_.end());
            for (auto& l : callees_) std::erase(l, c);
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c),
                                pendingStart_.end());
            // This frees the component, so it comes after the raw pointers to it have left the
            // engine's lists.
            if (it != list.end()) list.erase(it);
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* o : objs) DestroyNow(o);
        if (!objs.empty()) {
            // Reads c->object_, so these lists must be filtered before objects_ frees the objects.
            // Components of an object that a callback destroyed just now are still marked as
            // listed and stay until its own turn.
            auto gone = [](Component* c) { return c->object_->destroyed_ && !c->inEngineList_; };
            components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                              components_.end());
            for (auto& l : callees_) std::erase_if(l, gone);
            pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                                pendingStart_.end());
            pendingCreate_.erase(std::remove_if(pendingCreate_.begin(), pendingCreate_.end(), gone),
                                 pendingCreate_.end());
            // DestroyNow has reset alive_ on the finished objects. One that is merely marked
            // destroyed still has it and waits for the next round.
            objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                          [](const auto& o) { return !o->alive_; }),
                           objects_.end());
        }
        CompactSequences();
    }
}

// Works in passes over the components: stop their timed work, run the destruction callbacks, then
// mark them dead, so a callback can still use its siblings. The memory is freed afterwards by
// DestroyPending.
void Engine::DestroyNow(GameObject* obj) {
    for (auto& c : obj->components_) {
        StopSequences(c.get());
        CancelInvoke(c.get(), {});
    }
    // OnDestroy pairs with OnCreate: a component that was never created gets neither.
    for (auto& c : obj->components_)
        if (c->created_) c->OnDestroy();
    for (auto& c : obj->components_) {
        c->inEngineList_ = false;
        *c->alive_ = false;
        c->alive_.reset();
    }
    // Only a parent that lives on needs its child list corrected.
    if (obj->parent_ && !obj->parent_->destroyed_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
    }
    *obj->alive_ = false;
    obj->alive_.reset();
}

void Engine::NotifyAppPause(bool paused) {
    events_.Emit("pause").Bool("paused", paused);
    // Components added by these callbacks are not told this time.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->created_ && !c->destroyed_) c->OnAppPause(paused);
    }
}

void Engine::NotifyScreenSizeChanged() {
    events_.Emit("screenSize")
        .Int("width", input_.ScreenWidth())
        .Int("height", input_.ScreenHeight());
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_) c->OnScreenSizeChanged();
    }
}

void Engine::RequestQuit(int exitCode) {
    // The first request decides the exit code; later ones do not change it.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::SortSystems() {
    // The stable sort keeps systems of equal order in the order they already had.
    std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
        return a.second->Order() < b.second->Order();
    });
}

// --- Sequences ---

void Engine::StartSequence(Component* owner, std::string_view name, Sequence seq) {
    if (!owner || !seq.Valid()) return;
    if (owner->destroyed_ || !owner->object_->ActiveInHierarchy()) {
        Log::Error("sequence \"" + std::string(name) + "\" not started: " + owner->Name() +
                   " is inactive or destroyed");
        return;
    }
    // The entry now owns the handle, and it must be destroyed exactly once: at the end of the
    // sequence, by a stop, or with the engine.
    sequences_.push_back({owner, std::string(name), seq.Release()});
    events_.Emit("sequence").Str("owner", owner->Name()).Str("name", name).Str("what", "start");
    ResumeEntry(sequences_.size() - 1, true);
}

void Engine::ResumeEntry(size_t index, bool first) {
    // Found by index, because the sequence can start others and move the entries in memory.
    SeqEntry* e = &sequences_[index];
    Sequence::Handle h = e->handle;
    e->running = true;
    // While this is above 0 CompactSequences does nothing, so index still names the same entry
    // after the call.
    ++sequenceDepth_;
    bool done = first ? Sequence::Begin(h)
                      : Sequence::Step(h, time_.time, time_.realTime, time_.frameCount);
    --sequenceDepth_;
    e = &sequences_[index];  // the vector may have grown meanwhile
    e->running = false;
    // A sequence that stopped itself is already dead, even if it also finished, so no end is
    // reported after its stop.
    if (done && !e->dead) {
        events_.Emit("sequence")
            .Str("owner", e->owner->Name())
            .Str("name", e->name)
            .Str("what", "end");
        e->dead = true;
        Sequence::Destroy(e->handle);
        sequencesDirty_ = true;
    } else if (e->dead) {
        // Stopped from inside its own stretch: it ends now that it has suspended.
        Sequence::Destroy(e->handle);
        sequencesDirty_ = true;
    }
}

void Engine::RunSequences() {
    // Sequences started during this pass have run their first stretch in StartSequence and are
    // next resumed in a later pass.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SeqEntry& e = sequences_[i];
        if (e.dead || e.running) continue;
        Component* c = e.owner;
        // Only destruction is tested here, not whether the owner is enabled or active.
        if (c->destroyed_) continue;
        ResumeEntry(i, false);
    }
    if (sequenceDepth_ == 0) CompactSequences();
}

void Engine::CompactSequences() {
    if (!sequencesDirty_ || sequenceDepth_ > 0) return;
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const SeqEntry& e) { return e.dead; }),
                     sequences_.end());
    sequencesDirty_ = false;
}

void Engine::StopSequence(Component* owner, std::string_view name) {
    for (auto& e : sequences_) {
        if (e.dead || e.owner != owner || e.name != name) continue;
        e.dead = true;
        sequencesDirty_ = true;
        events_.Emit("sequence").Str("owner", owner->Name()).Str("name", name).Str("what", "stop");
        // A running sequence cannot be destroyed from within its own stretch; it is marked dead
        // and ResumeEntry destroys it once it returns.
        if (!e.running) Sequence::Destroy(e.handle);
    }
}

void Engine::StopSequences(Component* owner) {
    for (auto& e : sequences_) {
        if (e.dead || e.owner != owner) continue;
        e.dead = true;
        sequencesDirty_ = true;
        events_.Emit("sequence")
            .Str("owner", owner->Name())
            .Str("name", e.name)
            .Str("what", "stop");
        if (!e.running) Sequence::Destroy(e.handle);
    }
}

bool Engine::IsSequenceRunning(const Component* owner, std::string_view name) const {
    // Stopped and finished entries stay in the list until it is compacted, so dead ones are
    // skipped.
    for (const auto& e : sequences_)
        if (!e.dead && e.owner == owner && e.name == name) return true;
    return false;
}

size_t Engine::RunningSequenceCount() const {
    size_t n = 0;
    for (const auto& e : sequences_) n += e.dead ? 0 : 1;
    return n;
}

// --- Delayed calls and messages ---

void Engine::Invoke(Component* owner, std::string_view name, double delay) {
    if (!owner) return;
    // The frame number is stored so that even a delay of 0 waits for a later frame: asked for in
    // frame 10, it runs in frame 11 at the earliest. The due time is in game time, so it does not
    // come nearer while the time scale is 0.
    invokes_.push_back(
        {owner, std::string(name), time_.time + std::max(0.0, delay), time_.frameCount});
}

void Engine::CancelInvoke(Component* owner, std::string_view name) {
    // An empty name cancels all of the owner's calls, as destruction does. Entries are only
    // marked, since this can be called while RunInvokes is walking them.
    for (auto& i : invokes_)
        if (i.owner == owner && (name.empty() || i.name == name)) i.dead = true;
}

bool Engine::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& i : invokes_)
        if (!i.dead && i.owner == owner && (name.empty() || i.name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    const size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        if (invokes_[k].dead || invokes_[k].frame >= time_.frameCount) continue;
        if (time_.time + 1e-9 < invokes_[k].due) continue;
        // Marked before the call, so the operation can schedule itself again under the same name
        // without that new entry being lost.
        invokes_[k].dead = true;
        Component* owner = invokes_[k].owner;
        // Copied, because the call may add entries and move the list in memory.
        std::string name = invokes_[k].name;
        if (owner->destroyed_) continue;
        events_.Emit("message").Str("target", owner->Name()).Str("name", name);
        CallByName(*owner, name, {});
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& i) { return i.dead; }),
                   invokes_.end());
}

const Messages& Engine::MessagesOf(Component& c) {
    // The key is the component's actual class, and Expose runs once for the first instance met.
    // What it registers must therefore suit every instance of that class.
    auto key = std::type_index(typeid(c));
    auto it = messageTables_.find(key);
    if (it != messageTables_.end()) return it->second;
    Messages m;
    c.Expose(m);
    return messageTables_.emplace(key, std::move(m)).first->second;
}

bool Engine::CallByName(Component& c, std::string_view name, const MessageArg& arg) {
    if (c.destroyed_) return false;
    return MessagesOf(c).Call(&c, name, arg);
}

void Engine::SendMessage(GameObject* target, std::string_view name, const MessageArg& arg) {
    if (!target || target->destroyed_ || name.empty()) return;
    // Per-frame value updates would flood the stream; completions and taps are what matter.
    if (arg.kind == MessageArg::Kind::None)
        events_.Emit("message").Str("target", target->Name()).Str("name", name);
    // Components added by the call itself are not called this time.
    const size_t n = target->components_.size();
    // The second test covers a component list that gets shorter during the calls. Disabled
    // components receive the message too; destroyed ones are turned away by CallByName.
    for (size_t i = 0; i < n && i < target->components_.size(); ++i)
        CallByName(*target->components_[i], name, arg);
}

}  // namespace darts
