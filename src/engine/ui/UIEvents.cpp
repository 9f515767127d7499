/*
 * Turns touches and the mouse into press, drag and click calls on the objects under them. Process
 * places and lays out the canvases, samples the pointers once, and passes each sample to
 * HandlePointer, which hit-tests it with Raycast and advances that pointer's gesture. The gesture
 * state lives in one static UiState between frames, keyed by pointer id, while the record of which
 * pointers are over UI is rebuilt each time. RebuildLayout is the frame's separate layout step and
 * touches no pointer state.
 */
#include "engine/ui/UIEvents.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Player.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMath.h"

namespace Engine {

namespace {

// One gesture from press to release. The handlers' objects are chosen at the press and kept as
// Refs, resolved at each delivery, because game code runs in between.
struct PointerState {
    bool pressed = false;
    bool dragging = false;
    bool clickCancelled = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<GameObject> down;
};

struct UiState {
    std::map<int, PointerState> pointers;
    std::map<int, bool> over;
    float dragThreshold = 10.0f;
};

UiState& State() {
    static UiState state;
    return state;
}

// The nearest object from `from` upward with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (Transform* at = from ? from->transform() : nullptr; at; at = at->parent())
        for (SceneComponent* c : at->gameObject()->GetComponents<SceneComponent>())
            if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return at->gameObject();
    return nullptr;
}

template <class I>
void Deliver(GameObject* object, const char* what, const std::function<void(I&)>& call) {
    if (!object) return;
    // The targets are listed before the first call because a handler may add, disable or destroy
    // components. Each one is resolved and checked again just before its turn.
    std::vector<Ref<SceneComponent>> targets;
    for (SceneComponent* c : object->GetComponents<SceneComponent>())
        if (dynamic_cast<I*>(c)) targets.emplace_back(c);
    for (const auto& ref : targets)
        if (SceneComponent* c = ref.Get(); c && c->isActiveAndEnabled())
            detail::GuardedCall(what, [&] { call(*dynamic_cast<I*>(c)); });
}

// A nested canvas needs a raycaster of its own to be hit: CollectGraphics leaves its graphics out
// of the outer canvas's list.
bool HasEnabledRaycaster(const Canvas& canvas) {
    for (UIRaycaster* r : canvas.gameObject()->GetComponents<UIRaycaster>())
        if (r->enabled()) return true;
    return false;
}

void PlaceCanvases() {
    for (Canvas* canvas : FindAll<Canvas>())
        if (canvas->enabled()) canvas->UpdatePlacement();
}

// Goes parent first, since a child's place depends on its parent's rectangle. Plain transforms are
// walked through, so that rects below them are still reached.
void SyncTree(Transform& at) {
    if (auto* rect = dynamic_cast<RectTransform*>(&at)) RectMath::Sync(*rect);
    for (int i = 0; i < at.childCount(); ++i) SyncTree(*at.GetChild(i));
}

void SyncCanvases() {
    for (Canvas* canvas : FindAll<Canvas>())
        if (canvas->isRootCanvas()) SyncTree(*canvas->transform());
}

// The graphics of canvas in drawing order (pre-order over active objects), leaving out nested canvases' own.
void CollectGraphics(Transform& at, const Canvas& canvas, std::vector<Graphic*>& out) {
    GameObject& object = *at.gameObject();
    if (!object.activeSelf()) return;
    // Remembers where this object's graphics begin: a graphic may come before a nested Canvas in
    // the component order, and must then be taken out again. The nested canvas cuts off its
    // subtree even when it is disabled.
    const std::size_t first = out.size();
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested != &canvas) {
            out.resize(first);
            return;
        }
        if (auto* g = dynamic_cast<Graphic*>(c)) out.push_back(g);
    }
    for (int i = 0; i < at.childCount(); ++i) CollectGraphics(*at.GetChild(i), canvas, out);
}

struct PointerSample {
    int id = -1;
    Vector2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    bool cancelled = false;
};

