// Trigger contacts (once per overlap begin, swept so that fast volumes are not missed, ended by
// deactivation, safe against callbacks that change the world) and the character mover (walls,
// roofs, ramps, ledges, grounded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"

namespace ld::engine {
namespace {

// Counts the contacts its object is told of, by the other object's name.
class Contacts : public Component {
 public:
  std::vector<std::string> others;
  bool deactivateOther = false;
  void OnTriggerEnter(Collider& other) override {
    others.push_back(other.gameObject().name);
    if (deactivateOther) other.gameObject().SetActive(false);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& o : others) n += o == name;
    return n;
  }
};

// Moves its object at a fixed velocity in Update.
class Drift : public Component {
 public:
  glm::vec3 velocity{0.0f};
  void Update() override { transform().Translate(velocity * Time::deltaTime()); }
};

class Physics : public ::testing::Test {
 protected:
  GameObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger,
                  bool dynamic = false) {
    GameObject& o = engine_.CreateObject(name);
    o.transform().localPosition = at;
    Collider& c = o.AddComponent<Collider>();
    c.size = size;
    c.isTrigger = trigger;
    c.dynamic = dynamic;
    o.AddComponent<Contacts>();
    return o;
  }
  GameObject& Ramp(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject& o = Box(name, at, size, false);
    o.GetComponent<Collider>()->shape = ColliderShape::Ramp;
    return o;
  }
  static Contacts& ContactsOf(GameObject& o) { return *o.GetComponent<Contacts>(); }
  PhysicsWorld& world() { return engine_.impl().physics; }

  Engine engine_;
};

TEST_F(Physics, OverlapBeginIsReportedOnceToBothSides) {
  GameObject& volume = Box("volume", {0, 0, -5}, {1, 1, 1}, true, true);
  GameObject& coin = Box("coin", {0, 0, 0}, {1, 1, 1}, true);
  engine_.Step(0.02f);
  EXPECT_TRUE(ContactsOf(volume).others.empty());

  volume.transform().localPosition = {0, 0, -0.5f};  // overlapping from now on
  for (int i = 0; i < 5; ++i) engine_.Step(0.02f);
  EXPECT_EQ(ContactsOf(volume).Count("coin"), 1);
  EXPECT_EQ(ContactsOf(coin).Count("volume"), 1);
  EXPECT_EQ(world().overlapCount(), 1);

  // Parted, then overlapping again: a new begin.
  volume.transform().localPosition = {0, 0, -3};
  engine_.Step(0.02f);
  engine_.Step(0.02f);
  EXPECT_EQ(world().overlapCount(), 0);
  volume.transform().localPosition = {0, 0, 0.2f};
  engine_.Step(0.02f);
  EXPECT_EQ(ContactsOf(volume).Count("coin"), 2);
  EXPECT_EQ(ContactsOf(coin).Count("volume"), 2);
}

