/*
 * Writes a line to stderr and then hands it to the subscribers, all on the calling thread. The
 * shared state sits in one function-local State, so logging also works during static
 * initialisation. A subscriber list is not changed once published: Subscribe and Unsubscribe build
 * a replacement under listMutex, and Write copies just the pointer under that lock and iterates
 * after releasing it. stderr has its own mutex, so output and registration do not block each
 * other.
 */
#include "engine/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// The callable is held by shared pointer, so copying a list shares it and a snapshot in use keeps
// a just removed subscriber alive until its line is delivered.
struct Entry {
    std::uint64_t id;
    std::shared_ptr<const Log::Subscriber> subscriber;
};
using List = std::vector<Entry>;

// Copy-on-write subscriber list: writers swap in a new list under the lock, each line delivers to the snapshot it
// took, so no lock is held while subscribers run (they may log or subscribe themselves).
struct State {
    std::mutex listMutex;
    std::shared_ptr<const List> list;
    std::uint64_t lastId = 0;
    std::mutex stderrMutex;
    std::atomic<bool> stderrEnabled{true};
};

State& GetState() {
    static State state;
    return state;
}

const char* TypeLabel(LogType type) {
    switch (type) {
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "?";
}

// The views need not end in a null character, so their lengths are passed explicitly. The mutex
// keeps lines from different threads whole.
void WriteStderr(State& state, std::string_view label, std::string_view text) {
    if (!state.stderrEnabled.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(state.stderrMutex);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(label.size()), label.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    State& state = GetState();
    WriteStderr(state, TypeLabel(type), message);
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(state.listMutex);
        snapshot = state.list;
    }
    if (!snapshot) return;
    // Subscribers take std::string references, so the view is copied once for all of them, and not
    // at all when the check above finds no list.
    const std::string text(message);
    const std::string stackTrace;
    for (const Entry& entry : *snapshot) {
        try {
            (*entry.subscriber)(text, stackTrace, type);
        } catch (const std::exception& error) {
            // Not logged through the log itself: a subscriber failing on every line would recurse.
            WriteStderr(state, "LogSubscriberFailed", DescribeException(error));
        } catch (...) {
            WriteStderr(state, "LogSubscriberFailed", "unknown exception");
        }
    }
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(const std::exception& error) { Write(LogType::Exception, DescribeException(error)); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

std::uint64_t Log::Subscribe(Subscriber subscriber) {
    State& state = GetState();
    auto added = std::make_shared<const Subscriber>(std::move(subscriber));
    std::lock_guard lock(state.listMutex);
    auto next = std::make_shared<List>(state.list ? *state.list : List{});
    // Incremented before use, so the first id is 1.
    const std::uint64_t id = ++state.lastId;
    next->push_back({id, std::move(added)});
    state.list = std::move(next);
    return id;
}

void Log::Unsubscribe(std::uint64_t id) {
    State& state = GetState();
    std::shared_ptr<const List> old;  // released outside the lock: a subscriber's captures may log when destroyed
    std::lock_guard lock(state.listMutex);
    if (!state.list) return;
    auto next = std::make_shared<List>();
    for (const Entry& entry : *state.list)
        if (entry.id != id) next->push_back(entry);
    // Equal sizes mean no entry had this id, so the published list stays.
    if (next->size() == state.list->size()) return;
    old = std::move(state.list);
    // An emptied list becomes null, which lets Write return early.
    state.list = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
}

void Log::SetStderrEnabled(bool enabled) { GetState().stderrEnabled.store(enabled, std::memory_order_relaxed); }
bool Log::IsStderrEnabled() { return GetState().stderrEnabled.load(std::memory_order_relaxed); }

std::string Log::DescribeException(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter. When it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    return name + ": " + error.what();
}

}  // namespace Engine
