/*
 * Plays a level from a list of column taps and records the board as JSON lines. Run opens the
 * scene on a testing host and drives a Session: wait for rest, dump, tap, wait again, then settle.
 * If the level ended and presses are left, it taps the result screen's button and goes on with the
 * level that follows. Frames advance through Session::Step, which also counts them and notes new
 * scenes. Failures during a run are thrown as PlayError, while ParseArguments and ParseTaps, which
 * turn the command line into options, return nullopt and fill an error text.
 */
#include "play/HeadlessPlayer.h"

#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <cmath>
#include <memory>

#include "ecs/Filter.h"
#include "ecs/FilterExtensions.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UIEvents.h"
#include "engine/testing/Host.h"
#include "game/CustomSceneManager.h"
#include "game/GameGridComp.h"
#include "game/LevelController.h"
#include "game/LevelEndUISystem.h"
#include "game/LevelState.h"
#include "game/grid/GridComp.h"
#include "play/BoardDump.h"
#include "game/HookComp.h"
#include "game/LoadingUIMono.h"
#include "game/TutorialSystem.h"
#include "play/BoardRest.h"
#include "play/LevelFileScene.h"
#include "play/PlayError.h"

namespace Play {

namespace {

using Tavro::Ecs::FilterExtensions::Q;

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" ends before the 'x' and fails, as do an empty text, a leading space or '+', and a number
// too large for T. On failure the value may already be changed: "12x" leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc{} && end == text.data() + text.size();
}

// The level's world once its controller has made it; null while a start-up or loading scene runs, and while
// `staleScene` (an ended level whose result screen was pressed) is still the active scene.
Tavro::Ecs::World* LevelWorld(int staleScene = 0) {
    // Handle 0 stands for "no stale scene", so callers without one skip this test.
    if (staleScene != 0 && Engine::SceneManager::ActiveScene().handle == staleScene) return nullptr;
    auto* controller = Engine::FindFirst<Game::LevelController>();
    return controller != nullptr ? controller->world.get() : nullptr;
}

// The number that ends a file or scene name: "07.level.json" and "Scenes/Level_07" give 7; 0 without one.
int LevelNoOf(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    name = name.substr(0, name.find('.'));
    // Walks back over the trailing digits: for "Level_07" it goes from 8 to 6 and leaves "07".
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
    int levelNo = 0;
    // A name without trailing digits leaves an empty text, which ParseNumber refuses, so it gives
    // 0, as does a number too large for int.
    return ParseNumber(name.substr(digits), levelNo) ? levelNo : 0;
}

// The screen corners of a UI object (bottom-left, top-right), through its canvas's event camera (none for an
// overlay).
std::pair<Engine::Vector2, Engine::Vector2> ScreenCorners(Engine::GameObject& object) {
    Engine::RectTransform& rect = object.rectTransform();
    Engine::RectMath::Sync(rect);
    const auto corners = Engine::RectMath::GetWorldCorners(rect);
    Engine::Vector3 low = corners[0];
    Engine::Vector3 high = corners[2];
    auto* canvas = object.GetComponentInParent<Engine::Canvas>();
    // Without an event camera the world corners are used as screen positions unchanged.
    if (const auto camera = canvas != nullptr ? canvas->EventCamera() : std::nullopt) {
        low = camera->WorldToScreen(low);
        high = camera->WorldToScreen(high);
    }
    return {{low.x, low.y}, {high.x, high.y}};
}

// Whether a tap at `point` reaches `target`: the top graphic there is the object or one inside it.
bool Reaches(Engine::Vector2 point, const Engine::GameObject& target) {
    // The hit may be a child such as the button's label, so the search climbs from it through its
    // parents until it meets the target. No hit at all gives false.
    const Engine::GameObject* hit = Engine::UIEvents::Raycast(point);
    for (const Engine::Transform* at = hit != nullptr ? hit->transform() : nullptr; at != nullptr; at = at->parent())
        if (at->gameObject() == &target) return true;
    return false;
}

// A tap during the tutorial's blocks would be cleared; a script waits them out like a player.
bool TutorialBlocking() {
    auto* controller = Engine::FindFirst<Game::LevelController>();
    return controller != nullptr && controller->sm && controller->sm->Get<Game::TutorialSystem>().blocking;
}

// A world without a LevelState counts as not ended, so WaitForRest goes on and CheckBoardRest
// reports what is lacking.
bool LevelEnded(Tavro::Ecs::World& world) {
    const auto state = world.GetInjection<Game::LevelState>();
    return state != nullptr && (state->state == Game::LevelState::GameState::LevelComplete ||
                                state->state == Game::LevelState::GameState::LevelFailed);
}

// One run's progress through its scenes. It keeps references to the options, the host and the
// result, so these must outlive it. SetOutput has to come before the first Emit, which needs the
// palette for the cube letters.
class Session {
public:
    // The time limit becomes whole frames, rounded up: 1 s at 0.3 s a frame gives 4 frames.
    Session(const HeadlessOptions& options, Engine::Testing::Host& host, HeadlessResult& result)
        : options_(options),
          host_(host),
          result_(result),
          waitLimit_(static_cast<int>(std::ceil(options.waitLimitSeconds / options.dt))) {}

