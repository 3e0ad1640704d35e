/*
 * Holds the engine's own walk over Bullet's broadphase against Bullet's box test, which serves as
 * the reference. The fixture fills a broadphase with proxies spread over both of its trees; each
 * query box is then run through both walks, and the proxies must match one by one in the same
 * order, also when the walk is told to stop early. A second test compares the walk's box overlap
 * check with Bullet's for awkward boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BroadphaseWalk.h"
#include "platform/physics/BulletMemory.h"

using namespace engine;

namespace {

using Sequence = std::vector<const btBroadphaseProxy*>;

// Proxies crowded around the origin, some resting (Bullet keeps those in its second tree) and
// some moving every step.
class BroadphaseWalkTest : public testing::Test {
protected:
    BroadphaseWalkTest() {
        // Done before the broadphase is created, so that its blocks are taken from and returned to
        // the same allocator.
        BulletMemory::Install();
        broadphase_ = std::make_unique<btDbvtBroadphase>();
        // The fixed seed gives the same crowd on each run, so a failure can be repeated.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> at(-6.0f, 6.0f);
        for (int i = 0; i < 300; ++i) {
            const btVector3 centre(at(random), 0.0f, at(random) * 0.5f);
            proxies_.push_back(
                broadphase_->createProxy(centre - kHalf, centre + kHalf, BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, nullptr));
        }
        for (int step = 0; step < 6; ++step) {
            // Every third proxy, 100 of the 300, is moved in each step. The others are left alone,
            // and the repeated pair passes let them settle into the second tree.
            for (std::size_t i = 0; i < proxies_.size(); i += 3) {
                const btVector3 centre = Centre(*proxies_[i]) + btVector3(0.3f, 0, 0.1f);
                broadphase_->setAabb(proxies_[i], centre - kHalf, centre + kHalf, nullptr);
            }
            broadphase_->calculateOverlappingPairs(nullptr);
        }
    }
    // The proxies belong to the broadphase and are given back while it still exists, as members
    // are destroyed only after this body.
    ~BroadphaseWalkTest() override {
        for (btBroadphaseProxy* p : proxies_) broadphase_->destroyProxy(p, nullptr);
    }

    static btVector3 Centre(const btBroadphaseProxy& p) { return (p.m_aabbMin + p.m_aabbMax) * 0.5f; }

    // The reference answer: what Bullet's own test reports, in its order.
    Sequence BulletsOwn(const btVector3& min, const btVector3& max) {
        struct Collect final : btBroadphaseAabbCallback {
            Sequence found;
            bool process(const btBroadphaseProxy* proxy) override {
                found.push_back(proxy);
                return true;
            }
        } collect;
        broadphase_->aabbTest(min, max, collect);
        return collect.found;
    }
    // Ours, stopping after `limit` proxies.
    Sequence Walked(const btVector3& min, const btVector3& max, std::size_t limit) {
        Sequence found;
        WalkBroadphase(*broadphase_, btDbvtVolume::FromMM(min, max), stack_, [&](const btBroadphaseProxy* proxy) {
            found.push_back(proxy);
            // Returning false ends the walk. The proxy has been noted before the check, so a limit
            // of 3 gives three entries; limits start at 1.
            return found.size() < limit;
        });
        return found;
    }

    static inline const btVector3 kHalf{0.3f, 0.5f, 0.3f};
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::vector<btBroadphaseProxy*> proxies_;
    std::vector<const btDbvtNode*> stack_;
};

TEST_F(BroadphaseWalkTest, VisitsWhatBulletsBoxTestReportsInItsOrderAndStopsWhenAsked) {
    // With one tree empty the comparison would still pass but leave half of the walk untried, so
    // the test stops here instead.
    ASSERT_GT(broadphase_->m_sets[0].m_leaves, 0);  // both trees hold proxies
    ASSERT_GT(broadphase_->m_sets[1].m_leaves, 0);
    struct Box {
        btVector3 min, max;
    };
    const Box boxes[] = {
        {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},  // the thick of the crowd
        {{-3, -1, -2}, {3, 1, 2}},
        {{-100, -100, -100}, {100, 100, 100}},  // everything
        {{2, 0, 1}, {2.1f, 0.1f, 1.1f}},        // a sliver
        {{50, 50, 50}, {51, 51, 51}},           // nothing
    };
    for (const Box& box : boxes) {
        const Sequence expected = BulletsOwn(box.min, box.max);
        // The limit is one above the expected count, so it cannot cut a correct walk short, and
        // one proxy too many would still show.
        EXPECT_EQ(Walked(box.min, box.max, expected.size() + 1), expected);
        for (std::size_t limit : {std::size_t{1}, std::size_t{3}, std::size_t{40}}) {
            // The min keeps the range inside results shorter than the limit, such as the empty
            // box's.
            const Sequence prefix(expected.begin(), expected.begin() + std::min(limit, expected.size()));
            EXPECT_EQ(Walked(box.min, box.max, limit), prefix) << "limit " << limit;
        }
    }
}

// The walk's branch-free box test against Bullet's own, on boxes that share a face, an edge or a
// corner, miss by a hair, hold one another, are empty, or carry NaN or infinities.
TEST(BroadphaseBoundsTest, MeetExactlyWhenBulletsBoxTestSaysSo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float hair = 1e-6f;
    const btDbvtVolume unit = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(1, 1, 1));
    // Each min is paired with each max below, 100 boxes in all. Many come out inverted, such as
    // min (1, 1, 1) with max (0.4, 0.4, 0.4), and those must get the same answer too.
    const btVector3 mins[] = {{1, 0, 0},        {1, 1, 1},          {1 + hair, 0, 0}, {0.25f, 0.25f, 0.25f},
                              {-2, -2, -2},     {0.5f, 0.5f, 0.5f}, {nan, 0, 0},      {-inf, -inf, -inf},
                              {0, 2 + hair, 0}, {0, 0, -1}};
    const btVector3 maxs[] = {{2, 1, 1},    {2, 2, 2},          {2, 1, 1}, {0.75f, 0.75f, 0.75f},
                              {3, 3, 3},    {0.4f, 0.4f, 0.4f}, {1, 1, 1}, {inf, inf, inf},
                              {1, 3, 1},    {1, 1, -hair}};
    for (const btVector3& min : mins)
        for (const btVector3& max : maxs) {
            const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
            EXPECT_EQ(BoundsMeet(box, unit), Intersect(box, unit))
                << min.x() << "," << min.y() << "," << min.z() << " .. " << max.x() << "," << max.y() << "," << max.z();
            // Asked the other way round as well, since NaN makes comparisons false and the two
            // sides need not be treated alike.
            EXPECT_EQ(BoundsMeet(unit, box), Intersect(unit, box));
        }
}

}  // namespace
