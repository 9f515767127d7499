#pragma once
// Animator controller assets (*.anim.json): layers of named states with their timing and optional curves.
//
//     { "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//         "states": [ { "name": "CubeDestroy", "length": 0.5, "loop": false, "speed": 1, "next": "Gone",
//                       "curves": { "scale": [ { "time": 0, "value": [1, 1, 1] },
//                                              { "time": 0.5, "value": [0, 0, 0] } ] } } ] } ] }
//
// Curve keys are in seconds of the state's own time (0 .. length), linearly interpolated and held at both ends.
// Curves: "position", "rotation" (Euler degrees), "scale" (each [x, y, z], local values) and "color" ([r, g, b, a]).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

template <typename T>
struct AnimationKey {
    float time = 0.0f;
    T value{};
};

/// One property track; an empty track leaves its property alone.
template <typename T>
using AnimationTrack = std::vector<AnimationKey<T>>;

/// What a state shows on its object at one moment; each value is set only when the state has that curve.
struct AnimationSample {
    std::optional<Vector3> localPosition;
    std::optional<Vector3> localEulerAngles;
    std::optional<Vector3> localScale;
    std::optional<Color> color;
};

struct AnimationCurves {
    AnimationTrack<Vector3> position;
    AnimationTrack<Vector3> rotation;
    AnimationTrack<Vector3> scale;
    AnimationTrack<Color> color;

    [[nodiscard]] bool Empty() const noexcept {
        return position.empty() && rotation.empty() && scale.empty() && color.empty();
    }
    /// The tracks at seconds into the state (keys must be in time order, as the loader checks).
    [[nodiscard]] AnimationSample Evaluate(float seconds) const;
};

struct AnimatorStateDefinition {
    std::string name;
    /// Seconds of one pass at speed 1; always > 0 after loading.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    /// Index in the layer's states of the state entered when this non-looping state ends, or -1.
    int next = -1;
    std::int32_t fullPathHash = 0;  // Animator::Hash("<layer>.<state>")
    std::int32_t shortNameHash = 0;  // Animator::Hash("<state>")
    AnimationCurves curves;
};

struct AnimatorLayerDefinition {
    std::string name;
    std::vector<AnimatorStateDefinition> states;
    /// Index of the state the layer starts in (0 unless "defaultState" names another); -1 for a layer with no
    /// states.
    int defaultState = -1;
};

/// An immutable controller, shared by every animator that uses it.
class AnimatorController {
public:
    /// Parses a controller. sourceName names the input in error messages. Throws std::runtime_error naming the
    /// source and, for a parse error, the byte position, or for a bad value the layer, state and field: a
    /// missing or non-positive length is an error, as are an unknown next or default state, a duplicate state
    /// name in a layer and curve keys out of time order.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Parse(std::string_view json,
                                                                         const std::string& sourceName);
    /// Reads and parses a file; a file that cannot be read throws std::runtime_error with its path.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);

    [[nodiscard]] const std::vector<AnimatorLayerDefinition>& Layers() const noexcept { return layers_; }
    [[nodiscard]] const std::string& SourceName() const noexcept { return sourceName_; }

    /// The state of layer whose full-path or short-name hash is hash, or -1 (also for a bad layer index).
    [[nodiscard]] int FindState(int layer, std::int32_t hash) const noexcept;

private:
    std::vector<AnimatorLayerDefinition> layers_;
    std::string sourceName_;
};

}  // namespace Engine
