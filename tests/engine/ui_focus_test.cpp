// The keyboard and gamepad focus over buttons and toggles: where a direction or Tab takes it, what
// a submit presses, and which buttons it cannot reach.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/ui.h"

namespace ld::engine {
namespace {

// Feeds navigation input to the engine, steps a frame, and then asks the UI system which element
// holds the focus and whether it is shown. The component here remembers the last button pressed,
// which tells a real press from a mere move of the focus. The fixture's buttons find its methods
// by name, so a button's name must match one of the methods listed in the macro.
class Presses : public Component {
 public:
  std::string last;
  void A() { last = "A"; }
  void B() { last = "B"; }
  void C() { last = "C"; }
  void D() { last = "D"; }
  LD_NAMED_METHODS(LD_NAMED(Presses, A), LD_NAMED(Presses, B), LD_NAMED(Presses, C),
                   LD_NAMED(Presses, D))
};

// Four buttons in a square on a 720 x 1280 screen: A top left, B top right, C bottom left, D bottom
// right.
class Focus : public ::testing::Test {
 protected:
  Focus() : engine_(EngineConfig{.screenWidth = 720, .screenHeight = 1280}) {
    canvas_ = &engine_.CreateObject("Canvas").AddComponent<Canvas>();
    presses_ = &engine_.CreateObject("listener").AddComponent<Presses>();
    a_ = &MakeButton("A", {100, 900});
    b_ = &MakeButton("B", {400, 900});
    c_ = &MakeButton("C", {100, 500});
    d_ = &MakeButton("D", {400, 500});
    // Runs one frame with the finished layout before a test looks at the focus.
    engine_.Step(0.02f);
  }
  Button& MakeButton(const std::string& name, glm::vec2 at) {
    auto& rt = engine_.CreateObject(name, &canvas_->transform()).AddComponent<RectTransform>();
    // Anchored to the bottom left corner with y growing upwards, so A covers x 100 to 300 and y
    // 900 to 1000.
    rt.Place({0, 0}, at, {200, 100});
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.AddListener(*presses_, name);
    return b;
  }
  UISystem& ui() { return engine_.impl().ui; }
  // The input is only queued by the first call; the frame after it lets the UI act, so tests can
  // check the result at once.
  void Key(glm::ivec2 direction) {
    engine_.input().Navigate(direction);
    engine_.Step(0.02f);
  }
  void Tab(int step = 1) {
    engine_.input().NavigateNext(step);
    engine_.Step(0.02f);
  }
  void Enter() {
    engine_.input().Submit();
    engine_.Step(0.02f);
  }

