#pragma once
// World: owns every object of the loaded scenes, runs the frame and loads scenes.
//
// The frame (World::frame), in this order:
//  1. Input is sampled (front end or script fed it before the call; "down this frame" flags hold
//     for exactly this frame).
//  2. onStart for components that have not started.
//  3. Fixed steps: scaled time accumulates; while a fixed step fits: onFixedUpdate on every enabled
//     component, then each System's fixedStep (physics steps and reports its events there).
//  4. onUpdate.   5. Timed sequences resume.   6. onLateUpdate.
//  7. Presentation: the immediate-mode pass (onGui) is recorded, then the Presenter draws.
//  8. End of frame: deferred destroys, then a requested scene load.
//
// One World exists at a time (World::current()); the static helpers (find, Time, Input) use it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"
#include "platform/core/sequence.h"

namespace hr {

class World;

/// An engine service that hooks into the frame (physics, audio state, ...). Created on first use
/// with World::system<T>() and destroyed with the world, in reverse order of creation.
class System {
public:
    virtual ~System() = default;
    /// Step 3, after onFixedUpdate of this fixed step.
    virtual void fixedStep(World&) {}
    /// After step 6, before presentation.
    virtual void lateFrame(World&) {}
    /// Before the objects of the outgoing scene are destroyed.
    virtual void beforeSceneUnload(World&) {}
    /// After the new scene's objects were built and woke.
    virtual void afterSceneLoad(World&) {}
};

/// Draws the world (the desktop front end); absent headless.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(World& world) = 0;
    /// Writes the last presented frame as a PNG; false when there is no frame to write.
    virtual bool saveScreenshot(const std::string& /*path*/) { return false; }
};

using SceneBuilder = std::function<void(World&)>;

