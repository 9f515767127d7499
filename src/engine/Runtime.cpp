// The object store and its call rules.
// Index: [SECTION] Objects and components, [SECTION] Destruction, [SECTION] Engine coroutines.

#include "engine/Runtime.h"

#include <algorithm>

#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace Engine::detail {
namespace {

// Get and Reset share this slot. It is null before the first Get and again after a Reset.
std::unique_ptr<Runtime>& Instance() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}

// Depth-first pre-order over a subtree.
template <class F>
void ForSubtree(GameObject& object, F&& visit) {
    // Parents are visited before their children. The visitors passed in here just collect or set
    // flags; callbacks such as OnEnable run afterwards over the collected batch, so they cannot
    // disturb the walk.
    visit(object);
    Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) ForSubtree(*transform->GetChild(i)->gameObject(), visit);
}

// Lower executionOrder comes first, and the stable sort keeps hierarchy order among equals: orders
// 0, -5, 0 become -5, then the two zeros as they stood. Each ref is dereferenced without a null
// check, so sort before running any callback that could destroy something.
template <class RefT>
void SortByOrder(std::vector<RefT>& batch) {
    std::stable_sort(batch.begin(), batch.end(), [](const RefT& a, const RefT& b) {
        return a.Get()->Class().executionOrder < b.Get()->Class().executionOrder;
    });
}

}  // namespace

void LogCallFailure(const char* what, std::exception_ptr error) noexcept {
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered. `error` must hold an
        // exception.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception(std::string("Unknown exception in ") + what);
    }
}

Runtime& Runtime::Get() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<Runtime>();
    return *instance;
}

void Runtime::Reset() {
    auto& instance = Instance();
    // Emptied while still installed: a destructor that reaches the engine finds this store, not a fresh one.
    if (instance) instance->Clear();
    instance.reset();
}

Runtime::~Runtime() { Clear(); }

// Drops everything without calling OnDisable or OnDestroy from here. Coroutines go first, while
// the objects their routines may refer to still exist.
void Runtime::Clear() noexcept {
    coroutines_.clear();
    roots_.clear();
    pendingDestroy_.clear();
    ordered_.clear();
    // Newest first: an object's children were made after it in every ordinary build.
    while (!objects_.empty()) objects_.pop_back();
}

// [SECTION] Objects and components

GameObject* Runtime::CreateObject(std::string name, bool rect, bool isTemplate) {
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* object = owned.get();
    // The size before the push is the slot the object is about to take: with three objects stored
    // it gets 3. FreeObject finds the owner through this index, so the two must stay in step.
    object->storeIndex_ = objects_.size();
    object->isTemplate_ = isTemplate;
    object->sceneHandle_ = activeSceneHandle;
    objects_.push_back(std::move(owned));

    std::unique_ptr<Transform> transform;
    if (rect) transform = std::make_unique<RectTransform>();
    else transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->class_ = rect ? &ComponentRegistry::Of<RectTransform>() : &ComponentRegistry::Of<Transform>();
    // A transform counts as awake from the start, so WakeComponents has no Awake step to do for
    // it.
    transform->awoken_ = true;
    // Read from the object, because the `name` parameter was moved from above.
    transform->name = object->name;
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    // Templates stay out of the root list, which is where OrderedComponents and
    // DestroySceneObjects begin their walks.
    if (!isTemplate) roots_.push_back(object);
    MarkOrderDirty();
    return object;
}

