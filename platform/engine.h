#pragma once
// The engine: owns every scene object, runs the frame in a fixed order, loads scenes by
// name, drives timed sequences and delayed calls, and keeps the clocks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"

namespace darts {

class Backend;
class AudioDevice;

// The clocks. Game time follows the time scale; real time is the unscaled clock (in headless
// runs a simulated one, so a seeded run repeats exactly).
struct TimeState {
    double time = 0;               // game seconds
    double realTime = 0;           // unscaled seconds since start
    double deltaTime = 0;          // game seconds of this frame (fixed step inside a step)
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut so physics cannot spiral
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
};

// A subsystem that takes part in the frame (physics, tweens, the 2D toolkit, audio). Created
// on first use through Engine::GetSystem<T>() and called in the order of Order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void AfterInput(Engine&) {}            // frame step 1: route input
    virtual void FixedStep(Engine&, double dt) {}  // step 4, after the per-step callbacks
    virtual void AfterSequences(Engine&) {}        // step 7: tweens
    virtual void BeforeUnload(Engine&) {}          // a scene is about to be replaced
};

using SceneBuilder = std::function<void(Engine&)>;
// Builds an object tree below a fresh root, like a prefab; creation callbacks run after.
using Template = std::function<void(Engine&, GameObject& root)>;

class Engine {
public:
    explicit Engine(unsigned long long seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently created one still alive).
    static Engine* Current();

    // --- Objects ---
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* obj);
    void DestroyComponent(Component* c);
    void DontDestroyOnLoad(GameObject* obj);
    // An active object by name, or by path from a root object ("DartsRoom/room/center").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindComponent() const;  // on an active object, in creation order
    template <class T>
    void FindComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Objects and components made between these are created (callbacks) together at the end.
    void BeginBuild();
    void EndBuild();

    // --- Scenes and templates ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Takes effect at the start of the next frame; an unknown name is logged and ignored.
    bool LoadScene(std::string_view name);
    const std::string& CurrentScene() const { return currentScene_; }
    const std::string& PendingScene() const { return pendingScene_; }
    void RegisterTemplate(std::string name, Template t);
    bool HasTemplate(std::string_view name) const;

    // --- Time ---
    const TimeState& GetTime() const { return time_; }
    void SetTimeScale(double scale);
    void SetFixedDeltaTime(double dt) { time_.fixedDeltaTime = dt; }

    // --- The frame ---
    // Runs one whole frame that lasted unscaledDt real seconds.
    void Frame(double unscaledDt);
    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* GetBackend() const { return backend_; }
    void NotifyAppPause(bool paused);
    // Calls OnScreenSizeChanged everywhere and writes a "screenSize" event; the frame loop
    // does this by itself when the input's screen size differs from the last frame's.
    void NotifyScreenSizeChanged();
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // --- Services ---
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Random& Rng() { return rng_; }
    EventStream& Events() { return events_; }
    AudioDevice& Audio();
    void SetAudioDevice(AudioDevice* device) { audio_ = device; }
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // --- Sequences and by-name calls (used through Component) ---
    void StartSequence(Component* owner, std::string_view name, Sequence seq);
    void StopSequence(Component* owner, std::string_view name);
    void StopSequences(Component* owner);
    bool IsSequenceRunning(const Component* owner, std::string_view name) const;
    size_t RunningSequenceCount() const;
    void Invoke(Component* owner, std::string_view name, double delay);
    void CancelInvoke(Component* owner, std::string_view name);  // empty name: all
    bool IsInvoking(const Component* owner, std::string_view name) const;
    const Messages& MessagesOf(Component& c);
    bool CallByName(Component& c, std::string_view name, const MessageArg& arg);
    void SendMessage(GameObject* target, std::string_view name, const MessageArg& arg = {});

    // Called by GameObject when components are attached and objects change activity.
    void ComponentAttached(Component* c);
    void ObjectActivated(GameObject* obj);

private:
    struct SeqEntry {
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        bool dead = false;
        bool running = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;
        unsigned long long frame;
        bool dead = false;
    };

    void AdvanceClocks(double unscaledDt);
    void CarryOutSceneLoad();
    void RunStarts();
    void RunFixedSteps();
    void RunSequences();
    void RunInvokes();
    void DestroyPending();
    void DestroyNow(GameObject* obj);
    void CreateComponent(Component* c);
    void ResumeEntry(size_t index, bool first);
    void CompactSequences();
    void SortSystems();

    TimeState time_;
    Input input_;
    Random rng_;
    EventStream events_;
    Backend* backend_ = nullptr;
    AudioDevice* audio_ = nullptr;
    std::unique_ptr<AudioDevice> silentAudio_;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Per-frame, after-frame and physics-step callbacks: the started components not yet seen
    // to leave theirs empty, in creation order, so each frame walks the few that do something.
    enum Callback { kUpdate, kLateUpdate, kFixedUpdate, kCallbacks };
    std::vector<Component*> callees_[kCallbacks];
    void RunCallbacks(Callback which);
    // FindComponent's last answer for each type asked, while no component came or went and
    // no activity changed: a match asks for its flow every frame among a few thousand.
    struct FoundComponent {
        const void* type;
        uint64_t componentEpoch, activeEpoch;
        void* found;  // as the T* it was found as
    };
    mutable std::vector<FoundComponent> found_;
    uint64_t componentEpoch_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingCreate_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    int buildDepth_ = 0;
    unsigned long long nextId_ = 1;
    double fixedAccumulator_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, Template, std::less<>> templates_;
    std::string currentScene_;
    std::string pendingScene_;

    std::vector<SeqEntry> sequences_;
    int sequenceDepth_ = 0;
    bool sequencesDirty_ = false;
    std::vector<InvokeEntry> invokes_;
    std::unordered_map<std::type_index, Messages> messageTables_;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;

    bool quitRequested_ = false;
    int exitCode_ = 0;
    int lastScreenW_ = 0, lastScreenH_ = 0;  // 0 until the first frame has seen the screen
};

}  // namespace darts

#include "platform/engine_impl.h"