  Engine engine_;
  // The engine owns the objects behind these pointers; they are valid only as long as it keeps
  // them.
  Canvas* canvas_ = nullptr;
  Presses* presses_ = nullptr;
  Button *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;
};

TEST_F(Focus, FirstKeyShowsTheFocusOnTheFirstButtonThenDirectionsMoveIt) {
  EXPECT_TRUE(ui().hasFocusTargets());
  EXPECT_FALSE(ui().focusVisible()) << "no focus drawn before a key";
  Key({0, -1});
  EXPECT_TRUE(ui().focusVisible());
  EXPECT_EQ(ui().focused(), a_) << "the first key only shows the focus, on the top left button";
  // A closed loop round the square, then one more step left from A, where there is nothing further
  // and the focus stays put.
  const struct {
    glm::ivec2 key;
    Button* expected;
  } steps[] = {{{1, 0}, b_}, {{0, -1}, d_}, {{-1, 0}, c_}, {{0, 1}, a_}, {{-1, 0}, a_}};
  for (const auto& step : steps) {
    Key(step.key);
    EXPECT_EQ(ui().focused(), step.expected) << step.key.x << "," << step.key.y;
  }
  EXPECT_EQ(presses_->last, "") << "moving presses nothing";
}

TEST_F(Focus, TabGoesInReadingOrderAndWrapsAndEnterPressesTheFocusedButton) {
  Tab();  // shows the focus on A
  for (Button* expected : {b_, c_, d_, a_}) {
    Tab();
    EXPECT_EQ(ui().focused(), expected);
  }
  // Stepping back from the first button wraps round to the last.
  Tab(-1);
  EXPECT_EQ(ui().focused(), d_);
  Enter();
  EXPECT_EQ(presses_->last, "D");
  EXPECT_EQ(d_->clickCount(), 1);
}

TEST_F(Focus, EnterWithNoFocusShownOnlyShowsIt) {
  Enter();
  EXPECT_EQ(presses_->last, "") << "an unseen focus is never pressed";
  EXPECT_EQ(ui().focused(), a_);
  Enter();
  EXPECT_EQ(presses_->last, "A");
}

TEST_F(Focus, PointerPressHidesTheFocusAndTheNextKeyShowsItAgain) {
  // The first Tab shows the focus on A and the second moves it to B, so the later check can tell a
  // remembered place from a restart at A.
  Tab();
  Tab();
  // This point lies outside the four buttons, so the press hides the focus without clicking
  // anything.
  engine_.input().PressPrimary({10, 10});
  engine_.Step(0.02f);
  engine_.input().ReleasePrimary({10, 10});
  engine_.Step(0.02f);
  EXPECT_FALSE(ui().focusVisible());
  Key({0, -1});
  EXPECT_EQ(ui().focused(), b_) << "the first key shows the focus where it was";
  Key({0, -1});
  EXPECT_EQ(ui().focused(), d_);
}

TEST_F(Focus, UnreachableButtonsAreLeftOut) {
  // Not focusable, not interactable, hidden, and one covered by a panel that takes presses.
  a_->focusable = false;
  b_->interactable = false;
  c_->gameObject().SetActive(false);
  auto& cover = engine_.CreateObject("Cover", &canvas_->transform()).AddComponent<RectTransform>();
  // Covers x 350 to 650 and y 450 to 650, which encloses all of D at 400 to 600 by 500 to 600.
  cover.Place({0, 0}, {350, 450}, {300, 200});
  cover.gameObject().AddComponent<Image>();
  engine_.Step(0.02f);
  EXPECT_FALSE(ui().hasFocusTargets());
  Tab();
  Enter();
  EXPECT_EQ(presses_->last, "");
  // With the panel gone D is the only button left in reach, so Tab shows the focus there and not
  // on A.
  cover.gameObject().SetActive(false);
  engine_.Step(0.02f);
  Tab();
  EXPECT_EQ(ui().focused(), d_);
}

TEST_F(Focus, AFocusedButtonThatGoesAwayHandsTheFocusToWhatIsLeft) {
  Tab();
  ASSERT_EQ(ui().focused(), a_);
  a_->gameObject().SetActive(false);  // its panel closed
  engine_.Step(0.02f);
  // B is next in reading order among the three that remain.
  EXPECT_EQ(ui().focused(), b_);
  EXPECT_TRUE(ui().focusVisible()) << "a player steering by keys keeps a visible focus";
}

TEST_F(Focus, SidewaysOnAFocusedSliderMovesItsValueUpAndDownMoveOn) {
  auto& rt = engine_.CreateObject("S", &canvas_->transform()).AddComponent<RectTransform>();
  rt.Place({0, 0}, {100, 100}, {400, 80});
  Slider& slider = rt.gameObject().AddComponent<Slider>();
  slider.SetValue(0.5f);
  engine_.Step(0.02f);
  // Three presses down: one to show the focus on A, one to reach C, one to reach the slider below
  // it.
  Key({0, -1});
  Key({0, -1});
  Key({0, -1});
  ASSERT_EQ(ui().focused(), &slider);
  Key({1, 0});
  EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
  // A sideways key moves the value by 0.1, so six presses use up the 0.6 and the other two push
  // against the end.
  for (int i = 0; i < 8; ++i) Key({-1, 0});
  EXPECT_EQ(slider.value(), 0.0f) << "held at its end";
  EXPECT_EQ(ui().focused(), &slider) << "sideways keeps the focus on it";
  Key({0, 1});
  EXPECT_EQ(ui().focused(), c_);
}

TEST_F(Focus, TogglesTakeTheFocusAndFlipOnEnter) {
  auto& rt = engine_.CreateObject("T", &canvas_->transform()).AddComponent<RectTransform>();
  rt.Place({0, 0}, {100, 100}, {200, 100});
  rt.gameObject().AddComponent<Image>();
  Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
  engine_.Step(0.02f);
  // As with the slider, the first key only shows the focus on A; the next two go by way of C to
  // the toggle.
  Key({0, -1});
  Key({0, -1});
  Key({0, -1});
  ASSERT_EQ(ui().focused(), &toggle);
  Enter();
  EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace ld::engine
