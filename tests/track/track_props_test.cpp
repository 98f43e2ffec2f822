// The moving track props: the back-and-forth line with its one leg in six, the hammer's swing and
// what it may knock out, the vanishing items' come-back, the pulse, texture swaps, the kept-active
// object, the refilled image and the 3D button's delayed named call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "track/action_on_collision.h"
#include "track/hammer_movement.h"
#include "track/item_control.h"
#include "track/my_button_script.h"
#include "track/object_pooling.h"
#include "track/on_disable_components.h"
#include "track/scale_up_down.h"
#include "track/set_active_on_disable.h"
#include "track/translation_script.h"

namespace ld {
namespace {

constexpr float kTick = 0.02f;  // one physics tick a step

// Each test builds its few objects in a bare engine, with no scene loaded, and steps time by hand.
// A check therefore depends on the props under test and on an exact number of ticks.
class Props : public ::testing::Test {
 protected:
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kTick);
  }
  // Rounds to the nearest tick rather than truncating, so a float quotient just under a whole
  // number does not lose a step: 0.9 s is 45 ticks, 0.58 s is 29.
  void Seconds(float s) { Ticks(static_cast<int>(std::lround(s / kTick))); }
  // A volume that moves with the frames and so looks for contacts itself.
  engine::GameObject& Toucher(const char* name, glm::vec3 at) {
    engine::GameObject& o = engine_.CreateObject(name);
    o.transform().localPosition = at;
    auto& c = o.AddComponent<engine::Collider>();
    c.isTrigger = true;
    // A trigger alone would wait to be touched. Tests move this object by writing its
    // localPosition, and the contact is expected at the next step.
    c.dynamic = true;
    return o;
  }

  engine::Engine engine_;
};

// --- TranslationScript ---------------------------------------------------------------------------

TEST_F(Props, TranslationReversesAfterAHundredTicksAndShowsOneLegInSix) {
  engine::GameObject& prop = engine_.CreateObject("Bird");
  prop.transform().localPosition = {2.0f, 5.0f, 7.0f};
  auto& renderer = prop.AddComponent<engine::MeshRenderer>();
  auto& line = prop.AddComponent<TranslationScript>();
  line.translate = true;
  // The random start is turned off and the direction fixed, so that the tick counts below are
  // exact.
  line.randomDirection = false;
  line.startFromBeginning = true;
  line.direction = 1;
  // A step of zero length lets the new components start without using up any time, so the 99 ticks
  // below count from the starting position.
  engine_.Step(0.0f);

  // From x = 2 the prop reaches 2 + 99 * 0.01 = 2.99, just short of the half-length of 1, so no
  // reversal has been counted yet.
  Ticks(99);  // 0.01 a tick: 0.99 out
  EXPECT_EQ(line.counter, 0);
  EXPECT_NEAR(prop.transform().localPosition.x, 2.99f, 1e-3f);
  EXPECT_TRUE(renderer.enabled()) << "shown on the first leg";
  Ticks(2);  // the offset passes the half-length by a fraction of a step: the first reversal
  EXPECT_EQ(line.counter, 1);
  EXPECT_EQ(line.direction, -1);
  EXPECT_FALSE(renderer.enabled());
  // With the default angle the motion stays on x; the starting depth of 7 must survive it.
  EXPECT_FLOAT_EQ(prop.transform().localPosition.z, 7.0f);

  // Each full traverse then takes about 200 ticks; the prop shows from the 6th reversal to the
  // 7th, from the 12th to the 13th.
  std::vector<bool> shownAfter;
  // Counting starts at the first reversal. A leg runs from one side to the other, 2 units at 0.01
  // a tick, plus the tick that passes the end: about 201.
  int last = line.counter;
  // The total caps the loop at 2600 ticks, so a prop that stops reversing fails the test instead
  // of hanging it; the twelve legs need about 12 * 201 = 2412.
  for (int tick = 1, total = 0; total < 200 * 13 && line.counter < 13; ++tick, ++total) {
    Ticks(1);
    if (line.counter == last) continue;
    EXPECT_NEAR(tick, 201, 2) << "reversal " << line.counter;
    // Zero, not one, because the loop's own increment runs next and makes the first tick of the
    // new leg number 1.
    tick = 0;
    last = line.counter;
    shownAfter.push_back(renderer.enabled());
  }
  // The first entry belongs to reversal 2, so entry k (from 0) is reversal k + 2: the two true
  // values at 4 and 10 are reversals 6 and 12, the multiples of six.
  const std::vector<bool> expected{false, false, false, false, true, false,
                                   false, false, false, false, true, false};
  EXPECT_EQ(shownAfter, expected) << "after the 2nd to the 13th reversal";
}