std::vector<PointerSample> SamplePointers() {
    std::vector<PointerSample> samples;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        // Reading a touch may fail; that touch is left out of this frame and the others still count.
        Touch t;
        try {
            t = Input::GetTouch(i);
        } catch (const std::exception&) {
            continue;
        }
        PointerSample s{t.fingerId, t.position};
        s.down = t.phase == TouchPhase::Began;
        // A cancelled touch also counts as up, so the release path ends its drag and drops its
        // state; the cancelled flag only holds back the click.
        s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.cancelled = t.phase == TouchPhase::Canceled;
        s.held = !s.down && !s.up;
        samples.push_back(s);
    }
    PointerSample mouse{-1, Input::MousePosition()};
    mouse.down = Input::GetMouseButtonDown(0);
    mouse.up = Input::GetMouseButtonUp(0);
    mouse.held = Input::GetMouseButton(0) && !mouse.down;
    samples.push_back(mouse);
    return samples;
}

// The delta is taken from lastPosition, so this must be called before HandlePointer stores the new
// position.
PointerEventData EventData(const PointerSample& s, const PointerState& st) {
    PointerEventData data;
    data.pointerId = s.id;
    data.position = s.position;
    data.delta = s.position - st.lastPosition;
    data.pressPosition = st.pressPosition;
    data.pointerPress = st.press;
    data.pointerDrag = st.drag;
    data.dragging = st.dragging;
    return data;
}

