/*
 * Fills a map from object type to a list of inactive copies at scene start, then lends and takes
 * back by scanning those lists. FillPools has to run before the first loan or return, since a type
 * missing from the map yields only a warning. The active flag of each object decides whether
 * GetFromPool may lend it, so the list order and that flag are the whole state.
 */
#include "enemies/ObjectPooler.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Ref;

std::string_view ObjectPooler::TypeName(ObjectType type) {
    switch (type) {
        case ObjectType::Enemy: return "Enemy";
        case ObjectType::Boss: return "Boss";
        case ObjectType::OtherType2: return "OtherType2";
    }
    return "Unknown";
}

void ObjectPooler::Awake() {
    Instance = this;
    FillPools();
}

void ObjectPooler::OnDestroy() {
    // Another pooler may have registered since, so only its own registration is cleared.
    if (Instance.get() == this) Instance.Reset();
}

void ObjectPooler::FillPools() {
    poolDictionary.clear();
    // Every object may end up in every sequence (a returned boss joins the Enemy sequence), so
    // each sequence reserves room for all of them: returning never allocates during play.
    std::size_t total = 0;
    // A negative size counts as 0, because cast to size_t it would become a huge reservation:
    // sizes 10, 2 and -1 give 12.
    for (const Pool& pool : pools) total += static_cast<std::size_t>(std::max(pool.size, 0));

    engine::Transform* parent = parentTransform.get();
    for (const Pool& pool : pools) {
        // Tested before copying, because emplace would refuse the second list only after its
        // copies had been made.
        if (poolDictionary.contains(pool.objectType)) {
            Log::Error("Pool for object type " + std::string(TypeName(pool.objectType)) +
                       " is listed more than once; the first entry serves.");
            continue;
        }
        if (pool.size > 0 && !pool.templateObject.valid())
            Log::Error("Pool for object type " + std::string(TypeName(pool.objectType)) +
                       " has no template; it stays empty.");
        std::vector<Ref<GameObject>> sequence;
        sequence.reserve(total);
        for (int i = 0; pool.templateObject.valid() && i < pool.size; ++i) {
            GameObject* copy = engine::Instantiate(pool.templateObject, parent);
            if (!copy) break;
            copy->SetActive(false);
            sequence.emplace_back(copy);
        }
        // A type without a template still gets an entry, so a later request reports no inactive
        // object rather than a missing pool.
        poolDictionary.emplace(pool.objectType, std::move(sequence));
    }
}

void ObjectPooler::WarnNoPool(ObjectType type) const {
    Log::Warning("Pool for object type " + std::string(TypeName(type)) + " doesn't exist.");
}

GameObject* ObjectPooler::GetFromPool(ObjectType objectType, glm::vec3 position, glm::quat rotation) {
    auto found = poolDictionary.find(objectType);
    if (found == poolDictionary.end()) {
        WarnNoPool(objectType);
        return nullptr;
    }
    for (const Ref<GameObject>& entry : found->second) {
        GameObject* candidate = entry.get();
        // A null entry is an object destroyed since it was pooled; it keeps its slot and is passed
        // over.
        if (!candidate || candidate->activeSelf()) continue;
        // Placed before activation, so code that runs on enabling already sees the new position
        // and rotation.
        candidate->transform().SetPositionAndRotation(position, rotation);
        candidate->SetActive(true);
        return candidate;
    }
    Log::Warning("No inactive object found in the pool for object type " + std::string(TypeName(objectType)));
    return nullptr;
}

void ObjectPooler::ReturnToPool(ObjectType objectType, GameObject* objectToReturn) {
    auto found = poolDictionary.find(objectType);
    if (found == poolDictionary.end()) {
        WarnNoPool(objectType);
        return;
    }
    if (!objectToReturn) return;
    objectToReturn->SetActive(false);
    if (engine::Transform* parent = parentTransform.get()) objectToReturn->transform().SetParent(parent);
    std::vector<Ref<GameObject>>& sequence = found->second;
    const bool held = std::any_of(sequence.begin(), sequence.end(),
                                  [objectToReturn](const Ref<GameObject>& e) { return e.get() == objectToReturn; });
    // Returning an object twice adds no second entry. A boss returned as Enemy then stands in both
    // lists, and its active flag keeps it from being lent from one while in use through the other.
    if (!held) sequence.emplace_back(objectToReturn);
}

}  // namespace game