TEST_F(Props, TranslationAtNinetyDegreesMovesDownTheLocalYAxis) {
  engine::GameObject& prop = engine_.CreateObject("Sign");
  prop.transform().localPosition = {1.0f, 4.0f, 0.0f};
  auto& line = prop.AddComponent<TranslationScript>();
  line.translate = true;
  line.randomDirection = false;
  line.direction = 1;
  line.angle = 90.0f;
  engine_.Step(0.0f);
  // Fifty ticks give a radius of 0.5, still on the first leg. At 90 degrees all of it goes into y,
  // 4 - 0.5 = 3.5, and x keeps its 1 up to rounding.
  Ticks(50);
  EXPECT_NEAR(prop.transform().localPosition.x, 1.0f, 1e-4f);
  EXPECT_NEAR(prop.transform().localPosition.y, 3.5f, 1e-3f) << "positive radius toward -y";
}

// --- HammerMovement ------------------------------------------------------------------------------

TEST_F(Props, HammerSwingsOutAndBackEveryTwoSeconds) {
  engine::GameObject& hammer = engine_.CreateObject("Hammer");
  hammer.AddComponent<HammerMovement>().direction = -90.0f;
  engine_.Step(0.0f);
  const auto yaw = [&] { return hammer.transform().localEulerAngles().y; };
  struct At {
    float time;
    float yaw;
  };
  // Out in 0.3 s, held to 1 s, back in 0.5 s, held to 2 s, out again.
  const At table[] = {{0.4f, -90.0f}, {0.98f, -90.0f}, {1.6f, 0.0f},  {1.98f, 0.0f},
                      {2.4f, -90.0f}, {3.6f, 0.0f},    {4.4f, -90.0f}};
  float now = 0.0f;
  for (const At& at : table) {
    // Table times are absolute, so only the difference is stepped: from 0.4 to 0.98 is 29 ticks.
    Seconds(at.time - now);
    now = at.time;
    float y = yaw();
    // Euler angles may come back as 0 to 360. Folding turns 270 into -90, and a hair under 360
    // into a hair under 0, so both compare with the table.
    if (y > 180.0f) y -= 360.0f;
    EXPECT_NEAR(y, at.yaw, 0.5f) << "at " << at.time << " s";
  }
}

