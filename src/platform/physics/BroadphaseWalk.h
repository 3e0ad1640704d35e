#pragma once

// The queries' walk through Bullet's broadphase, private to the physics sources: Bullet's own
// box test walks on a stack it allocates whenever a walk needs more than 64 entries, and it
// cannot stop early.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Calls `visit(proxy)` for each broadphase proxy whose (fattened) bounds meet `bounds`, in
// the order Bullet's own box test reports them (the moving set, then the resting set; depth
// first, second child first), until `visit` returns false. `stack` is the caller's: the walk
// allocates nothing once it has room for the deepest path.
template <class Visit>
void WalkBroadphase(const btDbvtBroadphase& broadphase, const btDbvtVolume& bounds,
                    std::vector<const btDbvtNode*>& stack, Visit&& visit) {
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root || !Intersect(tree.m_root->volume, bounds)) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        // Only nodes that meet the bounds go on the stack. Bullet pushes both children and
        // takes the second first: a second child that is a leaf is therefore visited at once.
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (node->isleaf()) {
                if (!visit(static_cast<const btBroadphaseProxy*>(node->data))) return;
                continue;
            }
            const btDbvtNode* first = node->childs[0];
            const btDbvtNode* second = node->childs[1];
            if (Intersect(first->volume, bounds)) stack.push_back(first);
            if (!Intersect(second->volume, bounds)) continue;
            if (second->isinternal())
                stack.push_back(second);
            else if (!visit(static_cast<const btBroadphaseProxy*>(second->data)))
                return;
        }
    }
}

}  // namespace engine
