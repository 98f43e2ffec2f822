// Interface layout (canvas scale, anchors, margins, local scale about the pivot, horizontal layout
// groups) and presses (a click is a press and a release on the same topmost element), fill amount
// toggles and sliders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/ui.h"

namespace ld::engine {
namespace {

class Clicks : public Component {
 public:
  int hits = 0;
  int flips = 0;
  void Hit() { ++hits; }
  void Flip() { ++flips; }
  LD_NAMED_METHODS(LD_NAMED(Clicks, Hit), LD_NAMED(Clicks, Flip))
};

void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

class UI : public ::testing::Test {
 protected:
  UI() : engine_(EngineConfig{.screenWidth = 720, .screenHeight = 1280}) {}
  void SetUp() override {
    canvas_ = &engine_.CreateObject("Canvas").AddComponent<Canvas>();
    clicks_ = &engine_.CreateObject("listener").AddComponent<Clicks>();
  }
  RectTransform& Element(const std::string& name, Transform& parent) {
    return engine_.CreateObject(name, &parent).AddComponent<RectTransform>();
  }
  Transform& root() { return canvas_->transform(); }
  Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
    RectTransform& rt = Element(name, parent);
    rt.Place({0, 0}, at, size);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.AddListener(*clicks_, "Hit");
    return b;
  }
  void Tap(glm::vec2 down, glm::vec2 up) {
    engine_.input().PressPrimary(down);
    engine_.Step(0.02f);
    engine_.input().MovePrimary((down + up) * 0.5f);
    engine_.Step(0.02f);
    engine_.input().ReleasePrimary(up);
    engine_.Step(0.02f);
  }

  Engine engine_;
  Canvas* canvas_ = nullptr;
  Clicks* clicks_ = nullptr;
};

TEST_F(UI, CanvasScaleAndPlacement) {
  struct Case {
    int width, height;
    float scale;
  } cases[] = {{720, 1280, 1.0f}, {360, 640, 0.5f}, {1440, 1280, 1.0f}, {1080, 3840, 1.5f}};
  RectTransform& fixed = Element("fixed", root());
  fixed.Place({1, 1}, {-10, -20}, {100, 50});  // top right corner, 10 and 20 in
  RectTransform& stretched = Element("stretched", root());
  stretched.Stretch(10, 20, 30, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine_.SetScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), c.scale);
    const float s = c.scale, w = float(c.width), h = float(c.height);
    ExpectRect(fixed.screenRect(), w - (10 + 100) * s, h - (20 + 50) * s, 100 * s, 50 * s);
    ExpectRect(stretched.screenRect(), 10 * s, 20 * s, w - 40 * s, h - 60 * s);
  }
}

TEST_F(UI, LocalScaleShrinksAboutThePivotWithItsContent) {
  RectTransform& panel = Element("panel", root());
  panel.Place({0.5f, 0.5f}, {0, 0}, {400, 200});  // centred: x 160..560, y 540..740
  RectTransform& child = Element("child", panel.transform());
  child.Place({0, 0}, {20, 10}, {100, 50});  // the panel's bottom left, 20 and 10 in
  ExpectRect(child.screenRect(), 180, 550, 100, 50);

  panel.transform().localScale = {0.5f, 0.5f, 1};
  ExpectRect(panel.screenRect(), 260, 590, 200, 100);
  ExpectRect(child.screenRect(), 270, 595, 50, 25);

  // Pivot at its top edge (same place on screen): scaled from 0 it grows from that edge down.
  panel.pivot = {0.5f, 1.0f};
  panel.anchoredPosition = {0, 100};
  panel.transform().localScale = {1, 1, 1};
  ExpectRect(panel.screenRect(), 160, 540, 400, 200);
  panel.transform().localScale = {0, 0, 1};
  ExpectRect(panel.screenRect(), 360, 740, 0, 0);
  panel.transform().localScale = {0.5f, 0.5f, 1};
  ExpectRect(panel.screenRect(), 260, 640, 200, 100);
}

