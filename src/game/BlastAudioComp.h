#pragma once
// BlastAudioComp: the pitch range of the blast sound, on the blast sound object.

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/audio/AudioSource.h"

namespace Game {

/// The n-th blast sound of a chain plays at 1 + pitchChangeAmount * n, kept within [minPitch, maxPitch].
struct BlastAudioComp : Tavro::Ecs::IComponent {
    float maxPitch;
    float minPitch;
    float pitchChangeAmount;
    /// The sound object's audio source; not owned.
    Engine::Ref<Engine::AudioSource> audioSource;

    /// 1 + pitchChangeAmount * blastCount; below minPitch gives minPitch, else above maxPitch gives maxPitch.
    [[nodiscard]] float PitchFor(int blastCount) const noexcept {
        const float pitch = 1.0f + pitchChangeAmount * static_cast<float>(blastCount);
        if (pitch < minPitch) return minPitch;
        if (pitch > maxPitch) return maxPitch;
        return pitch;
    }

    ENGINE_REFLECT(BlastAudioComp, maxPitch, minPitch, pitchChangeAmount, audioSource)
};

class BlastAudioSerialized : public Tavro::EcsOrvex::SerializedComponent<BlastAudioComp> {
public:
    TAVRO_SERIALIZED(BlastAudioSerialized)
};

}  // namespace Game