TEST_F(Props, HammerKnocksOutOnlyObstaclesThatAreNotAPoolsOwn) {
  engine::GameObject& pool = engine_.CreateObject("Pool");
  pool.AddComponent<ObjectPooling>();
  const auto make = [&](const char* name, engine::Transform* parent, const char* tag, int layer) {
    engine::GameObject& o = engine_.CreateObject(name, parent);
    o.tag = tag;
    o.layer = layer;
    return &o;
  };
  // The barricade itself is untagged and hangs in the pool, while its child volumes carry the
  // obstacle tags. What is hit is the child; what gets switched off is this parent.
  engine::GameObject* barricade = make("SmallBarigade", &pool.transform(), "Untagged", 0);
  engine::GameObject* block = make("Block", nullptr, "Untagged", 0);
  struct Case {
    engine::GameObject* hit;
    bool knocked;
  };
  // The rows vary tag, layer and parent. Obstacle tags on layers 10 to 12 are spared, and an
  // obstacle directly under the pool is refused because its parent is the pool itself, which must
  // stay active to serve its other objects.
  const Case table[] = {
      {make("Hit", &barricade->transform(), "SmallBarigade", 0), true},
      {make("Front", &barricade->transform(), "Train", 0), true},
      {make("Side", &barricade->transform(), "Side Collider", 0), true},
      {make("Spared", &barricade->transform(), "LargeBarigade", 10), false},
      {make("Spared", &barricade->transform(), "LargeBarigade", 11), false},
      {make("Spared", &barricade->transform(), "LargeBarigade", 12), false},
      {make("Gem", &block->transform(), "Gem", 0), false},     // never the whole block
      {make("Coin", &pool.transform(), "Coin", 0), false},     // never the pool
      {make("Pooled", &pool.transform(), "Train", 0), false},  // a root in a pool
      {make("Loose", nullptr, "LargeBarigade", 0), false},     // no parent at all
  };
  for (const Case& c : table)
    EXPECT_EQ(HammerMovement::KnocksOut(*c.hit), c.knocked) << c.hit->name << " " << c.hit->tag;

  // And through a real contact: the hammer's volume swung over a barricade switches it off, which
  // hands it back to its pool.
  engine::GameObject& hammer = Toucher("Hammer", {20, 0, 0});
  hammer.AddComponent<HammerMovement>();
  engine::GameObject& hit = *table[0].hit;
  hit.AddComponent<engine::Collider>().isTrigger = true;
  hit.transform().SetPosition({0, 0, 0});
  // A step with the hammer still 20 units away shows that the barricade is not switched off before
  // there is contact.
  engine_.Step(kTick);
  EXPECT_TRUE(barricade->activeSelf());
  hammer.transform().localPosition = {0, 0, 0};
  engine_.Step(kTick);
  EXPECT_FALSE(barricade->activeSelf());
  EXPECT_TRUE(pool.activeSelf());
}

// --- ActionOnCollision ---------------------------------------------------------------------------

