// Pools hand out the first free object, unchanged, and make copies of their templates in turn only
// when none is free; passed objects free themselves.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "track/destroy_obstacle.h"
#include "track/object_pooling.h"

namespace ld {
namespace {

// A one-scene engine holding a pool and a camera at the origin. The scene builder fills camera and
// pool through a captured this, so both are null until the constructor has loaded the scene, and a
// PoolScene must stay where it was built.
struct PoolScene {
  engine::Engine engine;
  engine::GameObject* camera = nullptr;
  ObjectPooling* pool = nullptr;

  explicit PoolScene(int templates = 2, bool withRemoval = false) {
    engine.RegisterScene("pools", 0, [this, templates, withRemoval] {
      camera = &engine::CreateObject("Main Camera");
      camera->tag = "MainCamera";
      camera->AddComponent<engine::Camera>();
      pool = &engine::CreateObject("Pool").AddComponent<ObjectPooling>();
      for (int t = 0; t < templates; ++t) {
        // Templates are named by position, so two of them give "A" and "B" and a test can tell
        // from a copy's name which one it came from.
        const std::string name = std::string(1, static_cast<char>('A' + t));
        pool->objectToPool.push_back(
            {name, [name, withRemoval]() -> engine::GameObject& {
               auto& root = engine::CreateObject(name);
               // The removal component sits on a child, yet the tests expect the root to be
               // switched off, since the root is what the pool hands out.
               if (withRemoval)
                 engine::CreateObject("Remove", &root.transform()).AddComponent<DestroyObstacle>();
               root.SetActive(false);
               return root;
             }});
      }
    });
    engine.LoadScene("pools");
    engine.Step(0.02f);
  }
  // Activating the object is what marks it as in use; left inactive, it would be handed out again
  // by the next request.
  engine::GameObject& Take(glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject* o = pool->GetObject();
    o->transform().SetPosition(at);
    o->SetActive(true);
    return *o;
  }
};

TEST(ObjectPooling, NewCopiesCycleThroughTheTemplatesAndStartAtTheOriginAsTheirTemplate) {
  PoolScene s(2);
  engine::GameObject* first = s.pool->GetObject();
  EXPECT_EQ(first->name, "A");
  EXPECT_FALSE(first->activeSelf()) << "a copy of an inactive template is handed out inactive";
  EXPECT_EQ(first->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(first->transform().parent(), &s.pool->transform());
  // With A in use, the next request must make B; Take activates that too, so the third wraps round
  // to A and the pool holds three.
  first->SetActive(true);
  EXPECT_EQ(s.Take().name, "B");
  EXPECT_EQ(s.Take().name, "A") << "the templates are used in turn";
  EXPECT_EQ(s.pool->size(), 3);
}

TEST(ObjectPooling, ReusesTheFirstFreeObjectUnchangedEvenWhenFreedThisFrame) {
  PoolScene s(1);
  engine::GameObject& one = s.Take({0, 0, 10});
  engine::GameObject& two = s.Take({0, 0, 20});
  engine::GameObject& three = s.Take({0, 0, 30});
  // Freed in the reverse of pool order, so getting two back shows that position in the pool
  // decides, not which was freed first.
  three.SetActive(false);
  two.SetActive(false);
  engine::GameObject* got = s.pool->GetObject();
  EXPECT_EQ(got, &two) << "the scan stops at the first free entry";
  EXPECT_FALSE(got->activeSelf());
  EXPECT_EQ(got->transform().position().z, 20.0f) << "the caller moves it, not the pool";
  got->SetActive(true);
  EXPECT_EQ(s.pool->GetObject(), &three);
  EXPECT_EQ(s.pool->size(), 3) << "nothing new while an object is free";
  (void)one;
}

TEST(ObjectPooling, SkipsAnObjectDestroyedByOtherCodeAndReportsAPoolWithoutTemplates) {
  PoolScene s(1);
  engine::GameObject& doomed = s.Take();
  // Freed before it is destroyed, so the pool's only entry would otherwise be the next one to hand
  // out.
  doomed.SetActive(false);
  engine::Destroy(doomed);
  s.engine.Step(0.02f);
  engine::GameObject* got = s.pool->GetObject();
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->alive());

  s.pool->objectToPool.clear();
  // The remaining object must be in use as well, or the pool would return it without needing a
  // template.
  got->SetActive(true);
  engine::LogCapture log;
  EXPECT_EQ(s.pool->GetObject(), nullptr);
  EXPECT_TRUE(log.Contains("no templates"));
}

TEST(DestroyObstacle, FreesItsObjectAtTheFirstCheckAfterItIsBehindTheCamera) {
  PoolScene s(1, /*withRemoval=*/true);
  engine::GameObject& level = s.Take({0, 0, 0});  // exactly level with the camera
  engine::GameObject& behind = s.Take({0, 0, -1});
  engine::GameObject& ahead = s.Take({0, 0, 50});
  // Twelve steps of 0.1 s make 1.2 s. The camera stays at z 0, so only the object at -1 is behind
  // it.
  for (int i = 0; i < 12; ++i) s.engine.Step(0.1f);  // past the first check, 1 s after start
  EXPECT_TRUE(level.activeSelf()) << "equal z is not passed";
  EXPECT_FALSE(behind.activeSelf());
  EXPECT_TRUE(ahead.activeSelf());

  // The check goes on while the object is free and after it is reused.
  ahead.SetActive(false);
  // Two objects are free here, behind and ahead; behind comes earlier in the pool, so it is the
  // one reused.
  engine::GameObject& reused = s.Take({0, 0, -5});
  EXPECT_EQ(&reused, &behind);
  for (int i = 0; i < 11; ++i) s.engine.Step(0.1f);
  EXPECT_FALSE(reused.activeSelf());
}

}  // namespace
}  // namespace ld