/// A loading screen moves on to another scene by itself; a place stays until something leaves it.
enum class SceneKind { Place, LoadingScreen };

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    SceneBuilder build;
    SceneKind kind = SceneKind::Place;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that is running (the most recently constructed live one).
    static World& current();
    static bool exists();

    // --- objects -----------------------------------------------------------------------------
    /// Creates an active object, a root of the active scene or a child of `parent`.
    GameObject& create(std::string name, Transform* parent = nullptr);
    GameObject& create(std::string name, GameObject& parent) { return create(std::move(name), &parent.transform()); }
    /// Root objects in hierarchy order (active scene, then survivors).
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Live objects in total.
    /// Test seam: the tests check that destroyed objects and unloaded scenes leave nothing behind.
    size_t objectCount() const;

    /// The first active object named `nameOrPath` (a '/' path walks from a root), else null. A name
    /// with an index, "Item[2]", is the third object of that name (hierarchy order) in its place.
    GameObject* find(std::string_view nameOrPath) const;
    /// The first active object with the tag, else null.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// The first enabled component of type T on an active object.
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    /// Like find, but sees inactive objects too (playtest scripts, tools).
    GameObject* findPath(std::string_view nameOrPath) const;

    // --- the frame -------------------------------------------------------------------------------
    /// Runs one frame of `realSeconds` of real time.
    void frame(double realSeconds);
    /// Runs frames of `frameSeconds` until `realSeconds` of real time have passed.
    /// Test seam: the tests' way to run a world for a while (the game steps frame by frame).
    void runFor(double realSeconds, double frameSeconds = 1.0 / 60.0);
    void setPresenter(Presenter* p) { presenter_ = p; }
    Presenter* presenter() const { return presenter_; }
    /// Whether what only a viewer sees is kept up: the immediate-mode pass (onGui) and visual-only
    /// state such as wheel models. Always while a presenter draws the world; without one, only
    /// when headless visuals are on (the default, so tests can read them; the headless game turns
    /// them off, since nobody looks).
    bool visualsWanted() const { return presenter_ || headlessVisuals_; }
    void setHeadlessVisuals(bool on) { headlessVisuals_ = on; }
    Input& input() { return input_; }
    Gui& gui() { return gui_; }
    SequenceRunner& sequences() { return sequences_; }
    /// Screen size in pixels (the window's, 1280 x 720 headless).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h);

    // --- scenes ----------------------------------------------------------------------------------
    /// Registers a scene under its build index and exact name.
    void registerScene(int buildIndex, std::string name, SceneBuilder build, SceneKind kind = SceneKind::Place);
    const std::vector<SceneInfo>& scenes() const { return sceneInfos_; }
    /// Asks for the scene to be loaded at the end of this frame. False (logged) when unknown.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    /// Loads at once (tests and start-up, outside a frame).
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(std::string_view name);
    int activeSceneIndex() const { return activeScene_ ? activeScene_->buildIndex : -1; }
    std::string activeSceneName() const { return activeScene_ ? activeScene_->name : std::string(); }
    bool onLoadingScreen() const { return activeScene_ && activeScene_->kind == SceneKind::LoadingScreen; }
    /// Scenes loaded so far (a level started again counts again).
    int sceneLoads() const { return sceneLoads_; }
    /// Builds objects as a scene builder does outside a scene load: awake/enable run when `build`
    /// returns, start in the next frame (test fixtures).
    void build(const SceneBuilder& build);
    bool building() const { return buildDepth_ > 0; }
    /// Destroys every object at once, survivors included (tests, shutdown).
    void clear();

    // --- systems ---------------------------------------------------------------------------------
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    /// Quitting: the main loop ends after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void destroy(Component&);

    void registerComponent(Component& c);
    void wake(Component& c);
    void propagateActive(GameObject& root, bool active);
    void componentEnabledChanged(Component& c);
    void markDestroy(GameObject& o);
    void markDestroy(Component& c);
    void runStarts();
    void endOfFrame();
    void processDestroys();
    void destroyNow(std::vector<GameObject*> objects);
    void destroyComponentNow(Component& c);
    void doSceneLoad(const SceneInfo& scene);
    void finishBuild(size_t firstComponent);
    void compactLists();
    void removeRoot(GameObject& o);
    void addRoot(GameObject& o);
    const SceneInfo* sceneByIndex(int i) const;
    const SceneInfo* sceneByName(std::string_view n) const;
    GameObject* findIn(std::string_view nameOrPath, bool includeInactive) const;
    /// The components (alive or dead, active or not, in creation order) that `castable` accepts,
    /// cached per type until a component is added or the lists are compacted: type searches run
    /// every frame in some levels and would otherwise walk thousands of scenery components.
    const std::vector<Component*>& componentsOfType(const std::type_info& type, bool (*castable)(Component*)) const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> allComponents_;  // creation order, for builds
    struct TypeList {
        uint64_t version = ~uint64_t(0);
        std::vector<Component*> components;
    };
    // Keyed by the type's identity, not its name: hashing a name on every search costs more than
    // the search. (Two copies of one type's identity only make two lists of the same components.)
    mutable std::unordered_map<const std::type_info*, TypeList> typeLists_;
    uint64_t componentsVersion_ = 0;  // bumped when allComponents_ changes
    struct TagList {
        uint64_t version = ~uint64_t(0);
        std::vector<GameObject*> objects;
    };
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> tagLists_;
    uint64_t objectsVersion_ = 0;  // bumped when objects are created or freed, or a tag changes
    /// The objects (alive or dead, active or not, in creation order) tagged `tag`.
    const std::vector<GameObject*>& objectsTagged(std::string_view tag) const;
    std::vector<Component*> fixedList_, updateList_, lateList_, guiList_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // removed components, freed at compaction
    std::vector<std::unique_ptr<System>> systemList_;
    std::unordered_map<std::type_index, System*> systems_;
    std::vector<SceneInfo> sceneInfos_;
    const SceneInfo* activeScene_ = nullptr;
    const SceneInfo* pendingScene_ = nullptr;
    int sceneLoads_ = 0;
    SequenceRunner sequences_;
    Input input_;
    Gui gui_;
    Presenter* presenter_ = nullptr;
    World* previous_ = nullptr;
    double fixedAccumulator_ = 0;
    bool needsCompact_ = false;
    int buildDepth_ = 0;
    int screenWidth_ = 1280, screenHeight_ = 720;
    bool quitRequested_ = false;
    bool headlessVisuals_ = true;
    bool clearing_ = false;
};

template <class T>
T* World::findObjectOfType() const {
    for (Component* c : componentsOfType(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
        if (!c->dead_ && c->isActiveAndEnabled()) return dynamic_cast<T*>(c);
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : componentsOfType(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
        if (!c->dead_ && c->isActiveAndEnabled()) out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <class T>
T& World::system() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    systems_[std::type_index(typeid(T))] = s.get();
    systemList_.push_back(std::move(s));
    return ref;
}

template <class T>
T* World::findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
}

// Shorthands for the running world.
inline GameObject* find(std::string_view nameOrPath) { return World::current().find(nameOrPath); }
inline GameObject* findWithTag(std::string_view tag) { return World::current().findWithTag(tag); }
inline std::vector<GameObject*> findAllWithTag(std::string_view tag) { return World::current().findAllWithTag(tag); }

}  // namespace hr
