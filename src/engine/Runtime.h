#pragma once
// Engine-internal: the store of live objects, their call rules, deferred destruction and engine coroutines.
// Game code uses GameObject, SceneComponent, Lifetime.h and Player instead.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Engine::detail {

/// Logs the failure of a call into game code as an exception line.
void LogCallFailure(const char* what, std::exception_ptr error) noexcept;

/// Runs one call into game code; an exception is logged as an exception line and the caller goes on.
template <class F>
void GuardedCall(const char* what, F&& call) noexcept {
    try {
        call();
    } catch (...) {
        LogCallFailure(what, std::current_exception());
    }
}

/// The process's object store. Created on first use, emptied by Reset (test hosts, player shutdown).
/// Main thread only.
class Runtime {
public:
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    [[nodiscard]] static Runtime& Get();
    /// Destroys every object (both phases, no calls), every template and every coroutine.
    static void Reset();

    [[nodiscard]] static bool IsAwake(const Component& component) noexcept { return component.awoken_; }
    [[nodiscard]] static bool IsStarted(const Component& component) noexcept { return component.started_; }
    static void MarkStarted(Component& component) noexcept { component.started_ = true; }

    GameObject* CreateObject(std::string name, bool rect, bool isTemplate);
    Component* AddComponent(GameObject& object, const ComponentClass& componentClass);

    /// Awake and OnEnable for the components of `objects` (and their subtrees) that need them, by execution
    /// order. Nothing happens while wakes are held (loaders build whole batches first).
    void WakeSubtrees(const std::vector<GameObject*>& objects);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void SetEnabled(SceneComponent& component, bool enabled);
    void HoldWakes() noexcept { ++wakeHolds_; }
    void ReleaseWakes() noexcept { --wakeHolds_; }
    [[nodiscard]] bool WakesHeld() const noexcept { return wakeHolds_ > 0; }

    /// The body of Instantiate (see Instantiate.h).
    GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);

    void RequestDestroy(Object& object);
    void DestroyNow(Object& object);
    /// End of frame: both phases for every request so far (requests made during phase 1 join the batch).
    void ProcessDestroys();
    /// Requests the destruction of every root not kept across loads.
    void DestroySceneObjects();

    void Keep(GameObject& root) noexcept { root.keptAcrossLoads_ = true; }
    void MoveToRoots(GameObject& object, int index = -1);
    void RemoveFromRoots(GameObject& object) noexcept;
    [[nodiscard]] const std::vector<GameObject*>& Roots() const noexcept { return roots_; }
    [[nodiscard]] std::size_t ObjectCount() const noexcept { return objects_.size(); }

    /// Every scene component under the scene roots, by execution order, ties in hierarchy then component order.
    /// Activity is not filtered: callers test it at each call. A copy, so calls may change the hierarchy.
    [[nodiscard]] std::vector<Ref<SceneComponent>> OrderedComponents() const;
    /// The hierarchy or a component list changed: the call order is rebuilt before its next use.
    void MarkOrderDirty() noexcept { orderDirty_ = true; }

    CoroutineHandle StartCoroutine(SceneComponent& host, Enumerator routine);
    void StopCoroutine(const SceneComponent& host, CoroutineHandle handle) noexcept;
    void StopCoroutinesOf(const SceneComponent& host) noexcept;
    /// Frame phase 6: one advance for each coroutine that is due (not advanced yet this frame, wait over).
    void RunCoroutines(float deltaTime);
    [[nodiscard]] std::size_t CoroutineCount() const noexcept;
    void SetFrame(std::uint64_t frame) noexcept { currentFrame_ = frame; }

    int activeSceneHandle = 1;

private:
    struct CoroutineRecord {
        std::uint64_t id = 0;
        Ref<SceneComponent> host;
        Enumerator routine;
        std::uint64_t lastAdvanceFrame = 0;
        float waitLeft = 0.0f;
        bool waiting = false;
        bool stopped = false;
        bool running = false;
    };

    void Clear() noexcept;
    void WakeComponents(std::vector<Ref<Component>> batch);
    GameObject* CloneSubtree(const GameObject& from, GameObject* parentCopy, std::vector<const Component*>& sources,
                             std::vector<Component*>& copies, std::unordered_map<std::uint64_t, Object*>& map);
    void Teardown(Object& target, std::vector<Ref<Object>>& freeList);
    void Free(Object& target);
    void FreeObject(GameObject& object);
    // Advances a coroutine chain one step: false when the root has ended.
    bool Advance(CoroutineRecord& record);
    static bool StepChain(Enumerator& enumerator);
    static YieldValue& Leaf(Enumerator& enumerator);
    void Compact();

    mutable std::vector<Ref<SceneComponent>> ordered_;
    mutable bool orderDirty_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<CoroutineRecord>> coroutines_;
    std::uint64_t nextCoroutineId_ = 0;
    std::uint64_t currentFrame_ = 0;
    int wakeHolds_ = 0;
    int runningCoroutines_ = 0;
};

}  // namespace Engine::detail