TEST_F(Physics, OnlyPairsWithADynamicSideAndATriggerTouch) {
  struct Case {
    const char* what;
    bool aTrigger, aDynamic, bTrigger, bDynamic;
    int expected;
  } cases[] = {
      {"dynamic solid, static trigger", false, true, true, false, 1},
      {"dynamic trigger, static solid", true, true, false, false, 1},
      {"dynamic solid, static solid", false, true, false, false, 0},
      {"two dynamic triggers", true, true, true, true, 0},
      {"two static triggers", true, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    Collider& ca = a.AddComponent<Collider>();
    ca.isTrigger = c.aTrigger;
    ca.dynamic = c.aDynamic;
    Contacts& contacts = a.AddComponent<Contacts>();
    GameObject& b = engine.CreateObject("b");
    b.transform().localPosition = {0.3f, 0, 0};
    Collider& cb = b.AddComponent<Collider>();
    cb.isTrigger = c.bTrigger;
    cb.dynamic = c.bDynamic;
    engine.Step(0.02f);
    EXPECT_EQ(static_cast<int>(contacts.others.size()), c.expected);
  }
}

TEST_F(Physics, PartsOfOneBodyDoNotTouch) {
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  GameObject& carried = Box("carried", {0, 0, 0}, {3, 3, 3}, true);
  carried.transform().SetParent(&runner.transform());
  engine_.Step(0.02f);
  EXPECT_TRUE(ContactsOf(runner).others.empty());
  EXPECT_TRUE(ContactsOf(carried).others.empty());
}

// 100 units/s at 10 frames/s moves a volume 10 units a frame, far more than its own size or the
// coin's: the box swept over the frame still finds the coin, once.
TEST_F(Physics, FastVolumeAtLowFrameRateIsNotMissed) {
  struct Case {
    const char* what;
    float speed, frameTime, coinSize;
  } cases[] = {
      {"100/s at 10 fps", 100.0f, 0.1f, 0.5f},
      {"100/s at 60 fps", 100.0f, 1.0f / 60.0f, 0.5f},
      {"200/s at 10 fps, thin coin", 200.0f, 0.1f, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    GameObject& volume = engine.CreateObject("volume");
    volume.transform().localPosition = {0, 0, -30};
    Collider& v = volume.AddComponent<Collider>();
    v.size = {0.5f, 0.5f, 0.5f};
    v.isTrigger = true;
    v.dynamic = true;
    volume.AddComponent<Drift>().velocity = {0, 0, c.speed};
    Contacts& seen = volume.AddComponent<Contacts>();
    GameObject& coin = engine.CreateObject("coin");
    coin.transform().localPosition = {0, 0, 3.3f};  // between two frames' positions
    Collider& k = coin.AddComponent<Collider>();
    k.size = glm::vec3(c.coinSize);
    k.isTrigger = true;
    for (int i = 0; i < 400 && volume.transform().localPosition.z < 30.0f; ++i)
      engine.Step(c.frameTime);
    EXPECT_EQ(seen.Count("coin"), 1);
  }
}

TEST_F(Physics, APlacedObjectIsNotSweptAcrossTheTrack) {
  // A platform moved to the front of the chain jumps over the runner: no contact on the way.
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  GameObject& gem = Box("gem", {0, 0, -60}, {1, 1, 1}, true);
  engine_.Step(0.02f);
  gem.transform().localPosition = {0, 0, 60};
  engine_.Step(0.02f);
  EXPECT_TRUE(ContactsOf(runner).others.empty());
}

TEST_F(Physics, DeactivatedSideEndsTheOverlapAndReportsAgainWhenBack) {
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  GameObject& coin = Box("coin", {0, 0, 0.5f}, {1, 1, 1}, true);
  engine_.Step(0.02f);
  ASSERT_EQ(ContactsOf(runner).Count("coin"), 1);

  coin.SetActive(false);  // back to its pool
  EXPECT_EQ(world().overlapCount(), 0);
  engine_.Step(0.02f);
  coin.SetActive(true);  // taken from the pool again, in the same place
  engine_.Step(0.02f);
  engine_.Step(0.02f);
  EXPECT_EQ(ContactsOf(runner).Count("coin"), 2);
  EXPECT_EQ(ContactsOf(coin).Count("runner"), 2);

  // The runner's side going inactive ends it too.
  runner.SetActive(false);
  engine_.Step(0.02f);
  runner.SetActive(true);
  engine_.Step(0.02f);
  EXPECT_EQ(ContactsOf(runner).Count("coin"), 3);

  engine_.Destroy(coin);
  engine_.Step(0.02f);
  EXPECT_EQ(world().overlapCount(), 0);
  EXPECT_EQ(world().colliderCount(), 1);
}

TEST_F(Physics, CallbackDeactivatingWhatItTouchedIsSafe) {
  // Two coins in one frame: both counted; each is put away by the runner's handler before its
  // own side is told, so the coins hear nothing.
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  ContactsOf(runner).deactivateOther = true;
  GameObject& a = Box("a", {0, 0, 0.2f}, {1, 1, 1}, true);
  GameObject& b = Box("b", {0, 0, -0.2f}, {1, 1, 1}, true);
  engine_.Step(0.02f);
  EXPECT_EQ(ContactsOf(runner).Count("a"), 1);
  EXPECT_EQ(ContactsOf(runner).Count("b"), 1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(ContactsOf(a).others.empty());
  EXPECT_TRUE(ContactsOf(b).others.empty());
  EXPECT_EQ(world().overlapCount(), 0);
}

TEST_F(Physics, BroadPhaseFindsEveryCoinOfALongRowOnce) {
  // Hundreds of pooled colliders along z, some of them off the runner's lane.
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  runner.AddComponent<Drift>().velocity = {0, 0, 60};
  for (int i = 0; i < 400; ++i)
    Box(i % 4 == 3 ? "aside" : "coin", {i % 4 == 3 ? 5.0f : 0.0f, 0.5f, 2.0f + i * 1.5f},
        {0.5f, 0.5f, 0.5f}, true);
  for (int i = 0; i < 700; ++i) engine_.Step(1.0f / 60.0f);
  EXPECT_EQ(ContactsOf(runner).Count("coin"), 300);
  EXPECT_EQ(ContactsOf(runner).Count("aside"), 0);
}

TEST_F(Physics, RecycledPoolObjectsAreFoundAtTheirNewPlaces) {
  // A pool of coins handed out ahead of the runner again once passed, as the track does: the
  // broad phase keeps up with colliders leaving and joining between passes.
  GameObject& runner = Box("runner", {0, 0, 0}, {1, 2, 1}, false, true);
  runner.AddComponent<Drift>().velocity = {0, 0, 60};
  std::vector<GameObject*> pool;
  for (int i = 0; i < 40; ++i)
    pool.push_back(&Box("coin", {0, 0.5f, 5.0f + i * 2.0f}, {0.5f, 0.5f, 0.5f}, true));
  int placed = 40;
  float nextZ = 5.0f + 40 * 2.0f;
  for (int frame = 0; frame < 600; ++frame) {
    engine_.Step(1.0f / 60.0f);
    const float z = runner.transform().position().z;
    for (GameObject* coin : pool) {
      if (coin->transform().position().z > z - 3.0f) continue;
      coin->SetActive(false);
      coin->transform().localPosition = {0, 0.5f, nextZ};
      nextZ += 2.0f;
      coin->SetActive(true);
      ++placed;
    }
  }
  const float end = runner.transform().position().z;
  int passed = 0;
  for (GameObject* coin : pool) passed += coin->transform().position().z < end - 0.75f;
  const int behind = placed - 40 + passed;  // every placement the runner has gone by
  EXPECT_GT(behind, 250);
  EXPECT_NEAR(ContactsOf(runner).Count("coin"), behind, 1);
}

// --- the mover
// -------------------------------------------------------------------------------------

class Mover : public Physics {
 protected:
  void SetUp() override {
    runnerObject_ = &engine_.CreateObject("runner");
    mover_ = &runnerObject_->AddComponent<CharacterController>();
    floor_ = &Box("floor", {0, -0.5f, 50}, {20, 1, 200}, false);
    engine_.Step(0.02f);
  }
  Transform& runner() { return runnerObject_->transform(); }
  // One frame of a run: forward speed, gravity on the vertical speed, as the runner moves.
  void Run(float forward, int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) {
      fall_ = mover_->isGrounded() ? 0.0f : fall_;
      fall_ -= 120.0f * dt;
      mover_->Move(glm::vec3(0, fall_, forward) * dt);
    }
  }

  GameObject* runnerObject_ = nullptr;
  CharacterController* mover_ = nullptr;
  GameObject* floor_ = nullptr;
  float fall_ = 0.0f;
};

TEST_F(Mover, StandsOnTheFloorAndStopsAtAWall) {
  Box("wall", {0, 2, 10}, {3, 4, 1}, false);  // front face at z = 9.5
  engine_.Step(0.02f);
  Run(50.0f, 30);
  EXPECT_TRUE(mover_->isGrounded());
  EXPECT_NEAR(runner().position().y, 0.0f, 1e-4f);
  // The mover's front (z + 0.5) rests at the wall's face, less the skin.
  EXPECT_NEAR(runner().position().z + 0.5f, 9.5f - mover_->skinWidth, 1e-3f);
  EXPECT_TRUE(mover_->collisionFlags() & CollidedSides);
}

TEST_F(Mover, LandsOnATrainRoofAndRunsAlongIt) {
  Box("train", {0, 2, 10}, {3, 4, 20}, false);  // roof at y = 4, z 0 to 20
  runner().localPosition = {0, 7, 2};
  engine_.Step(0.02f);
  Run(10.0f, 60);
  EXPECT_TRUE(mover_->isGrounded());
  EXPECT_NEAR(runner().position().y, 4.0f, 1e-4f);
  EXPECT_GT(runner().position().z, 10.0f);
  // Off the far end it falls back to the floor.
  Run(10.0f, 100);
  EXPECT_GT(runner().position().z, 20.0f);
  EXPECT_NEAR(runner().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(mover_->isGrounded());
}

TEST_F(Mover, ClimbsARampOntoTheRoofItLeadsTo) {
  Ramp("ramp", {0, 2, 10}, {3, 4, 10});         // rises from y 0 at z 5 to y 4 at z 15
  Box("train", {0, 2, 25}, {3, 4, 20}, false);  // its roof continues at y 4
  engine_.Step(0.02f);
  bool alwaysGrounded = true;
  float lastY = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Run(25.0f, 1);
    alwaysGrounded = alwaysGrounded && mover_->isGrounded();
    const float z = runner().position().z;
    if (z + 0.5f > 5.0f && z + 0.5f < 15.0f) {
      // On the slope the feet follow the surface under the mover's front.
      EXPECT_NEAR(runner().position().y, (z + 0.5f - 5.0f) * 0.4f, 1e-3f) << "at z " << z;
      EXPECT_GE(runner().position().y, lastY);
    }
    lastY = runner().position().y;
  }
  EXPECT_TRUE(alwaysGrounded);
  EXPECT_GT(runner().position().z, 16.0f);
  EXPECT_NEAR(runner().position().y, 4.0f, 1e-3f);
}

TEST_F(Mover, StepsOntoLowLedgesOnly) {
  struct Case {
    float height;
    bool climbs;
  } cases[] = {{0.3f, true}, {0.6f, true}, {0.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    GameObject& ledge = Box("ledge", {0, c.height / 2, 10}, {3, c.height, 4}, false);
    runner().localPosition = {0, 0, 0};
    engine_.Step(0.02f);
    Run(20.0f, 30);
    if (c.climbs) {
      EXPECT_NEAR(runner().position().y, c.height, 1e-4f);
      EXPECT_GT(runner().position().z, 8.0f);
    } else {
      EXPECT_NEAR(runner().position().y, 0.0f, 1e-4f);
      EXPECT_LT(runner().position().z, 7.5f);
    }
    engine_.Destroy(ledge);
    engine_.Step(0.02f);
  }
}

TEST_F(Mover, GroundedOnlyWhenStoppedFromBelow) {
  runner().localPosition = {0, 3, 0};
  EXPECT_EQ(mover_->Move({0, -0.5f, 0}), 0u);
  EXPECT_FALSE(mover_->isGrounded());
  EXPECT_NEAR(runner().position().y, 2.5f, 1e-5f);

  EXPECT_TRUE(mover_->Move({0, -10, 0}) & CollidedBelow);
  EXPECT_TRUE(mover_->isGrounded());
  EXPECT_NEAR(runner().position().y, 0.0f, 1e-5f);

  // Jumping up leaves the ground; a ceiling stops the rise.
  Box("bridge", {0, 5, 0}, {3, 1, 3}, false);  // bottom at 4.5
  engine_.Step(0.02f);
  const unsigned up = mover_->Move({0, 5, 0});
  EXPECT_TRUE(up & CollidedAbove);
  EXPECT_FALSE(mover_->isGrounded());
  EXPECT_NEAR(runner().position().y + 2.0f, 4.5f, 1e-4f);
}

TEST_F(Mover, IgnoresTriggersDynamicsAndItsOwnParts) {
  Box("coin", {0, 1, 3}, {1, 1, 1}, true);
  Box("magnet reach", {0, 1, 6}, {2, 2, 1}, false, true);
  GameObject& own = Box("own shield", {0, 1, 1}, {1, 1, 1}, false);
  own.transform().SetParent(&runner(), true);
  engine_.Step(0.02f);
  mover_->Move({0, 0, 10});
  EXPECT_NEAR(runner().position().z, 10.0f, 1e-5f);
  EXPECT_FALSE(mover_->collisionFlags() & CollidedSides);
}

TEST_F(Mover, ItsMoveIsSweptForTriggers) {
  // A roof and a coin far beyond one frame's start: the mover passes the coin in one step.
  Box("coin", {0, 1, 5}, {0.3f, 0.3f, 0.3f}, true);
  engine_.Step(0.02f);
  Contacts& seen = runnerObject_->AddComponent<Contacts>();
  mover_->Move({0, 0, 10});
  engine_.Step(0.02f);
  EXPECT_EQ(seen.Count("coin"), 1);
}

}  // namespace
}  // namespace ld::engine
