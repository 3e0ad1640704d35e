/*
 * Places the active children in fixed cells and redoes it when a hash of them changes. LateUpdate
 * compares Signature with the value kept by the last Relayout. Only the children feed that hash,
 * so after a change of width, cell size or columns Relayout must be called directly.
 */
#include "cards/CardGrid.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Tavik::Cards {

std::uint64_t CardGrid::Signature() const {
    // Order-sensitive mix of the active children's ids (FNV-style).
    std::uint64_t h = 1469598103934665603ull;
    for (const engine::Transform* child : transform().children()) {
        const engine::GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.isDestroyed()) continue;
        h = (h ^ (static_cast<std::uint64_t>(go.instanceId().index) << 32 | go.instanceId().generation)) *
            1099511628211ull;
    }
    return h;
}

void CardGrid::Relayout() {
    laidOut_ = Signature();
    const int cols = std::max(1, columns);
    auto* own = GetComponent<engine::RectTransform>();
    const float width = own ? own->rect().width : 0.0f;
    int placed = 0;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.isDestroyed()) continue;
        auto* rt = go.GetComponent<engine::RectTransform>();
        // A child without a RectTransform takes no cell, so the next one closes the gap.
        if (!rt) continue;
        const int row = placed / cols;
        const int col = placed % cols;
        float left = padding;
        if (centre) {
            // Uses the width of a full row, so a short last row stays in line with the columns.
            // Five cells of 190 with gaps of 16 make 1014; in a width of 1200 the left edge is 93.
            const float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
            left = std::max(padding, (width - rowWidth) * 0.5f);
        }
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(cellSize);
        // Y runs downwards as negative values from the top left anchor. With five columns the
        // seventh tile has placed 6, so it lands in row 1, column 1.
        rt->SetAnchoredPosition({left + col * (cellSize.x + spacing.x), -padding - row * (cellSize.y + spacing.y)});
        ++placed;
    }
    if (fitHeight && own) {
        // Rounds up: 7 tiles in 5 columns give 2 rows.
        const int rows = (placed + cols - 1) / cols;
        const float height = 2 * padding + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        own->SetSizeDelta({own->sizeDelta().x, height});
    }
}

void CardGrid::LateUpdate() {
    if (Signature() != laidOut_) Relayout();
}

}  // namespace Tavik::Cards