Component* Runtime::AddComponent(GameObject& object, const ComponentClass& componentClass) {
    if (componentClass.IsSingle()) {
        // For a single-instance class the existing component is returned instead of a second one.
        // The match is on the exact class, so a component of a derived class does not count.
        for (const auto& existing : object.components_)
            if (existing->class_ == &componentClass) return existing.get();
    }
    if (!componentClass.create) {
        Log::Error("Cannot add a component of class '" + componentClass.name + "' to '" + object.name +
                   "': the class cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> component = componentClass.create();
    // Owner, class and name are set before the component is attached and woken, so Awake can
    // already use them.
    component->gameObject_ = &object;
    component->class_ = &componentClass;
    component->name = object.name;
    Component* added = component.get();
    object.components_.push_back(std::move(component));
    MarkOrderDirty();
    // When wakes are held or the object is inactive, the component stays unawoken until a later
    // wake pass reaches it.
    if (!WakesHeld() && object.activeInHierarchy()) WakeComponents({Ref<Component>(added)});
    return added;
}

// All subtrees go into one batch before anything is called, so execution order holds across the
// whole set and not just within one root. While wakes are held the call does nothing and remembers
// nothing. Null and inactive roots are skipped.
void Runtime::WakeSubtrees(const std::vector<GameObject*>& objects) {
    if (WakesHeld()) return;
    std::vector<Ref<Component>> batch;
    for (GameObject* root : objects) {
        if (!root || !root->activeInHierarchy()) continue;
        ForSubtree(*root, [&](GameObject& object) {
            // An active root can have inactive children, so activity is tested per object.
            if (!object.activeInHierarchy()) return;
            for (const auto& component : object.components_) batch.emplace_back(component.get());
        });
    }
    WakeComponents(std::move(batch));
}

// Each component gets Awake and then OnEnable before the next one starts: A.Awake, A.OnEnable,
// B.Awake, B.OnEnable. The batch holds refs and resolves them again at each turn, since an earlier
// callback may have destroyed or deactivated a later component.
void Runtime::WakeComponents(std::vector<Ref<Component>> batch) {
    SortByOrder(batch);
    for (const Ref<Component>& ref : batch) {
        Component* component = ref.Get();
        if (!component || component->tearingDown_ || !component->gameObject_->activeInHierarchy()) continue;
        auto* scene = dynamic_cast<SceneComponent*>(component);
        if (!component->awoken_) {
            // Set before the call, so a wake triggered from inside Awake does not run it a second
            // time.
            component->awoken_ = true;
            if (scene) GuardedCall("Awake", [&] { scene->Awake(); });
        }
        // Awake may have destroyed, disabled or deactivated it.
        scene = ref.As<SceneComponent>().Get();
        // Awake does not depend on enabled_, but OnEnable does. A disabled component is awoken
        // here and gets OnEnable later from SetEnabled.
        if (!scene || scene->tearingDown_ || !scene->enabled_ || scene->enableDelivered_) continue;
        if (!scene->gameObject_->activeInHierarchy()) continue;
        scene->enableDelivered_ = true;
        GuardedCall("OnEnable", [&] { scene->OnEnable(); });
    }
}

void Runtime::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
    if (object.isTemplate_ || WakesHeld()) return;
    bool now = object.activeInHierarchy();
    // What counts is the effective state. Switching on a child under an inactive parent changes
    // nothing in the hierarchy, so no callback is due.
    if (now == wasActiveInHierarchy) return;
    if (now) {
        WakeSubtrees({&object});
        return;
    }
    std::vector<Ref<SceneComponent>> batch;
    ForSubtree(object, [&](GameObject& below) {
        for (const auto& component : below.components_)
            if (auto* scene = dynamic_cast<SceneComponent*>(component.get())) {
                // Coroutines stop even on components that never received OnEnable. The stop is
                // final: reactivating the object does not resume them.
                StopCoroutinesOf(*scene);
                if (scene->enableDelivered_) batch.emplace_back(scene);
            }
    });
    SortByOrder(batch);
    for (const Ref<SceneComponent>& ref : batch) {
        SceneComponent* scene = ref.Get();
        // An earlier OnDisable may have switched the object back on. Its flag then stays set, and
        // the component sees neither OnDisable nor a second OnEnable.
        if (!scene || !scene->enableDelivered_ || scene->gameObject_->activeInHierarchy()) continue;
        scene->enableDelivered_ = false;
        GuardedCall("OnDisable", [&] { scene->OnDisable(); });
    }
}

// enabled_ is what was asked for, while enableDelivered_ records an OnEnable not yet matched by
// OnDisable. Callbacks follow the second flag, which keeps them in pairs.
void Runtime::SetEnabled(SceneComponent& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    // Only the value is stored during teardown, because Teardown sends the outstanding OnDisable
    // itself.
    if (component.tearingDown_) return;
    if (enabled) {
        // A component that is not yet awake gets its OnEnable from WakeComponents, after Awake.
        if (WakesHeld() || !component.awoken_ || component.enableDelivered_) return;
        if (!component.gameObject_->activeInHierarchy()) return;
        component.enableDelivered_ = true;
        GuardedCall("OnEnable", [&] { component.OnEnable(); });
    } else if (component.enableDelivered_) {
        component.enableDelivered_ = false;
        GuardedCall("OnDisable", [&] { component.OnDisable(); });
    }
}

// [SECTION] Destruction

void Runtime::RequestDestroy(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (object->isTemplate_) {
            Log::Error("Destroying a template is not permitted: '" + object->name + "'");
            return;
        }
        // A repeated request is ignored, so a target is queued once.
        if (object->destroyRequested_) return;
        object->destroyRequested_ = true;
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        // The cast also catches RectTransform. An object relies on having its transform, for
        // instance in ForSubtree, so the transform goes only with its object.
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Destroying the transform component is not permitted. Destroy the game object '" +
                       component->gameObject_->name + "' instead.");
            return;
        }
        if (component->gameObject_->isTemplate_) {
            Log::Error("Destroying a component of a template is not permitted: '" + component->gameObject_->name +
                       "'");
            return;
        }
        if (component->destroyRequested_) return;
        component->destroyRequested_ = true;
    } else {
        return;  // other assets are owned by whoever made them
    }
    // The target stays alive and usable until ProcessDestroys runs.
    pendingDestroy_.emplace_back(&target);
}