    // A wait that runs out of frames is not an outcome; it throws.
    enum class Outcome { Rest, Ended };

    // Steps until the board has been at rest for `frames` frames in a row, or the level has ended.
    Outcome WaitForRest(int frames, const std::string& after) {
        int held = 0;
        std::string busy = "no level controller";
        for (int i = 0; i < waitLimit_; ++i) {
            // The step comes before the check, so a verdict is about a frame that ran after the
            // caller's last action.
            Step();
            Tavro::Ecs::World* world = LevelWorld(staleScene_);
            if (world == nullptr) {
                // Without a world the count starts again, so quiet frames before and after a scene
                // change do not add up.
                held = 0;
                busy = staleScene_ != 0 && Engine::SceneManager::ActiveScene().handle == staleScene_
                           ? "the ended level is still the active scene"
                           : "no level controller";
                continue;
            }
            // An end is reported at once, without waiting for quiet frames, since the board of an
            // ended level does not pass CheckBoardRest.
            if (LevelEnded(*world)) return Outcome::Ended;
            RestCheck check = CheckBoardRest(*world);
            if (check.atRest && TutorialBlocking()) check = {false, "the tutorial clears every touch"};
            // One busy frame resets the count. With frames at 3, the sequence rest, rest, busy,
            // rest counts 1, 2, 0, 1.
            held = check.atRest ? held + 1 : 0;
            // Keeps the last reason through quiet frames, so the timeout message names what
            // interrupted the rest most recently.
            if (!check.atRest) busy = check.reason;
            if (held >= frames) return Outcome::Rest;
        }
        throw PlayError(fmt::format("the board did not come to rest within {} frames ({:g} s of game time) {}; "
                                    "last seen: {}",
                                    waitLimit_, options_.waitLimitSeconds, after, busy));
    }

    // Finger 0 down on the column's target cell for one frame, lifted the next: the nearest occupant for an empty
    // hook, the cell before it for a loaded one.
    void Tap(int column, int index) {
        // The stale scene need not be passed here: Run taps after a WaitForRest that returned
        // Rest, which it does once the ended scene is no longer active.
        Tavro::Ecs::World* world = LevelWorld();
        if (world == nullptr) throw PlayError("tap " + std::to_string(index) + ": no level is running");
        std::optional<Engine::Vector3> target;
        int width = 0;
        bool loaded = false;
        Q(*world).For([&](Game::HookComp& hook) { loaded = loaded || (hook.carryingEntities && !hook.carryingEntities->empty()); });
        Q(*world).For([&](Tavro::Grid::GridComp& grid, Game::GameGridComp& window) {
            const auto size = grid.Description().size;
            width = size.x;
            // Leaves the target empty, which throws below. The width is stored first because that
            // message names it.
            if (column < 0 || column >= size.x) return;
            // The row used when the column is empty. Otherwise the scan from y 0 upwards stops at
            // the first occupied cell: with cells 4 and 5 filled the row is 4, and a loaded hook
            // aims at 3.
            int row = window.EntryRow();
            for (int y = 0; y < size.y; ++y) {
                if (!grid.IsEmpty(column, y)) {
                    row = y;
                    break;
                }
            }
            // A loaded hook puts into the cell before the nearest occupant; a tutorial points there.
            if (loaded && row > 0) --row;
            target = grid.GridPosToWorldPos({column, row});
        });
        if (!target)
            throw PlayError("tap " + std::to_string(index) + ": column " + std::to_string(column) +
                            " is outside the grid (" + std::to_string(width) + " columns)");
        const Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) throw PlayError("tap " + std::to_string(index) + ": the scene has no main camera");
        const Engine::Vector3 screen = camera->WorldToScreen(*target);
        const Engine::Vector2 point{screen.x, screen.y};
        host_.MouseDown(point);
        Step();
        // The release gets a step of its own, so a tap takes two frames before the next wait
        // begins.
        host_.MouseUp(point);
        Step();
    }

