#pragma once

// The queries' walk through Bullet's broadphase, private to the physics sources: Bullet's own
// box test walks on a stack it allocates whenever a walk needs more than 64 entries, and it
// cannot stop early.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Bullet's own box test, branch-free: this system's Bullet is built without its SIMD paths, and
// the walk spends most of its time here. The same answer as Intersect(a, b) for every input,
// NaN included (a comparison with NaN fails either way).
inline bool BoundsMeet(const btDbvtVolume& a, const btDbvtVolume& b) {
#if defined(__SSE2__)
    const __m128 aMin = _mm_loadu_ps(a.Mins().m_floats);
    const __m128 aMax = _mm_loadu_ps(a.Maxs().m_floats);
    const __m128 bMin = _mm_loadu_ps(b.Mins().m_floats);
    const __m128 bMax = _mm_loadu_ps(b.Maxs().m_floats);
    const __m128 meet = _mm_and_ps(_mm_cmple_ps(aMin, bMax), _mm_cmpge_ps(aMax, bMin));
    return (_mm_movemask_ps(meet) & 0x7) == 0x7;  // x, y and z; the fourth lane is padding
#else
    return Intersect(a, b);
#endif
}

// Calls `visit(proxy)` for each broadphase proxy whose (fattened) bounds meet `bounds`, in
// the order Bullet's own box test reports them (the moving set, then the resting set; depth
// first, second child first), until `visit` returns false. `stack` is the caller's: the walk
// allocates nothing once it has room for one entry per proxy.
template <class Visit>
void WalkBroadphase(const btDbvtBroadphase& broadphase, const btDbvtVolume& bounds,
                    std::vector<const btDbvtNode*>& stack, Visit&& visit) {
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root || !BoundsMeet(tree.m_root->volume, bounds)) continue;
        // At most one pending node per level, and a tree is at most as deep as it has leaves.
        const std::size_t room = static_cast<std::size_t>(tree.m_leaves) + 1;
        if (stack.size() < room) stack.resize(room);
        const btDbvtNode** pending = stack.data();
        std::size_t count = 0;
        pending[count++] = tree.m_root;
        // Only nodes that meet the bounds go on the stack. Bullet pushes both children and
        // takes the second first: a second child that is a leaf is therefore visited at once.
        while (count > 0) {
            const btDbvtNode* node = pending[--count];
            if (node->isleaf()) {
                if (!visit(static_cast<const btBroadphaseProxy*>(node->data))) return;
                continue;
            }
            const btDbvtNode* first = node->childs[0];
            const btDbvtNode* second = node->childs[1];
            if (BoundsMeet(first->volume, bounds)) pending[count++] = first;
            if (!BoundsMeet(second->volume, bounds)) continue;
            if (second->isinternal())
                pending[count++] = second;
            else if (!visit(static_cast<const btBroadphaseProxy*>(second->data)))
                return;
        }
    }
}

}  // namespace engine
