// The three movement modes of an enemy (WallMovement, ElevatorMovement, WallToElevatorMovement).
#include "enemies/ElevatorMovement.h"
#include "enemies/EnemyController.h"
#include "enemies/WallMovement.h"
#include "enemies/WallToElevatorMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
constexpr float kFloorEntryHeight = 0.5f;   // below this the wall walker is on the floor
constexpr float kAttackReach = 1;           // metres to the character
constexpr float kFloorSpeedFactor = 0.5f;   // the floor is walked at half the wall speed
constexpr float kTranslateArrival = 0.25f;  // metres to the translate point

// `from` moved towards `to` by at most `maxStep`, landing exactly on it when closer.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0) return to;
    return from + delta / distance * maxStep;
}
}  // namespace

void WallMovement::Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3,
                            engine::GameObject*) {
    engine::Transform& t = enemy.transform();
    glm::vec3 p = t.position();
    p.y -= speed * engine::Time::deltaTime();
    if (p.y < kFloorEntryHeight) {
        p.y = 0;
        t.SetPosition(p);
        enemyControl.OnElevator();
        return;
    }
    t.SetPosition(p);
}

void ElevatorMovement::Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3,
                                engine::GameObject* player) {
    if (!player) return;  // no character in the scene: nothing to walk to
    engine::Transform& t = enemy.transform();
    const glm::vec3 goal = player->transform().position();
    if (glm::distance(t.position(), goal) < kAttackReach) {
        t.LookAt(goal);
        enemyControl.StartAttack();
        return;
    }
    t.SetPosition(MoveTowards(t.position(), goal, speed * kFloorSpeedFactor * engine::Time::deltaTime()));
    t.LookAt(goal);
    enemyControl.StopAttack();
}

void WallToElevatorMovement::Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl,
                                      glm::vec3 tempPose, engine::GameObject*) {
    engine::Transform& t = enemy.transform();
    if (glm::distance(t.position(), tempPose) < kTranslateArrival) {
        t.SetEulerAngles({0, t.eulerAngles().y, 0});
        enemyControl.OnElevator();
        return;
    }
    t.SetPosition(MoveTowards(t.position(), tempPose, speed * engine::Time::deltaTime()));
    if (!enemyControl.freeze) t.LookAt(tempPose);
}

}  // namespace game
