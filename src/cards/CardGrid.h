#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Tavik::Cards {

// Lays the active children of its RectTransform out in rows from the top left (tiles of the
// collection, the reveal, the panel's stat rows), and grows its own height to fit them when
// `fitHeight` is set (a scroll view's content). Relays only when the children, their order or
// their active flags changed; the check is a walk over the children, allocation-free.
class CardGrid : public engine::Behaviour {
public:
    glm::vec2 cellSize{190, 250};  // canvas units
    glm::vec2 spacing{16, 16};
    int columns = 5;
    float padding = 0;   // around the grid
    bool centre = true;  // centre each row's cells horizontally
    bool fitHeight = false;

    // Lays out now (also called every LateUpdate when something changed).
    void Relayout();
    void LateUpdate() override;

private:
    std::uint64_t Signature() const;
    std::uint64_t laidOut_ = 0;
};

}  // namespace Tavik::Cards