void Runtime::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    std::vector<Ref<Object>> freeList;
    // Phase 1 over the whole batch; OnDestroy may ask for more destruction, which joins this batch.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // Copied, not referenced: OnDestroy may append to pendingDestroy_ and reallocate it. A
        // target already freed by DestroyNow resolves to null and is skipped.
        Ref<Object> ref = pendingDestroy_[i];
        if (Object* target = ref.Get()) Teardown(*target, freeList);
    }
    // If a component and its object were both queued, freeing the object first takes the component
    // along, and the component's ref below then yields null.
    pendingDestroy_.clear();
    // Phase 2: memory goes only after every destruction step of the batch ran.
    for (const Ref<Object>& ref : freeList)
        if (Object* target = ref.Get()) Free(*target);
}

// Runs both phases for one target at once, without the template check of RequestDestroy. For an
// asset that is neither object nor component, Teardown and Free both do nothing.
void Runtime::DestroyNow(Object& target) {
    std::vector<Ref<Object>> freeList;
    Teardown(target, freeList);
    if (freeList.empty()) freeList.emplace_back(&target);  // torn down earlier in a batch that has not freed yet
    for (const Ref<Object>& ref : freeList)
        if (Object* object = ref.Get()) Free(*object);
}

// Only requests destruction; the objects go in the next ProcessDestroys. Roots marked by
// KeepAcrossLoads are passed over together with their subtrees.
void Runtime::DestroySceneObjects() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots)
        if (!root->keptAcrossLoads_) RequestDestroy(*root);
}

// Phase 1 for one target. The whole subtree is flagged before any callback, then all OnDisable
// calls run, then all OnDestroy calls: A.OnDisable, B.OnDisable, A.OnDestroy, B.OnDestroy. So
// during OnDestroy the other components of the subtree have been disabled but not yet freed.
void Runtime::Teardown(Object& target, std::vector<Ref<Object>>& freeList) {
    std::vector<Ref<SceneComponent>> calls;
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (object->tearingDown_) return;
        ForSubtree(*object, [&](GameObject& below) {
            below.tearingDown_ = true;
            below.destroyRequested_ = true;
            for (const auto& component : below.components_) {
                if (component->tearingDown_) continue;  // destroyed on its own earlier in this batch
                component->tearingDown_ = true;
                component->destroyRequested_ = true;
                if (auto* scene = dynamic_cast<SceneComponent*>(component.get())) calls.emplace_back(scene);
            }
        });
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->tearingDown_) return;
        component->tearingDown_ = true;
        component->destroyRequested_ = true;
        if (auto* scene = dynamic_cast<SceneComponent*>(component)) calls.emplace_back(scene);
    } else {
        return;
    }
    // Just the target is listed, as FreeObject takes the rest of its subtree.
    freeList.emplace_back(&target);
    SortByOrder(calls);
    for (const Ref<SceneComponent>& ref : calls) {
        SceneComponent* scene = ref.Get();
        if (!scene) continue;
        StopCoroutinesOf(*scene);
        // OnDisable is sent only to components with an unmatched OnEnable.
        if (!scene->enableDelivered_) continue;
        scene->enableDelivered_ = false;
        GuardedCall("OnDisable", [&] { scene->OnDisable(); });
    }
    for (const Ref<SceneComponent>& ref : calls) {
        SceneComponent* scene = ref.Get();
        // A component that was never awoken, such as one on an object that was never active, gets
        // no OnDestroy.
        if (!scene || !scene->awoken_) continue;
        GuardedCall("OnDestroy", [&] { scene->OnDestroy(); });
        // Coroutines started from OnDisable or OnDestroy die with their host too.
        if ((scene = ref.Get())) StopCoroutinesOf(*scene);
    }
}