TEST_F(UI, HorizontalLayoutSharesTheRowInsideItsMargins) {
  RectTransform& row = Element("row", root());
  row.Place({0, 0}, {0, 100}, {720, 100});
  HorizontalLayoutGroup& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.paddingLeft = group.paddingRight = 120;
  group.spacing = 10;
  RectTransform* letters[5];
  for (int i = 0; i < 5; ++i) {
    letters[i] = &Element("letter" + std::to_string(i), row.transform());
    letters[i]->anchorMin = {0, 0};
    letters[i]->anchorMax = {0, 1};  // full height of the row
    letters[i]->sizeDelta = {60, 0};
  }
  // 480 inside the margins, 4 gaps of 10: 5 slots of 88.
  for (int i = 0; i < 5; ++i) ExpectRect(letters[i]->screenRect(), 120 + i * 98.0f, 100, 88, 100);

  // Margins changed at run time (a shorter word) and a hidden letter: the rest share the row.
  group.paddingLeft = group.paddingRight = 60;
  letters[4]->gameObject().SetActive(false);
  // 600 inside, 3 gaps: 4 slots of 142.5.
  for (int i = 0; i < 4; ++i)
    ExpectRect(letters[i]->screenRect(), 60 + i * (142.5f + 10.0f), 100, 142.5f, 100);

  // Kept widths are laid out from the left margin.
  group.childForceExpandWidth = false;
  for (int i = 0; i < 4; ++i) ExpectRect(letters[i]->screenRect(), 60 + i * 70.0f, 100, 60, 100);
}

