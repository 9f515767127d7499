#pragma once
// Shared by the engine's object-model tests: a journal of engine calls and components that write to it.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneComponent.h"
#include "engine/testing/Host.h"

namespace EngineTest {

/// Calls recorded as "label.Call" in the order the engine made them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::string TestAssets() { return std::string(CUBEHOOK_SOURCE_DIR) + "/tests/engine/assets"; }

inline Engine::Testing::HostOptions TestHostOptions() {
    Engine::Testing::HostOptions options;
    options.assetsRoot = TestAssets();
    return options;
}

/// Records every call; `label` names it in the journal (the object's name when empty).
class Recorder : public Engine::SceneComponent {
public:
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* call) { Journal().push_back((label.empty() ? gameObject()->name : label) + "." + call); }
};

/// Recorders of a fixed execution order (registered in LifecycleTest.cpp).
class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};

/// The journal entries that end with `call`, in order.
inline std::vector<std::string> Calls(const std::string& call) {
    std::vector<std::string> found;
    for (const std::string& line : Journal())
        if (line.size() > call.size() && line.compare(line.size() - call.size(), call.size(), call) == 0 &&
            line[line.size() - call.size() - 1] == '.')
            found.push_back(line);
    return found;
}

}  // namespace EngineTest
