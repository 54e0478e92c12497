/*
 * Drives each frame from input to scene change, and runs the lives of objects and components. New
 * components go into one list per callback they use and wake at once, or when the outermost build
 * ends; enabling, starting and frame callbacks follow from there. Destruction is delayed: requests
 * queue up, callbacks run, the victims are marked dead, and their memory is freed only after
 * compactLists has dropped the raw pointers to them. Until then the lists may hold dead entries,
 * so readers check dead_. Version counters bumped along the way tell the cached type and tag lists
 * when to rebuild.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace hr {
namespace {
World* g_current = nullptr;
}

// Worlds stack: the new one becomes current and remembers the one before, which the destructor
// puts back.
World::World() : previous_(g_current) {
    g_current = this;
    Time::Driver::reset();
}

World::~World() {
    // Objects go first, while the systems still exist, because onDisable and onDestroy may call
    // into them.
    clear();
    sequences_.stopAll();
    while (!systemList_.empty()) {
        // The lookup entry goes before the system itself, so findSystem never returns one that is
        // being destroyed. Popping from the back gives reverse order of creation.
        systems_.erase(std::type_index(typeid(*systemList_.back())));
        systemList_.pop_back();
    }
    if (g_current == this) g_current = previous_;
}

World& World::current() {
    assert(g_current && "no World is running");
    return *g_current;
}
bool World::exists() { return g_current != nullptr; }

// --- objects ------------------------------------------------------------------------------------

GameObject& World::create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++objectsVersion_;
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        // A child of an inactive parent starts out inactive in the hierarchy, so its components
        // will not wake until the parent is activated.
        o.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        addRoot(o);
    }
    return o;
}

size_t World::objectCount() const {
    // Dead objects stay in objects_ until compactLists, so the size of the vector would count too
    // many.
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->dead_; }));
}

void World::addRoot(GameObject& o) { roots_.push_back(&o); }
void World::removeRoot(GameObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

namespace {
// Depth-first in hierarchy order; `visit` returns true to stop.
template <class F>
bool walk(GameObject& o, bool includeInactive, F&& visit) {
    // An inactive object hides its whole subtree, not just itself. The children are iterated in
    // place, so `visit` must not change the hierarchy.
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (visit(o)) return true;
    for (Transform* c : o.transform().children())
        if (walk(c->gameObject(), includeInactive, visit)) return true;
    return false;
}
}  // namespace

namespace {
// One name of a path; "Item[2]" asks for the third match (hierarchy order) where "Item" takes the
// first, so entries of a list that share a name can each be reached.
struct PathPart {
    std::string_view name;
    int nth = 0;
    bool indexed = false;
};
PathPart pathPart(std::string_view s) {
    size_t open = s.rfind('[');
    // Anything that is not a name followed by digits in brackets is taken as a plain name: "[2]"
    // has no name before the bracket and "Item[]" has no digits. For "Item[2]", open is 4 and the
    // size 7, so one digit is read and the result is "Item" with nth 2.
    if (open == std::string_view::npos || open == 0 || s.back() != ']' || open + 2 > s.size() - 1) return {s};
    int n = 0;
    for (char c : s.substr(open + 1, s.size() - open - 2)) {
        // The limit is tested before the next digit is added, which keeps n far below the range of
        // int however many digits follow.
        if (c < '0' || c > '9' || n > 1000000) return {s};
        n = n * 10 + (c - '0');
    }
    return {s.substr(0, open), n, true};
}

// The nth descendant of `from` (hierarchy order) named `name`.
GameObject* findDescendant(GameObject& from, PathPart part, bool includeInactive) {
    GameObject* found = nullptr;
    // Counts across all the children's subtrees, not per child. With nth 2 the first two matches
    // raise it to 2 and are passed over, and the third is taken.
    int seen = 0;
    for (Transform* c : from.transform().children())
        if (walk(c->gameObject(), includeInactive, [&](GameObject& o) {
                if (o.name() != part.name || seen++ < part.nth) return false;
                found = &o;
                return true;
            }))
            break;
    return found;
}
}  // namespace

GameObject* World::findIn(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    // The parts are views into `path`, so they are good only as long as the caller's string is.
    std::vector<PathPart> parts;
    for (size_t at = 0;;) {
        size_t slash = path.find('/', at);
        parts.push_back(
            pathPart(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at)));
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    // The first name anywhere in hierarchy order (that leads to the rest of the path, or the nth
    // when it has an index); each later one below the one before, as a child or deeper (so a path
    // need not spell out the layout objects between a panel and its button).
    GameObject* found = nullptr;
    int seen = 0;
    for (GameObject* r : roots_) {
        bool stop = walk(*r, includeInactive, [&](GameObject& o) {
            if (o.dead_ || o.name() != parts[0].name) return false;
            if (parts[0].indexed && seen++ < parts[0].nth) return false;
            GameObject* at = &o;
            // Each later name takes its first (or nth) match and is not tried again: for "A/B/C",
            // if the first B below this A has no C, a second B below it is not looked at.
            for (size_t k = 1; at && k < parts.size(); ++k) at = findDescendant(*at, parts[k], includeInactive);
            // Without an index, a first name that does not lead to the rest is passed over and the
            // walk goes on to the next object of that name. With an index the choice is fixed, so
            // a failure further down ends the search with null.
            if (!at && !parts[0].indexed) return false;
            found = at;
            return true;
        });
        if (stop) break;
    }
    return found;
}

GameObject* World::find(std::string_view nameOrPath) const { return findIn(nameOrPath, false); }
GameObject* World::findPath(std::string_view nameOrPath) const { return findIn(nameOrPath, true); }

const std::vector<GameObject*>& World::objectsTagged(std::string_view tag) const {
    auto it = tagLists_.find(tag);
    if (it == tagLists_.end()) it = tagLists_.emplace(std::string(tag), TagList{}).first;
    TagList& list = it->second;
    // A new list starts with a version the counter does not hold, so its first use fills it. The
    // returned reference is refilled in place by a later search after a change, so callers should
    // not keep it.
    if (list.version != objectsVersion_) {
        list.objects.clear();
        for (auto& o : objects_)
            if (o->tag_ == tag) list.objects.push_back(o.get());
        list.version = objectsVersion_;
    }
    return list.objects;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Levels look for tagged objects every frame among thousands of scenery objects: the tag's own
    // list answers at once when one of its objects is active, and the hierarchy decides between several.
    GameObject* only = nullptr;
    bool several = false;
    for (GameObject* o : objectsTagged(tag)) {
        if (o->dead_ || !o->activeInHierarchy_) continue;
        if (only) {
            several = true;
            break;
        }
        only = o;
    }
    // One active match needs no walk. With two or more, creation order may differ from hierarchy
    // order, so only the walk can tell which comes first.
    if (!several) return only;
    GameObject* found = nullptr;
    for (GameObject* r : roots_)
        if (walk(*r, false, [&](GameObject& o) {
                if (o.dead_ || o.tag() != tag) return false;
                found = &o;
                return true;
            }))
            break;
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        walk(*r, false, [&](GameObject& o) {
            if (!o.dead_ && o.tag() == tag) out.push_back(&o);
            // Returning false keeps the walk going, so the result holds every match in hierarchy
            // order.
            return false;
        });
    return out;
}

const std::vector<Component*>& World::componentsOfType(const std::type_info& type, bool (*castable)(Component*)) const {
    TypeList& list = typeLists_[&type];
    if (list.version != componentsVersion_) {
        list.components.clear();
        for (Component* c : allComponents_)
            if (castable(c)) list.components.push_back(c);
        list.version = componentsVersion_;
    }
    return list.components;
}

// --- lifecycle ----------------------------------------------------------------------------------

void World::registerComponent(Component& c) {
    c.objectActive_ = c.object_->activeInHierarchy_;
    allComponents_.push_back(&c);
    ++componentsVersion_;
    if (c.callbacks_ & detail::kOnFixedUpdate) fixedList_.push_back(&c);
    if (c.callbacks_ & detail::kOnUpdate) updateList_.push_back(&c);
    if (c.callbacks_ & detail::kOnLateUpdate) lateList_.push_back(&c);
    if (c.callbacks_ & detail::kOnGui) guiList_.push_back(&c);
    if (!building() && c.object_->activeInHierarchy_) wake(c);
}

void World::wake(Component& c) {
    if (c.awoken_ || c.dead_) return;
    // Set before the callback, so a nested call cannot wake the component twice. Queueing before
    // onAwake also keeps start order equal to wake order: a component woken inside this onAwake
    // starts after this one.
    c.awoken_ = true;
    startQueue_.push_back(&c);
    c.onAwake();
    // Tested after onAwake, which may have disabled or deactivated the component, or already
    // caused its onEnable through componentEnabledChanged.
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy_ && !c.dead_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void World::propagateActive(GameObject& o, bool active) {
    // An unchanged state means the subtree already agrees with it, so the recursion stops here.
    if (o.dead_ || o.activeInHierarchy_ == active) return;
    o.activeInHierarchy_ = active;
    for (auto& c : o.components_) c->objectActive_ = active;
    if (!building()) {
        // Snapshot: callbacks may add components to this object.
        std::vector<Component*> comps;
        comps.reserve(o.components_.size());
        for (auto& c : o.components_) comps.push_back(c.get());
        for (Component* c : comps) {
            // A callback may have destroyed a later component or switched the object back. In that
            // case the nested call has already dealt with the rest, and this pass leaves them
            // alone.
            if (c->dead_ || o.activeInHierarchy_ != active) continue;
            if (active) {
                if (!c->awoken_)
                    wake(*c);
                else if (c->enabled_ && !c->enabledCalled_) {
                    c->enabledCalled_ = true;
                    c->onEnable();
                }
            } else {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
                // Sequences stop even on a disabled component, which gets no onDisable here.
                c->stopAllSequences();
            }
        }
    } else if (!active) {
        for (auto& c : o.components_) c->stopAllSequences();
    }
    std::vector<Transform*> kids = o.transform_.children_;
    for (Transform* t : kids) {
        GameObject& child = t->gameObject();
        if (child.transform_.parent_ != &o.transform_) continue;  // moved by a callback
        // Reads the object's present state, not `active`, since a callback above may have changed
        // it. A child that is switched off itself stays inactive under an active parent.
        propagateActive(child, o.activeInHierarchy_ && child.activeSelf_);
    }
}

// enabledCalled_ records which callback came last, so onEnable and onDisable strictly alternate. A
// component that has not woken is skipped, as wake calls its onEnable.
void World::componentEnabledChanged(Component& c) {
    if (c.dead_ || building() || !c.awoken_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> pending;
    // The queue is emptied first because onStart may wake components, which append to startQueue_
    // during the loop.
    pending.swap(startQueue_);
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->dead_ || c->started_) continue;
        if (c->enabled_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            c->onStart();
        } else {
            waiting.push_back(c);
        }
    }
    // Components that woke during these starts wait for the next frame, after those still disabled.
    waiting.insert(waiting.end(), startQueue_.begin(), startQueue_.end());
    startQueue_.swap(waiting);
}

// --- destruction --------------------------------------------------------------------------------

void World::markDestroy(GameObject& o) {
    if (o.destroying_ || o.dead_) return;
    // Marks the object so a second request is ignored. It stays alive and usable until
    // processDestroys.
    o.destroying_ = true;
    destroyObjects_.push_back(&o);
}

void World::markDestroy(Component& c) {
    if (c.destroying_ || c.dead_) return;
    c.destroying_ = true;
    destroyComponents_.push_back(&c);
}

void World::destroyComponentNow(Component& c) {
    if (c.dead_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    c.stopAllSequences();
    // A component that never woke gets no onDestroy, so the two callbacks stay paired.
    if (c.awoken_) c.onDestroy();
    c.dead_ = true;
    c.token_.reset();
    needsCompact_ = true;
    GameObject& o = *c.object_;
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        // Keep the memory until the lists are compacted; only the ownership moves.
        graveyard_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

// Works in three passes over the whole set: every onDisable, then every onDestroy, then the
// marking as dead. During an onDestroy the other objects of the set are therefore still there to
// be reached.
void World::destroyNow(std::vector<GameObject*> tops) {
    // Every object of the subtrees once, in hierarchy order (tops may contain each other).
    std::vector<GameObject*> ordered;
    for (GameObject* t : tops)
        if (!t->dead_) t->collectSubtree(ordered);
    // Scenes hold thousands of objects (a scene change destroys them all): drop repeats by a set.
    std::vector<GameObject*> seen;
    seen.reserve(ordered.size());
    std::unordered_set<GameObject*> once;
    once.reserve(ordered.size());
    for (GameObject* o : ordered)
        if (once.insert(o).second) seen.push_back(o);
    for (GameObject* o : seen) {
        o->destroying_ = true;
        // Indexed and bounded by the current size because a callback may add components, which
        // could reallocate the vector.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            c->stopAllSequences();
        }
    }
    for (GameObject* o : seen)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->dead_) c->onDestroy();
        }
    for (GameObject* o : seen) {
        Transform* p = o->transform_.parent_;
        // Only an object whose parent survives has to be unlinked; where the parent goes too, its
        // child list goes with it.
        if (p && !p->owner_->destroying_) {
            auto& list = p->children_;
            list.erase(std::remove(list.begin(), list.end(), &o->transform_), list.end());
        }
        o->dead_ = true;
        o->token_.reset();
        needsCompact_ = true;
        for (auto& c : o->components_) {
            // Stops sequences a second time, as an onDestroy may have started new ones.
            c->stopAllSequences();
            c->dead_ = true;
            c->token_.reset();
        }
    }
    std::erase_if(roots_, [](GameObject* r) { return r->dead_; });  // one pass, not one per root
}

void World::processDestroys() {
    // Callbacks may request more destroys, so this repeats until both queues stay empty.
    // Components of an object that is itself going are skipped, since destroyNow handles them with
    // the object.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps)
            if (!c->object_->destroying_) destroyComponentNow(*c);
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        if (!objs.empty()) destroyNow(objs);
    }
    compactLists();
}

void World::compactLists() {
    if (!needsCompact_) return;
    auto dead = [](Component* c) { return c->dead_; };
    // The order matters: the predicate reads each component, so all raw pointer lists must be
    // purged before graveyard_ and objects_ free the memory. Raising the versions makes the cached
    // lists drop their old pointers before they are next used.
    std::erase_if(allComponents_, dead);
    ++componentsVersion_;
    std::erase_if(fixedList_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(guiList_, dead);
    std::erase_if(startQueue_, dead);
    graveyard_.clear();
    std::erase_if(objects_, [](auto& o) { return o->dead_; });
    ++objectsVersion_;
    needsCompact_ = false;
}

void World::clear() {
    std::vector<GameObject*> tops = roots_;
    if (!tops.empty()) destroyNow(tops);
    // Requests still queued point at objects about to be freed, so they are dropped before
    // compaction.
    destroyObjects_.clear();
    destroyComponents_.clear();
    compactLists();
}

// --- frame --------------------------------------------------------------------------------------

void World::setScreenSize(int w, int h) {
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

void World::frame(double realSeconds) {
    float gameDelta = Time::Driver::beginFrame(realSeconds);
    input_.beginFrame(float(realSeconds));

    runStarts();

    fixedAccumulator_ += gameDelta;
    const double step = Time::fixedDeltaTime();
    // The remainder carries over to later frames. With a step of 0.02 and frames of 1/60, the
    // first frame runs no step and the next five run one each, ending at zero. The small tolerance
    // keeps rounding from delaying that last step by a frame.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        Time::Driver::beginFixedStep();
        // The count is taken before the pass, so components registered by a callback wait for the
        // next pass. Indexing is needed because such a registration may reallocate the list.
        for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
            Component* c = fixedList_[i];
            if (c->runsFrames()) c->onFixedUpdate();
        }
        // The size is read again each time, so a system first created during this loop also takes
        // part in this step.
        for (size_t i = 0; i < systemList_.size(); ++i) systemList_[i]->fixedStep(*this);
        Time::Driver::endFixedStep();
    }

    for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* c = updateList_[i];
        if (c->runsFrames()) c->onUpdate();
    }

    sequences_.tick();

    for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
        Component* c = lateList_[i];
        if (c->runsFrames()) c->onLateUpdate();
    }
    for (size_t i = 0; i < systemList_.size(); ++i) systemList_[i]->lateFrame(*this);

    if (visualsWanted()) {
        Vec2 p = input_.pointer();
        // Flips the pointer's y for the gui: at a height of 720, a pointer y of 700 becomes 20.
        gui_.begin({p.x, float(screenHeight_) - p.y}, input_.mouseDownThisFrame(0));
        for (size_t i = 0, n = guiList_.size(); i < n; ++i) {
            Component* c = guiList_[i];
            if (c->runsFrames()) c->onGui(gui_);
        }
    }
    if (presenter_) presenter_->present(*this);

    endOfFrame();
    input_.endFrame();
}

void World::runFor(double realSeconds, double frameSeconds) {
    double done = 0;
    // The tolerance stops a sum that rounds to just under the goal from costing an extra frame.
    // `frameSeconds` must be positive, or the time never advances.
    while (done + 1e-9 < realSeconds && !quitRequested_) {
        frame(frameSeconds);
        done += frameSeconds;
    }
}

void World::endOfFrame() {
    processDestroys();
    if (pendingScene_) {
        const SceneInfo* s = pendingScene_;
        // Cleared before the load, so a loadScene call made by the builder or an onAwake is kept
        // for the next end of frame.
        pendingScene_ = nullptr;
        doSceneLoad(*s);
    }
}

// --- scenes -------------------------------------------------------------------------------------

void World::registerScene(int buildIndex, std::string name, SceneBuilder build, SceneKind kind) {
    // Registration happens before any load, so pointers into the vector stay valid afterwards.
    assert(!activeScene_ && !pendingScene_);
    sceneInfos_.reserve(64);
    sceneInfos_.push_back({buildIndex, std::move(name), std::move(build), kind});
}

// With a repeated index the scene registered first wins.
const SceneInfo* World::sceneByIndex(int i) const {
    for (const SceneInfo& s : sceneInfos_)
        if (s.buildIndex == i) return &s;
    return nullptr;
}

const SceneInfo* World::sceneByName(std::string_view n) const {
    for (const SceneInfo& s : sceneInfos_)
        if (s.name == n) return &s;
    return nullptr;
}

bool World::loadScene(int buildIndex) {
    const SceneInfo* s = sceneByIndex(buildIndex);
    if (!s) {
        Log::error("scene " + std::to_string(buildIndex) + " is not in the build");
        return false;
    }
    // A later request in the same frame replaces this one, while an unknown scene leaves an
    // earlier request standing.
    pendingScene_ = s;
    return true;
}

bool World::loadScene(std::string_view name) {
    const SceneInfo* s = sceneByName(name);
    if (!s) {
        Log::error("scene \"" + std::string(name) + "\" is not in the build");
        return false;
    }
    pendingScene_ = s;
    return true;
}

bool World::loadSceneNow(int buildIndex) {
    if (!loadScene(buildIndex)) return false;
    // Also carries out the queued destroys and frees their memory, which is why it must not be
    // called while a frame is iterating its lists.
    endOfFrame();
    return true;
}

bool World::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    endOfFrame();
    return true;
}

void World::doSceneLoad(const SceneInfo& scene) {
    for (size_t i = 0; i < systemList_.size(); ++i) systemList_[i]->beforeSceneUnload(*this);
    std::vector<GameObject*> outgoing;
    for (GameObject* r : roots_)
        if (r->scene_ != -1) outgoing.push_back(r);
    if (!outgoing.empty()) destroyNow(outgoing);
    // Finishes destroys requested by the callbacks and compacts the lists, so the builder starts
    // with the survivors only.
    processDestroys();
    // Set before building, so builders and onAwake already see the new scene as the active one.
    activeScene_ = &scene;
    ++sceneLoads_;
    Log::info("scene " + std::to_string(scene.buildIndex) + " \"" + scene.name + "\" loaded");
    build(scene.build);
    for (size_t i = 0; i < systemList_.size(); ++i) systemList_[i]->afterSceneLoad(*this);
}

void World::build(const SceneBuilder& builder) {
    size_t first = allComponents_.size();
    ++buildDepth_;
    if (builder) builder(*this);
    --buildDepth_;
    // Builds may nest, and only the outermost one wakes components. Its `first` is the lowest, so
    // it covers those added by the inner builds too.
    if (buildDepth_ == 0) finishBuild(first);
}

void World::finishBuild(size_t first) {
    // The size is read again because onAwake may add components. Those normally woke on
    // registration, so the awoken_ test passes over them; components on inactive objects wait for
    // activation.
    for (size_t i = first; i < allComponents_.size(); ++i) {
        Component* c = allComponents_[i];
        if (!c->dead_ && !c->awoken_ && c->object_->activeInHierarchy_) wake(*c);
    }
}

}  // namespace hr