void EndDrag(PointerState& st, const PointerEventData& data) {
    if (!st.dragging) return;
    // Cleared before the handlers run, so the drag ends once. The data was built earlier and still
    // says dragging.
    st.dragging = false;
    Deliver<IEndDragHandler>(st.drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void HandlePointer(const PointerSample& s, UiState& ui) {
    GameObject* hit = UIEvents::Raycast(s.position);
    ui.over[s.id] = hit != nullptr;
    PointerState& st = ui.pointers[s.id];
    if (s.down) {
        st = PointerState{};
        st.pressed = true;
        st.pressPosition = s.position;
        st.lastPosition = s.position;
        st.press = FindHandler<IPointerClickHandler>(hit);
        GameObject* drag = FindHandler<IBeginDragHandler>(hit);
        // A begin-drag handler further up wins over a nearer object that only handles OnDrag.
        st.drag = drag ? drag : FindHandler<IDragHandler>(hit);
        st.down = FindHandler<IPointerDownHandler>(hit);
        const PointerEventData data = EventData(s, st);
        Deliver<IPointerDownHandler>(st.down.Get(), "OnPointerDown",
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    if (!st.pressed) {
        st.lastPosition = s.position;
        return;
    }
    // The distance is measured from the press, not from the last frame, so slow movement counts
    // too: with a threshold of 10, positions 6 and then 12 pixels away begin the drag at the
    // second.
    if (!st.dragging && st.drag && (s.position - st.pressPosition).Magnitude() >= ui.dragThreshold) {
        st.dragging = true;
        // Dragging a scroll view by a button inside it must not click the button. An object that
        // handles both its own drag and click keeps the click.
        if (st.drag != st.press) st.clickCancelled = true;
        const PointerEventData data = EventData(s, st);
        Deliver<IBeginDragHandler>(st.drag.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (st.dragging && s.position != st.lastPosition) {
        const PointerEventData data = EventData(s, st);
        Deliver<IDragHandler>(st.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
    if (s.up) {
        const PointerEventData data = EventData(s, st);
        Deliver<IPointerUpHandler>(st.down.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Compares handlers, not hit graphics, so a press on a button's label and a release on its
        // background still click.
        if (!s.cancelled && !st.clickCancelled && st.press && FindHandler<IPointerClickHandler>(hit) == st.press.Get())
            Deliver<IPointerClickHandler>(st.press.Get(), "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        EndDrag(st, data);
        ui.pointers.erase(s.id);
        return;
    }
    st.lastPosition = s.position;
}

}  // namespace

bool UIEvents::IsPointerOverUI(int pointerId) {
    const auto& over = State().over;
    const auto it = over.find(pointerId);
    return it != over.end() && it->second;
}

float UIEvents::DragThreshold() noexcept { return State().dragThreshold; }

void UIEvents::SetDragThreshold(float pixels) noexcept { State().dragThreshold = pixels; }

GameObject* UIEvents::Raycast(Vector2 screenPoint) {
    struct Entry {
        Canvas* canvas;
        int order;
        std::size_t hierarchy;
    };
    std::vector<Entry> canvases;
    const std::vector<Canvas*> all = FindAll<Canvas>();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->enabled() && HasEnabledRaycaster(*all[i])) canvases.push_back({all[i], all[i]->sortingOrder, i});
    // Highest order first, then the later canvas: orders 0, 5, 5 at indices 0, 1, 2 are tried as
    // 2, 1, 0.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order > b.order : a.hierarchy > b.hierarchy;
    });
    for (const Entry& e : canvases) {
        const auto camera = e.canvas->EventCamera();
        const Ray ray = camera ? camera->ScreenRay(screenPoint) : RectMath::ScreenLine(screenPoint);
        // Laid out once here, so that each graphic below is only a plane and rectangle test.
        SyncTree(*e.canvas->rootCanvas()->transform());
        std::vector<Graphic*> graphics;
        CollectGraphics(*e.canvas->transform(), *e.canvas, graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            // Skipped graphics let the point through to whatever is drawn beneath them.
            if (!g->enabled() || !g->raycastTarget) continue;
            auto* rect = dynamic_cast<RectTransform*>(g->transform());
            if (!rect) continue;
            const Matrix4x4 toWorld = rect->localToWorldMatrix();
            Vector3 world;
            if (!RectMath::IntersectRectPlane(toWorld, ray, !camera, world)) continue;
            // GetRect is relative to the pivot in local space, so the world hit is brought back
            // there before the test.
            const Vector3 local = Matrix4x4::Inverse(toWorld).MultiplyPoint3x4(world);
            if (RectMath::GetRect(*rect).Contains({local.x, local.y})) return g->gameObject();
        }
    }
    return nullptr;
}

void UIEvents::Process() {
    PlaceCanvases();
    SyncCanvases();
    UiState& ui = State();
    ui.over.clear();
    const std::vector<PointerSample> samples = SamplePointers();
    for (const PointerSample& s : samples) HandlePointer(s, ui);
    // A finger that vanished without an ended phase ends its drag and clicks nothing.
    for (auto it = ui.pointers.begin(); it != ui.pointers.end();) {
        const bool present = std::any_of(samples.begin(), samples.end(),
                                         [&](const PointerSample& s) { return s.id == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // Uses the last known position, so the delta is zero. OnPointerUp is not sent here. A
        // touch that SamplePointers could not read is missing from the samples and ends this way
        // too.
        PointerSample gone{it->first, it->second.lastPosition};
        EndDrag(it->second, EventData(gone, it->second));
        it = ui.pointers.erase(it);
    }
}

void UIEvents::RebuildLayout() {
    PlaceCanvases();
    // Layout groups and fitters start from rects that are up to date; the second pass then lays
    // out what they changed.
    SyncCanvases();
    LayoutRebuilder::RebuildAll();
    SyncCanvases();
}

// Also puts the drag threshold back to 10. Drags under way are dropped without an OnEndDrag.
void UIEvents::Reset() { State() = UiState{}; }

void UIEvents::InstallFrameHooks() {
    Reset();
    RectMath::ResetLayoutRecords();
    (void)Player::AddPhaseHook(FramePhase::UIEvents, 0, &UIEvents::Process);
    (void)Player::AddPhaseHook(FramePhase::Layout, 0, &UIEvents::RebuildLayout);
}

}  // namespace Engine