void Runtime::Free(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        FreeObject(*object);
        return;
    }
    auto* component = dynamic_cast<Component*>(&target);
    if (!component) return;
    auto& list = component->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    // Taken out of the list first, so its destructor runs at the end of the function, when the
    // list is consistent again and the order is marked stale.
    std::unique_ptr<Component> victim = std::move(*it);
    list.erase(it);
    MarkOrderDirty();
}

void Runtime::FreeObject(GameObject& object) {
    MarkOrderDirty();
    Transform* transform = object.transform_;
    // The object is unlinked before anything is freed, so neither its parent nor the root list
    // keeps a dangling pointer.
    if (Transform* parent = transform->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), transform), siblings.end());
        transform->parent_ = nullptr;
    } else {
        RemoveFromRoots(object);
    }
    // Collected up front, because the walk reads transforms that the loop below destroys.
    std::vector<GameObject*> subtree;
    ForSubtree(object, [&](GameObject& below) { subtree.push_back(&below); });
    // Leaves first, so no object outlives a parent it could still reach.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // Read afresh for each object, since freeing an earlier one may have moved this one to
        // another slot.
        std::size_t index = (*it)->storeIndex_;
        std::unique_ptr<GameObject> victim = std::move(objects_[index]);
        // The last object fills the gap, which avoids shifting the rest. With five objects,
        // freeing slot 1 moves the object from slot 4 there and sets its storeIndex_ to 1. If the
        // victim is already last, there is nothing to move and its slot is empty, so this branch
        // must be skipped.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->storeIndex_ = index;
        }
        objects_.pop_back();
        // The children were freed in earlier rounds, so these pointers are stale and must go
        // before the transform's destructor runs.
        victim->transform_->children_.clear();
        victim.reset();
    }
}

void Runtime::MoveToRoots(GameObject& object, int index) {
    if (object.isTemplate_) return;
    MarkOrderDirty();
    // Removal comes first, so `index` refers to the list without the object. Moving A in [A, B, C]
    // to 1 gives [B, A, C]; moving it to 2 hits the size check and appends, giving [B, C, A]. A
    // negative index also appends.
    RemoveFromRoots(object);
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(&object);
    else roots_.insert(roots_.begin() + index, &object);
}

