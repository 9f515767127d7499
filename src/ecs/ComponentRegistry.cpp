// TypeManager, ComponentIdManager and BitSetFactory: the process-wide component type registry.
#include <iostream>
#include <stdexcept>

#include "ecs/BitSetFactory.h"
#include "ecs/ComponentIdManager.h"
#include "ecs/TypeManager.h"

namespace Tavro::Ecs {

// constinit: registrations run from other files' static initialisers, before any dynamic initialisation here.
constinit std::vector<ComponentTypeInfo> TypeManager::components;
// -1 means the registry is not built. Afterwards this is the number of types plus one, because id
// 0 is kept for unregistered types, so tables sized by it can be indexed by id directly.
constinit int ComponentIdManager::numberOfComponents = -1;
constinit std::vector<const ComponentTypeInfo*> ComponentIdManager::idToType;
constinit int BitSetFactory::singleMaskLength = -1;

namespace {
void DefaultSink(const std::string& line) { std::cerr << line << '\n'; }
// The local static is constructed on the first call, so the sink is usable even from another
// file's static initialiser.
ComponentIdManager::LogSink& Sink() {
    static ComponentIdManager::LogSink sink = DefaultSink;
    return sink;
}
}  // namespace

void ThrowUnregisteredComponent(const std::string& typeName) {
    throw std::logic_error("component type " + typeName +
                           " is not registered: add it to the type list registered before the first world");
}

const std::vector<ComponentTypeInfo>& TypeManager::GetComponentTypes() {
    if (components.empty()) Init();
    return components;
}

void TypeManager::Init() {}

// A type is recognised by the address of its id variable. Registering it twice keeps the first
// entry and its place in the list, which decides its id.
void TypeManager::Append(ComponentTypeInfo info) {
    for (const auto& known : components)
        if (known.id == info.id) return;
    components.push_back(std::move(info));
}

void TypeManager::ThrowIfBuilt() {
    if (ComponentIdManager::numberOfComponents != -1)
        throw std::logic_error("component types must be registered before the registry is built (the first world)");
}

void ComponentIdManager::Init() {
    if (numberOfComponents != -1) return;
    const auto& types = TypeManager::GetComponentTypes();
    const int n = static_cast<int>(types.size());
    // The sink runs before the registry state changes, so if it throws, the registry stays unbuilt
    // and Init can run again.
    Sink()("Number of Components:" + std::to_string(n));
    idToType.assign(types.size(), nullptr);
    numberOfComponents = n + 1;
    for (int i = 0; i < n; ++i) {
        // The table points into the vector TypeManager owns, so that vector must not grow
        // afterwards. With two types the ids become 1 and 2, and numberOfComponents is 3.
        idToType[static_cast<std::size_t>(i)] = &types[static_cast<std::size_t>(i)];
        *types[static_cast<std::size_t>(i)].id = i + 1;
    }
}

void ComponentIdManager::Reset() {
    numberOfComponents = -1;
    idToType.clear();
}

int ComponentIdManager::NumberOfComponents() {
    Init();
    return numberOfComponents;
}

const ComponentTypeInfo& ComponentIdManager::GetComponentType(int componentId) {
    Init();
    if (componentId < 1 || componentId > static_cast<int>(idToType.size()))
        throw std::out_of_range("component id " + std::to_string(componentId) + " outside 1.." +
                                std::to_string(idToType.size()));
    // Ids start at 1 and the table at 0, so id 1 reads entry 0.
    return *idToType[static_cast<std::size_t>(componentId - 1)];
}

std::unique_ptr<IComponentPool> ComponentIdManager::MakeComponentPool(int componentId) {
    return GetComponentType(componentId).makePool();
}

// An empty sink brings DefaultSink back, so Init has something to call.
void ComponentIdManager::SetLogSink(LogSink sink) { Sink() = sink ? std::move(sink) : LogSink(DefaultSink); }

int BitSetFactory::ComponentNumberOfSets() {
    if (singleMaskLength == -1) singleMaskLength = WordCount(ComponentIdManager::NumberOfComponents());
    return singleMaskLength;
}

BitSet BitSetFactory::CreateComponentBitSet() { return BitSet(ComponentNumberOfSets()); }

}  // namespace Tavro::Ecs