    // After the last tap: until the level ends or the board has rested for the settle time.
    Outcome Settle() {
        // The longer of the two demands wins. With 3 rest frames, 1 s to settle and 0.25 s a
        // frame, the board must rest for 4 frames; a settle time of 0 still asks for the 3.
        const int frames =
            std::max(options_.restFrames, static_cast<int>(std::ceil(options_.settleSeconds / options_.dt)));
        return WaitForRest(frames, "after the last tap");
    }

    // Waits for the ended level's result screen, dumps the level with the button's name and taps the button's
    // centre like a player. The level it leads to is waited for by the next WaitForRest.
    void PressResult(int press) {
        Engine::Ref<Tavro::UI::ButtonMono> button;
        std::string name;
        // Stops at the first frame that shows a button. Both queries run in that frame, so if both
        // buttons exist, Restart replaces Continue.
        for (int i = 0; i < waitLimit_ && !button; ++i) {
            Step();
            Tavro::Ecs::World* world = LevelWorld(staleScene_);
            if (world == nullptr) continue;
            Q(*world).For([&](Game::ContinueButtonComp& comp) {
                if (!comp.buttonMono) return;
                button = comp.buttonMono;
                name = "Continue";
            });
            Q(*world).For([&](Game::RestartButtonComp& comp) {
                if (!comp.buttonMono) return;
                button = comp.buttonMono;
                name = "Restart";
            });
        }
        const std::string what = "result-screen press " + std::to_string(press);
        if (!button)
            throw PlayError(fmt::format("{}: no result screen with a Continue or Restart button within {:g} s",
                                        what, options_.waitLimitSeconds));
        if (button->buttons.empty() || !button->buttons.front())
            throw PlayError(what + ": the " + name + " button has no engine button to tap");
        // The screen comes in with an animation: a player taps once the button stands still under the finger.
        Engine::GameObject& target = *button->buttons.front()->gameObject();
        std::pair<Engine::Vector2, Engine::Vector2> corners = ScreenCorners(target);
        Engine::Vector2 point;
        // The loop has no limit of its own; the check inside throws at frame waitLimit_. A frame
        // counts when the corners equal those of the frame before and the centre hits the button,
        // so a sliding or covered button resets the count.
        for (int i = 0, held = 0; held < options_.restFrames; ++i) {
            Step();
            // The button is tested again after the step, before its object is read, because the
            // screen may have gone in that frame.
            if (i == waitLimit_ || !button)
                throw PlayError(fmt::format("{}: the {} button could not be tapped within {:g} s", what, name,
                                            options_.waitLimitSeconds));
            const auto now = ScreenCorners(target);
            // The mean of two opposite corners is the centre: (100, 40) and (300, 120) give (200,
            // 80).
            point = (now.first + now.second) * 0.5f;
            held = now == corners && Reaches(point, target) ? held + 1 : 0;
            corners = now;
        }
        // Must come before staleScene_ is set. After that LevelWorld gives null for this scene and
        // Emit would write no line.
        Emit(std::nullopt, std::nullopt, false, name);
        // From here the ended level is ignored until another scene is active. Otherwise the next
        // WaitForRest would find it still ended and return Ended for the old level.
        staleScene_ = Engine::SceneManager::ActiveScene().handle;
        host_.MouseDown(point);
        Step();
        host_.MouseUp(point);
        Step();
    }

    // Adds a line to the result and hands it to the callback at once, so lines made before a
    // PlayError still reach the caller although the result is lost. Without a level world there is
    // no line, and a final call then leaves finalState untouched.
    void Emit(std::optional<int> move, std::optional<int> column, bool final, std::string_view pressed = {}) {
        Tavro::Ecs::World* world = LevelWorld(staleScene_);
        if (world == nullptr) return;
        const BoardSnapshot snapshot = TakeSnapshot(*world, palette_);
        if (final) result_.finalState = snapshot.state;
        result_.lines.push_back(ToJsonLine(snapshot, move, column, final, pressed));
        if (onLine_) onLine_(result_.lines.back());
    }