void Runtime::RemoveFromRoots(GameObject& object) noexcept {
    MarkOrderDirty();
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

// The list is rebuilt only after something marked it dirty. It is returned by value, so a caller
// can go through its copy while callbacks add or remove components. Disabled and inactive
// components are included, and refs may die during the loop, so callers must test each one.
std::vector<Ref<SceneComponent>> Runtime::OrderedComponents() const {
    if (orderDirty_) {
        orderDirty_ = false;
        ordered_.clear();
        for (GameObject* root : roots_) {
            ForSubtree(*root, [&](GameObject& object) {
                for (const auto& component : object.components_)
                    if (auto* scene = dynamic_cast<SceneComponent*>(component.get())) ordered_.emplace_back(scene);
            });
        }
        SortByOrder(ordered_);
    }
    return ordered_;
}

// [SECTION] Engine coroutines

CoroutineHandle Runtime::StartCoroutine(SceneComponent& host, Enumerator routine) {
    // Only the object's activity and teardown matter here; a disabled component can still host a
    // coroutine.
    if (!host.gameObject_->activeInHierarchy() || host.tearingDown_) {
        Log::Error("Coroutine couldn't be started because the game object '" + host.gameObject_->name +
                   "' is inactive!");
        return {};
    }
    auto record = std::make_unique<CoroutineRecord>();
    record->id = ++nextCoroutineId_;
    record->host = &host;
    record->routine = std::move(routine);
    // The pointer survives growth of coroutines_, since the vector holds unique_ptrs. That matters
    // because the first step may start further coroutines.
    CoroutineRecord* started = record.get();
    // Stored before the first step, so that a stop issued from inside the routine finds the
    // record.
    coroutines_.push_back(std::move(record));
    // Runs up to the first yield right away. A routine that ends or is stopped during that step
    // yields an empty handle.
    bool alive = Advance(*started);
    if (!alive || started->stopped) return {};
    return CoroutineHandle{started->id};
}

// Both id and host must match, so one component cannot stop another's coroutine. The record is
// only flagged, because its routine may be the one running now; Compact erases it later.
void Runtime::StopCoroutine(const SceneComponent& host, CoroutineHandle handle) noexcept {
    for (auto& record : coroutines_)
        if (record->id == handle.id && record->host.Get() == &host) record->stopped = true;
}

void Runtime::StopCoroutinesOf(const SceneComponent& host) noexcept {
    for (auto& record : coroutines_)
        if (record->host.Get() == &host) record->stopped = true;
}

std::size_t Runtime::CoroutineCount() const noexcept {
    // Stopped records linger until Compact, so they are left out of the count.
    return static_cast<std::size_t>(
        std::count_if(coroutines_.begin(), coroutines_.end(), [](const auto& r) { return !r->stopped; }));
}

void Runtime::RunCoroutines(float deltaTime) {
    // Coroutines started during this pass ran their first advance already (lastAdvanceFrame is this frame).
    for (std::size_t i = 0; i < coroutines_.size(); ++i) {
        CoroutineRecord* record = coroutines_[i].get();
        // `running` guards against re-entering a routine whose step led to this call.
        if (record->stopped || record->running || record->lastAdvanceFrame == currentFrame_) continue;
        SceneComponent* host = record->host.Get();
        if (!host || host->tearingDown_ || !host->gameObject_->activeInHierarchy()) {
            record->stopped = true;
            continue;
        }
        if (record->waiting) {
            // With 1.0 left and steps of 0.4 the wait goes 0.6, 0.2, -0.2 and ends on the third
            // pass. The overshoot is dropped, not carried into the next wait.
            record->waitLeft -= deltaTime;
            if (record->waitLeft > 0.0f) continue;
            record->waiting = false;
        }
        Advance(*record);
    }
    Compact();
}

bool Runtime::Advance(CoroutineRecord& record) {
    record.running = true;
    ++runningCoroutines_;
    bool alive = false;
    // An exception from any nested routine unwinds through StepChain to here. `alive` stays false,
    // so the whole coroutine ends as if it had finished.
    try {
        alive = StepChain(record.routine);
    } catch (...) {
        LogCallFailure("a coroutine", std::current_exception());
    }
    record.running = false;
    --runningCoroutines_;
    record.lastAdvanceFrame = currentFrame_;
    if (!alive) {
        record.stopped = true;
        return false;
    }
    // The innermost yield decides the wait, because that is where the chain is suspended.
    YieldValue& leaf = Leaf(record.routine);
    record.waiting = leaf.IsWait();
    record.waitLeft = leaf.IsWait() ? leaf.Number() : 0.0f;
    return true;
}

// Runs the chain to its next yield: true means suspended there, false that this enumerator has
// ended. The deepest unfinished routine goes first. If the outer routine yields an inner one with
// a single yield, step one stops inside the inner, and step two finishes it and moves the outer
// on.
bool Runtime::StepChain(Enumerator& enumerator) {
    if (Enumerator* nested = enumerator.Current().Nested(); nested && !nested->IsFinished())
        if (StepChain(*nested)) return true;
    for (;;) {
        if (!enumerator.MoveNext()) return false;
        Enumerator* nested = enumerator.Current().Nested();
        if (!nested) return true;
        // A yielded sequence starts at once; when it ends at once the parent goes on in the same step.
        if (StepChain(*nested)) return true;
    }
}

YieldValue& Runtime::Leaf(Enumerator& enumerator) {
    Enumerator* at = &enumerator;
    for (;;) {
        Enumerator* nested = at->Current().Nested();
        // A finished nested routine is passed over just as in StepChain, so the wait is read from
        // the level that is really suspended.
        if (!nested || nested->IsFinished()) return at->Current();
        at = nested;
    }
}

void Runtime::Compact() {
    // Nothing is lost by returning early: the records keep their flag and a later pass erases
    // them.
    if (runningCoroutines_ > 0) return;  // a running frame must not be destroyed under its own feet
    std::erase_if(coroutines_, [](const auto& record) { return record->stopped; });
}

}  // namespace Engine::detail

namespace Engine {

const std::vector<GameObject*>& detail::SceneRoots() noexcept { return detail::Runtime::Get().Roots(); }

// Null is ignored. The destruction is deferred, unlike in DestroyNow below.
void Destroy(Object* object) {
    if (object) detail::Runtime::Get().RequestDestroy(*object);
}

void DestroyNow(Object* object) {
    if (object) detail::Runtime::Get().DestroyNow(*object);
}

void KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    // The mark goes on the topmost ancestor, because DestroySceneObjects tests it only on roots.
    // Keeping a child therefore keeps its whole tree.
    detail::Runtime::Get().Keep(*object->transform()->root()->gameObject());
}

}  // namespace Engine
