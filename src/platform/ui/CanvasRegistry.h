#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class Canvas;

// The enabled canvases of one scene, so hit tests and the renderer need no scene walk.
class CanvasRegistry final : public SceneSystem {
public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases topmost first: higher sortingOrder first, then the later enabled one.
    // Sorts in place; no allocation.
    template <class Visit>
    bool VisitTopmostFirst(Visit&& visit) {
        SortTopmostFirst();
        for (const Entry& e : entries_)
            if (visit(*e.canvas)) return true;
        return false;
    }
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        Canvas* canvas;
        std::uint64_t order;
    };
    void SortTopmostFirst();
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
