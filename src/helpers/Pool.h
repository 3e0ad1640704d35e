#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "helpers/IPooledObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace Tavik::Helpers {

// A pool of scene objects (T = engine::GameObject) or of components of scene objects, grown
// on demand from a template. In the time-out mode a lent object counts as busy only for
// `busyDuration` seconds of game time, after which it may be lent again without being given
// back (fire-and-forget effects). The pool never activates, places or parents its objects.
template <class T>
class Pool {
public:
    struct PoolItem {
        engine::Ref<T> value;
        bool isInUse = false;
        float lastUseTime = 0;  // game time of the last lend or give-back

        PoolItem(T* v, bool inUse) : value(v), isInUse(inUse), lastUseTime(engine::Time::time()) {}
        void UpdateTime() { lastUseTime = engine::Time::time(); }
    };

    Pool() = default;
    Pool(const engine::Prefab& templateObject, bool workAccordingToTime, float duration)
        : workAccordingToTime(workAccordingToTime), busyDuration(duration), _template(templateObject) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    Pool(Pool&& other) noexcept { *this = std::move(other); }
    Pool& operator=(Pool&& other) noexcept {
        if (this != &other) {
            Dispose();
            _list = std::move(other._list);
            _template = std::move(other._template);
            workAccordingToTime = other.workAccordingToTime;
            busyDuration = other.busyDuration;
            other._list.clear();
        }
        return *this;
    }
    ~Pool() { Dispose(); }

    const std::optional<engine::Prefab>& Template() const { return _template; }
    void SetTemplate(const engine::Prefab& templateObject) { _template = templateObject; }

    // A free object (first made first), else a fresh copy of the template; nullptr when there
    // is neither. The object is marked busy.
    T* GetAvailableObject() {
        CheckNull();
        if constexpr (std::is_polymorphic_v<T>) AskPooledObjects();
        const float now = engine::Time::time();
        for (PoolItem& item : _list) {
            const bool timedOut = workAccordingToTime && now - item.lastUseTime > busyDuration;
            if (item.isInUse && !timedOut) continue;
            item.isInUse = true;
            item.lastUseTime = now;
            return item.value.get();
        }
        if (!_template || !_template->valid()) return nullptr;
        T* made = MakeCopy();
        if (made) _list.emplace_back(made, true);
        return made;
    }

    // Gives `obj` back; an object this pool does not hold is ignored.
    void SetObjectAvailable(T* obj) {
        for (PoolItem& item : _list) {
            if (item.value.get() == obj && obj) {
                item.isInUse = false;
                item.UpdateTime();
                return;
            }
        }
    }

    // Forgets the items whose object has been destroyed.
    void CheckNull() {
        std::erase_if(_list, [](const PoolItem& item) { return !item.value; });
    }

    // Destroys the busy objects (free ones stay in the scene) and forgets every item.
    void Dispose() {
        for (PoolItem& item : _list)
            if (item.isInUse)
                if (T* obj = item.value.get()) engine::Destroy(&GameObjectOf(*obj));
        _list.clear();
    }

    const std::vector<PoolItem>& items() const { return _list; }

    bool workAccordingToTime = false;
    float busyDuration = 0;

private:
    static engine::GameObject& GameObjectOf(T& obj) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return obj;
        else
            return obj.gameObject();
    }

    T* MakeCopy() {
        engine::GameObject* copy = engine::Instantiate(*_template);
        if (!copy) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return copy;
        } else {
            T* component = copy->GetComponent<T>();
            if (!component) {
                engine::Log::Error("Pool template '" + _template->name() + "' has no component of the pooled kind.");
                engine::Destroy(copy);
            }
            return component;
        }
    }

    void AskPooledObjects() {
        for (std::size_t i = 0; i < _list.size(); ++i) {
            T* obj = _list[i].value.get();
            if (auto* pooled = dynamic_cast<IPooledObject<T>*>(obj)) pooled->CheckAvailable(*this);
        }
    }

    std::vector<PoolItem> _list;
    std::optional<engine::Prefab> _template;
};

}  // namespace Tavik::Helpers