TEST_F(UI, AButtonClicksOnPressAndReleaseOnIt) {
  Button& button = MakeButton("button", root(), {100, 100}, {200, 100});  // x 100..300, y 100..200
  struct Case {
    const char* what;
    glm::vec2 down, up;
    int clicks;
  } cases[] = {
      {"press and release on it", {150, 150}, {250, 180}, 1},
      {"released elsewhere", {150, 150}, {500, 500}, 0},
      {"pressed elsewhere, released on it", {500, 500}, {150, 150}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = clicks_->hits;
    Tap(c.down, c.up);
    EXPECT_EQ(clicks_->hits - before, c.clicks);
    EXPECT_FALSE(button.pressed());
  }
  EXPECT_EQ(button.clickCount(), 1);

  // Held down over it it is drawn pressed; dragged off it is not.
  engine_.input().PressPrimary({150, 150});
  engine_.Step(0.02f);
  EXPECT_TRUE(button.pressed());
  EXPECT_TRUE(engine_.impl().ui.pointerOverUI());
  engine_.input().MovePrimary({600, 600});
  engine_.Step(0.02f);
  EXPECT_FALSE(button.pressed());
  engine_.input().ReleasePrimary({600, 600});
  engine_.Step(0.02f);

  // A tap within one frame clicks too.
  engine_.input().PressPrimary({150, 150});
  engine_.input().ReleasePrimary({150, 150});
  engine_.Step(0.02f);
  EXPECT_EQ(clicks_->hits, 2);
}

TEST_F(UI, ThePressGoesToTheTopmostElement) {
  Button& under = MakeButton("under", root(), {100, 100}, {200, 100});
  Clicks& other = engine_.CreateObject("other").AddComponent<Clicks>();
  Button& over = MakeButton("over", root(), {150, 100}, {200, 100});  // later sibling: on top
  over.onClick.clear();
  over.AddListener(other, "Hit");

  Tap({200, 150}, {200, 150});  // where both are
  EXPECT_EQ(over.clickCount(), 1);
  EXPECT_EQ(under.clickCount(), 0);
  Tap({120, 150}, {120, 150});  // only the lower one
  EXPECT_EQ(under.clickCount(), 1);

  // A label inside a button is the button's; a panel's image over it takes the press.
  RectTransform& label = Element("label", under.transform());
  label.Stretch();
  label.gameObject().AddComponent<Image>();
  Tap({120, 150}, {120, 150});
  EXPECT_EQ(under.clickCount(), 2);

  GameObject& popup = engine_.CreateObject("popup");
  Canvas& top = popup.AddComponent<Canvas>();
  top.sortingOrder = 5;
  RectTransform& panel = Element("panel", popup.transform());
  panel.Stretch();
  panel.gameObject().AddComponent<Image>();
  Tap({120, 150}, {120, 150});
  EXPECT_EQ(under.clickCount(), 2);
  EXPECT_FALSE(engine_.impl().ui.pointerOverUI());

  // Closed again, or an image that lets presses through: the button gets them.
  panel.gameObject().GetComponent<Image>()->raycastTarget = false;
  Tap({120, 150}, {120, 150});
  EXPECT_EQ(under.clickCount(), 3);
  popup.SetActive(false);
  under.interactable = false;
  Tap({120, 150}, {120, 150});
  EXPECT_EQ(under.clickCount(), 3);
}

TEST_F(UI, ANestedCanvasTakesItsOwnTurn) {
  // Drawn after the outer canvas's content by its higher sorting order, so pressed first.
  RectTransform& layer = Element("layer", root());
  layer.Stretch();
  layer.gameObject().AddComponent<Canvas>().sortingOrder = 1;
  Button& inner = MakeButton("inner", layer.transform(), {100, 100}, {200, 100});
  Button& outer = MakeButton("outer", root(), {100, 100}, {200, 100});  // later, same place
  Tap({150, 150}, {150, 150});
  EXPECT_EQ(inner.clickCount(), 1);
  EXPECT_EQ(outer.clickCount(), 0);
  ASSERT_EQ(engine_.impl().ui.canvases().size(), 2u);
  EXPECT_EQ(engine_.impl().ui.canvases().back(), layer.gameObject().GetComponent<Canvas>());
}

TEST_F(UI, ClickWithAGoneTargetIsLoggedNotFatal) {
  Button& button = MakeButton("button", root(), {0, 0}, {100, 100});
  GameObject& temp = engine_.CreateObject("temp");
  button.AddListener(temp.AddComponent<Clicks>(), "Hit");
  engine_.Destroy(temp);
  engine_.Step(0.02f);
  button.Click();
  EXPECT_EQ(clicks_->hits, 1);  // the live target still fires
}

TEST_F(UI, FillAmountIsClamped) {
  Image& image = engine_.CreateObject("bar").AddComponent<Image>();
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f},
               {-0.5f, 0.0f},
               {1.5f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

TEST_F(UI, ToggleFlipsShowsItsMarkAndNotifies) {
  RectTransform& rt = Element("toggle", root());
  rt.Place({0, 0}, {0, 0}, {100, 100});
  GameObject& mark = engine_.CreateObject("mark", &rt.transform());
  Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
  toggle.graphic = &mark;
  toggle.onValueChanged.push_back({clicks_, "Flip"});
  engine_.Step(0.02f);
  EXPECT_FALSE(mark.activeSelf());  // off at start: the mark is hidden

  Tap({50, 50}, {50, 50});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_EQ(clicks_->flips, 1);

  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark.activeSelf());
  toggle.SetIsOn(false);  // no change: nothing fired
  EXPECT_EQ(clicks_->flips, 1);
}

TEST_F(UI, ASliderFollowsThePointerFromPressToReleaseAndKeepsItsLookInStep) {
  RectTransform& rt = Element("slider", root());
  rt.Place({0, 0}, {100, 100}, {400, 60});  // x from 100 to 500
  Image& fill = engine_.CreateObject("fill", &rt.transform()).AddComponent<Image>();
  fill.raycastTarget = false;
  RectTransform& handle = Element("handle", rt.transform());
  handle.Place({0, 0.5f}, {0, 0}, {80, 80});
  handle.gameObject().AddComponent<Image>();
  Slider& slider = rt.gameObject().AddComponent<Slider>();
  slider.fillImage = &fill;
  slider.handle = &handle;
  slider.SetValueWithoutNotify(0.5f);
  slider.onValueChanged.push_back({clicks_, "Flip"});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.5f);

  // Pressed at a quarter, dragged past the right end, released beyond it.
  engine_.input().PressPrimary({200, 130});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_TRUE(slider.dragging());
  engine_.input().MovePrimary({800, 700});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "the drag goes on off the slider";
  engine_.input().ReleasePrimary({0, 700});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FALSE(slider.dragging());
  EXPECT_EQ(clicks_->flips, 3);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.0f);

  // A later move without a press leaves it alone; a press on the handle is the slider's.
  engine_.input().MovePrimary({450, 130});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  engine_.input().PressPrimary({110, 165});  // the handle's top, above the slider's own rect
  engine_.input().ReleasePrimary({110, 165});
  engine_.Step(0.02f);
  EXPECT_NEAR(slider.value(), 0.025f, 1e-5f);
  EXPECT_EQ(clicks_->flips, 4);

  // Values from elsewhere are clamped; NaN reads as the minimum.
  const struct {
    float in, out;
  } cases[] = {
      {0.7f, 0.7f}, {-3.0f, 0.0f}, {9.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    slider.SetValueWithoutNotify(c.in);
    EXPECT_FLOAT_EQ(slider.value(), c.out) << c.in;
  }
  slider.interactable = false;
  engine_.input().PressPrimary({400, 130});
  engine_.input().ReleasePrimary({400, 130});
  engine_.Step(0.02f);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "a slider that is not interactable stays put";
}

}  // namespace
}  // namespace ld::engine