    // Notes the active scene when it is a new one.
    void NoteScene() {
        // Compares handles, not paths, so a level that is loaded again under a new handle is
        // listed a second time.
        const Engine::Scene scene = Engine::SceneManager::ActiveScene();
        if (scene.handle == sceneHandle_) return;
        sceneHandle_ = scene.handle;
        result_.scenes.push_back({scene.path, Engine::FindFirst<Game::LoadingUIMono>() != nullptr});
    }

    void SetOutput(LevelBuilder::Palette palette, std::function<void(const std::string&)> onLine) {
        palette_ = std::move(palette);
        onLine_ = std::move(onLine);
    }

private:
    // Advances one frame at a time so that NoteScene looks after each frame; a larger step could
    // skip over a short-lived loading scene.
    void Step() {
        host_.Step(1);
        ++result_.frames;
        NoteScene();
    }

    const HeadlessOptions& options_;
    Engine::Testing::Host& host_;
    HeadlessResult& result_;
    // Frames allowed for a single wait; each wait starts its own count, so a long script does not
    // use it up.
    int waitLimit_;
    LevelBuilder::Palette palette_;
    std::function<void(const std::string&)> onLine_;
    // Handle of the scene whose result button was pressed last; 0 until the first press.
    int staleScene_ = 0;
    int sceneHandle_ = 0;
};

}  // namespace

HeadlessResult HeadlessPlayer::Run(const HeadlessOptions& options,
                                   const std::function<void(const std::string&)>& onLine) {
    // Written as a negation so that NaN is refused too. The frame time is a divisor in Session, so
    // it is checked before one is made.
    if (!(options.dt > 0.0f)) throw PlayError("the frame time must be above 0 s");
    LevelBuilder::Palette palette;
    try {
        palette = LevelBuilder::Palette::Load(options.assetsRoot + "/levels/palette.json");
    } catch (const LevelBuilder::LevelError& error) {
        throw PlayError(error.what());
    }
    // Declared outside the host's block, so the level file's scene outlives the host that loads
    // it.
    std::unique_ptr<LevelFileScene> levelScene;
    if (!options.levelFile.empty())
        levelScene = std::make_unique<LevelFileScene>(options.levelFile, options.assetsRoot);

    Engine::Testing::HostOptions hostOptions;
    hostOptions.assetsRoot = options.assetsRoot;
    hostOptions.dataPath = options.dataDir;
    hostOptions.dt = options.dt;
    hostOptions.fixedStepsPerFrame = -1;  // the window player's accumulator
    hostOptions.seed = options.seed;
    hostOptions.screenWidth = options.screenWidth;
    hostOptions.screenHeight = options.screenHeight;
    hostOptions.editor = options.editor;
    hostOptions.echoLog = options.echoLog;

    HeadlessResult result;
    {
        Engine::Testing::Host host(hostOptions);
        Session session(options, host, result);
        session.SetOutput(std::move(palette), onLine);
        // Static across runs of one process: a run starts from the number its level's name gives.
        Game::CustomSceneManager::CurrentLevelNo(LevelNoOf(levelScene ? options.levelFile : options.scene));
        // The recorder is shared by the runs of a process; without this, events of an earlier run
        // would show up in this result.
        Engine::PublisherAnalytics::Recorder().Clear();
        // A level file comes before a scene name, and with neither the scene at build index 0 is
        // opened.
        const bool opened = levelScene            ? host.LoadScene(levelScene->ScenePath())
                            : options.scene.empty() ? Engine::SceneManager::LoadSceneNow(0)
                                                    : host.LoadScene(options.scene);
        if (!opened)
            throw PlayError("cannot open the scene '" +
                            (levelScene ? options.levelFile : options.scene.empty() ? "build scene 0" : options.scene) +
                            "'");
        // Lists the opening scene before the first frame, in case that frame already replaces it.
        session.NoteScene();

        // Lives outside the loop, so the tap list runs on across levels: with four taps and a
        // level that ends on the second, the third and fourth go to the level the press leads to.
        std::size_t next = 0;
        for (int presses = 0;; ++presses) {
            bool ended = session.WaitForRest(options.restFrames, presses == 0 ? "before the first tap"
                                                                              : "after result-screen press " +
                                                                                    std::to_string(presses)) ==
                         Session::Outcome::Ended;
            if (!ended) session.Emit(0, std::nullopt, false);
            // The move number starts from 1 in each level, while the tap number in messages counts
            // through the whole list.
            for (int move = 1; next < options.taps.size() && !ended; ++move, ++next) {
                const int tap = static_cast<int>(next) + 1;
                session.Tap(options.taps[next], tap);
                ++result.tapsGiven;
                ended = session.WaitForRest(options.restFrames, "after tap " + std::to_string(tap) + " (column " +
                                                                    std::to_string(options.taps[next]) + ")") ==
                        Session::Outcome::Ended;
                // A tap that ends the level gets no line of its own; PressResult or the final line
                // shows the board instead.
                if (!ended) session.Emit(move, options.taps[next], false);
            }
            // The win or loss may come some time after the last tap, so settling can still turn
            // into an end.
            if (!ended) ended = session.Settle() == Session::Outcome::Ended;
            // Without an end there is no button to press. With resultPresses 1, the first end is
            // pressed and a second one stops the run, leaving the remaining taps unplayed.
            if (!ended || presses == options.resultPresses) break;
            session.PressResult(presses + 1);
        }
        session.Emit(std::nullopt, std::nullopt, true);
        result.analytics = Engine::PublisherAnalytics::Recorder().Descriptions();
        // Read inside the block because the log lines belong to the host, which is destroyed at
        // its end.
        for (const Engine::Testing::LogLine& line : host.LogLines())
            if (line.type == Engine::LogType::Error || line.type == Engine::LogType::Exception)
                result.errors.push_back(line.message);
    }
    return result;
}