TEST_F(Props, VanishedItemComesBackSmallAfterFiveSecondsAndTheMagnetsReachGrowsIt) {
  engine::GameObject& parent = engine_.CreateObject("Flowers");
  engine::GameObject& item = engine_.CreateObject("Flower", &parent.transform());
  item.AddComponent<engine::Collider>().isTrigger = true;
  item.AddComponent<ActionOnCollision>();
  engine_.Step(0.0f);
  // The item is shrunk to 0.2 as soon as it starts, before anything touches it.
  EXPECT_FLOAT_EQ(item.transform().localScale.x, 0.2f);

  engine::GameObject& runner = Toucher("Runner", {30, 0, 0});
  runner.transform().localPosition = {0, 0, 0};
  engine_.Step(kTick);
  EXPECT_FALSE(item.activeSelf()) << "vanished on contact";
  // Moved away so that the item does not meet the runner again, and vanish once more, the moment
  // it returns.
  runner.transform().localPosition = {30, 0, 0};  // ran on
  Seconds(4.9f);
  EXPECT_FALSE(item.activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(item.activeSelf()) << "back after 5 s";
  // Coming back does not make it grow: more than half a second later it is still at 0.2. Only the
  // reach tested next enlarges it.
  Seconds(0.6f);
  EXPECT_NEAR(item.transform().localScale.x, 0.2f, 1e-4f);

  engine::GameObject& reach = Toucher("Coin Collector", {30, 0, 0});
  reach.tag = "CoinCollector";
  reach.transform().localPosition = {0, 0, 0};
  Seconds(0.6f);
  EXPECT_TRUE(item.activeSelf()) << "the magnet's reach never hides it";
  EXPECT_NEAR(item.transform().localScale.x, 5.0f, 1e-3f);
  // The reach is left standing over the item, so the shrinking comes from the elapsed time and not
  // from the contact ending.
  Seconds(5.0f);
  EXPECT_NEAR(item.transform().localScale.x, 0.2f, 1e-3f) << "small again 5 s later";
}

TEST_F(Props, ItemUnderAParentNamedParentNeverVanishes) {
  engine::GameObject& parent = engine_.CreateObject("Parent");
  engine::GameObject& item = engine_.CreateObject("Balloon", &parent.transform());
  item.AddComponent<engine::Collider>().isTrigger = true;
  item.AddComponent<ActionOnCollision>();
  engine_.Step(0.0f);
  Toucher("Runner", {0, 0, 0});
  engine_.Step(kTick);
  EXPECT_TRUE(item.activeSelf());
  // The pending call proves that the contact was noticed. Without this check, a missed contact
  // would also leave the item active and pass the test.
  EXPECT_TRUE(item.GetComponent<ActionOnCollision>()->IsInvoking("OrignalPos"));
}

// --- ScaleUpDown, OnDisableComponents, SetActiveOnDisable ----------------------------------------

TEST_F(Props, PulseGrowsAfterOneSecondAndBeatsOnceASecond) {
  engine::GameObject& marker = engine_.CreateObject("Marker");
  marker.transform().localScale = glm::vec3(0.2f);
  marker.AddComponent<ScaleUpDown>();
  engine_.Step(0.0f);
  // 49 ticks, one short of the first second, so the pulse has not begun.
  Seconds(0.98f);
  EXPECT_NEAR(marker.transform().localScale.x, 0.2f, 1e-4f) << "still until the first second";
  // Then up to 1 in half a second and down to 0.2 in the next half, for good: the peaks come a
  // second apart.
  std::vector<float> peaks;
  float previous = marker.transform().localScale.x, now = 0.98f;
  // A scale that does not change counts as rising, so the still start adds no false peak. A peak
  // is noted on the first falling tick, and its time is therefore the tick before.
  bool rising = true;
  for (int tick = 0; tick < 200; ++tick) {
    Ticks(1);
    now += kTick;
    const float scale = marker.transform().localScale.x;
    if (rising && scale < previous) peaks.push_back(now - kTick);
    rising = scale >= previous;
    EXPECT_GE(scale, 0.2f - 1e-4f);
    EXPECT_LE(scale, 1.0f + 1e-4f);
    previous = scale;
  }
  // The 200 ticks run from 0.98 s to 4.98 s, which holds the peaks near 1.5, 2.5, 3.5 and 4.5 s.
  ASSERT_EQ(peaks.size(), 4u);
  EXPECT_NEAR(peaks[0], 1.5f, 0.05f);
  // Each step is scheduled from the frame its call ran in: a frame late at most, twice a beat.
  for (std::size_t i = 1; i < peaks.size(); ++i)
    EXPECT_NEAR(peaks[i] - peaks[i - 1], 1.0f, 2.5f * kTick) << i;
}

TEST_F(Props, HiddenImageIsRefilledOneSecondLater) {
  engine::GameObject& bar = engine_.CreateObject("Bar");
  auto& image = bar.AddComponent<engine::Image>();
  bar.AddComponent<OnDisableComponents>();
  engine_.Step(kTick);
  image.SetFillAmount(0.3f);
  bar.SetActive(false);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  // Shown again within the second, it keeps the fill it has.
  bar.SetActive(true);
  image.SetFillAmount(0.4f);
  bar.SetActive(false);
  // Hidden for half the delay, then shown and run on to 1.5 s after the hiding, well past the
  // moment a refill would have come.
  Seconds(0.5f);
  bar.SetActive(true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
}

TEST_F(Props, KeptObjectIsSwitchedBackOn) {
  engine::GameObject& lamp = engine_.CreateObject("Lamp");
  // The keeper sits on an object of its own, which stays active while the lamp is off.
  engine_.CreateObject("Keeper").AddComponent<SetActiveOnDisable>().BoomStick = &lamp;
  engine_.Step(kTick);
  lamp.SetActive(false);
  engine_.Step(kTick);
  EXPECT_TRUE(lamp.activeSelf());
}

// --- ItemControl ---------------------------------------------------------------------------------

TEST_F(Props, TextureSwapFallsBackToTheFirstAndWithoutTexturesChangesNothing) {
  engine::GameObject& sign = engine_.CreateObject("Billboard");
  auto& renderer = sign.AddComponent<engine::MeshRenderer>();
  const auto shared = std::make_shared<engine::Material>("shared");
  renderer.sharedMaterial = shared;
  auto& item = sign.AddComponent<ItemControl>();
  item.mat = &renderer;
  engine::LogCapture log;
  item.ChangeTexture(1);  // no textures yet
  EXPECT_EQ(shared->mainTexture, nullptr);
  EXPECT_TRUE(log.Contains("no textures"));
  for (const char* name : {"a", "b", "c"}) {
    auto t = std::make_shared<engine::Texture>();
    t->name = name;
    item.tex.push_back(t);
  }
  // Indices 2 and 1 are in range; -1 and 3 lie just outside the three textures on either side and
  // both give the first. Starting with "c" makes the fallback to "a" a visible change.
  const std::pair<int, const char*> table[] = {{2, "c"}, {-1, "a"}, {3, "a"}, {1, "b"}};
  for (const auto& [idx, name] : table) {
    item.ChangeTexture(idx);
    ASSERT_NE(renderer.material().mainTexture, nullptr);
    EXPECT_EQ(renderer.material().mainTexture->name, name) << idx;
  }
  EXPECT_EQ(shared->mainTexture, nullptr) << "the material other objects share is untouched";
}

TEST_F(Props, RemovalSwitchesTheColliderOffAndDestroysTheItemAfterItsWait) {
  engine::GameObject& bolt = engine_.CreateObject("Bolt");
  auto& collider = bolt.AddComponent<engine::Collider>();
  // Starts switched off, so the check after InitBullet shows that the call itself turned it on.
  collider.SetEnabled(false);
  auto& item = bolt.AddComponent<ItemControl>();
  item.coll = &collider;
  item.waitTime = 0.5f;
  engine_.Step(kTick);
  item.InitBullet();
  EXPECT_TRUE(collider.enabled());
  Seconds(0.4f);
  EXPECT_TRUE(bolt.alive());
  // Taken while the bolt is still alive. After destruction the plain reference may not be used,
  // but this one reads empty.
  engine::Ref<engine::GameObject> ref(bolt);
  Seconds(0.2f);
  EXPECT_FALSE(ref) << "destroyed after its wait";
  // Without a collider the removal goes the same way, the collider's steps left out.
  engine::GameObject& bare = engine_.CreateObject("Bare Bolt");
  auto& plain = bare.AddComponent<ItemControl>();
  plain.waitTime = 0.1f;
  engine_.Step(kTick);
  plain.InitBullet();
  engine::Ref<engine::GameObject> bareRef(bare);
  Seconds(0.2f);
  EXPECT_FALSE(bareRef);
}

// --- MyButtonScript ------------------------------------------------------------------------------

class Target : public engine::Component {
 public:
  int calls = 0;
  void Open() { ++calls; }
  // Registers Open under its name, so that the button's methodToInvoke string and IsInvoking can
  // find it.
  LD_NAMED_METHODS(LD_NAMED(Target, Open))
};

TEST_F(Props, PressOnThe3DButtonCallsTheNamedMethodAFifthOfASecondLater) {
  engine::GameObject& camera = engine_.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  engine::GameObject& prop = engine_.CreateObject("Gem Button");
  // Straight ahead of the camera at the origin, so a press at the centre of the screen lands on
  // its collider.
  prop.transform().localPosition = {0, 0, 8};
  prop.AddComponent<engine::Collider>();
  auto& button = prop.AddComponent<MyButtonScript>();
  auto& target = engine_.CreateObject("Menu").AddComponent<Target>();
  button.methodToInvoke = "Open";
  engine_.Step(kTick);
  const glm::vec2 centre = glm::vec2(engine_.screenSize()) * 0.5f;

  engine_.input().PressPrimary(centre);  // no target yet: nothing happens
  engine_.Step(kTick);
  EXPECT_FALSE(target.IsInvoking("Open"));

  button.scriptToCall = &target;
  // The first press is still held; it must be released so that the next one counts as a new press.
  engine_.input().ReleasePrimary(centre);
  engine_.Step(kTick);
  engine_.input().PressPrimary(centre);
  engine_.Step(kTick);
  // 0.16 s after the press is too early for the 0.2 s delay; another 0.06 s passes it, and the
  // count of 1 shows that one press makes one call.
  Seconds(0.16f);
  EXPECT_EQ(target.calls, 0);
  Seconds(0.06f);
  EXPECT_EQ(target.calls, 1);
}

}  // namespace
}  // namespace ld