std::optional<std::vector<int>> HeadlessPlayer::ParseTaps(std::string_view text, std::string& error) {
    std::vector<int> taps;
    // An empty text is a valid list of no taps, whereas an empty item between or after commas is
    // an error.
    if (text.empty()) return taps;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int column = -1;
        // So "1,,2" and "3," are refused. No upper bound is tested, since the grid's width is
        // unknown until the level runs; Tap checks it.
        if (!ParseNumber(item, column) || column < 0) {
            error = "--taps needs column indices separated by commas, not '" + std::string(item) + "'";
            return std::nullopt;
        }
        taps.push_back(column);
        if (comma == std::string_view::npos) return taps;
        start = comma + 1;
    }
}

// Options it knows overwrite the defaults, and a repeated one keeps its last value. Unknown
// arguments go to rest in their order and are not an error.
std::optional<AutomationArguments> HeadlessPlayer::ParseArguments(std::span<const char* const> arguments,
                                                                  HeadlessOptions defaults, std::string& error) {
    AutomationArguments parsed;
    parsed.options = std::move(defaults);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. It is taken as it stands: in "--taps --dt" the text "--dt" becomes the tap list
        // and is refused there.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 < arguments.size()) return std::string_view(arguments[++i]);
            error = std::string(argument) + " needs a value";
            return std::nullopt;
        };
        if (argument == "--headless") {
            parsed.headless = true;
        } else if (argument == "--dump-json") {
            parsed.dumpJson = parsed.scripted = true;
        } else if (argument == "--level-file") {
            const auto text = value();
            if (!text) return std::nullopt;
            // Unlike the tap, time, seed, press and dump options, a level file does not mark the
            // run as scripted.
            parsed.options.levelFile = *text;
        } else if (argument == "--taps") {
            const auto text = value();
            if (!text) return std::nullopt;
            auto taps = ParseTaps(*text, error);
            if (!taps) return std::nullopt;
            parsed.options.taps = std::move(*taps);
            parsed.scripted = true;
        } else if (argument == "--dt") {
            const auto text = value();
            if (!text) return std::nullopt;
            float dt = 0.0f;
            // from_chars also reads "nan" and "inf": the negated comparison refuses the first and
            // isfinite the second.
            if (!ParseNumber(*text, dt) || !(dt > 0.0f) || !std::isfinite(dt)) {
                error = "--dt needs a frame time in seconds above 0, not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            parsed.options.dt = dt;
            parsed.scripted = true;
        } else if (argument == "--press-result") {
            const auto text = value();
            if (!text) return std::nullopt;
            int presses = -1;
            if (!ParseNumber(*text, presses) || presses < 0) {
                error = "--press-result needs a whole number of presses from 0, not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            parsed.options.resultPresses = presses;
            parsed.scripted = true;
        } else if (argument == "--seed") {
            const auto text = value();
            if (!text) return std::nullopt;
            std::uint32_t seed = 0;
            // The unsigned type sets the range: "-1" and "4294967296" both fail to parse.
            if (!ParseNumber(*text, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            parsed.options.seed = seed;
            parsed.scripted = true;
        } else {
            parsed.rest.push_back(arguments[i]);
        }
    }
    return parsed;
}

}  // namespace Play
