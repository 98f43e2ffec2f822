#pragma once
// Interface elements, laid out at a reference resolution and scaled to the screen.
//
// A Canvas marks the root of an interface. Every element object carries a RectTransform: anchors
// (fractions of the parent's rect), a pivot, an offset and a size in reference pixels, and the
// object's local scale applied about the pivot (so a panel tweened from scale 0 to 1 grows in).
// The canvas's scale factor is min(screen width / reference width, screen height / reference
// height); its rect is the whole screen in reference pixels. Rects are computed in screen pixels, y
// up.
//
// Buttons and toggles are pressed through the primary pointer: a press that begins and ends on the
// same interactable element (the topmost under the pointer, later siblings and higher canvases on
// top) clicks it, firing its targets as calls by name. Images with raycastTarget take part too: a
// press on an image inside a button is the button's, and a panel's image over a button keeps the
// press from it. A canvas nested in another has its own turn, by sorting order.
//
// Keys and gamepads move a focus over the same buttons and toggles (those a press at their centre
// would reach, so a panel over them hides them from the focus too): a direction goes to the nearest
// one that way, Tab through them in reading order, a submit presses the focused one. The focus is
// drawn only after such a key, and a pointer press hides it again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace ld::engine {

struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, y up, (x, y) the bottom left corner
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  int sortingOrder = 0;
  float scaleFactor() const;  // for the current screen

  void OnEnable() override;  // listed by the engine's interface system while enabled
  void OnDisable() override;
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pivot's offset from the anchors' reference point
  glm::vec2 sizeDelta{100.0f};       // size beyond the anchors' span

  // Convenience: fixed size at a point of the parent (anchor = pivot = the given fractions).
  void Place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
  // Stretch over the parent with inner margins (left, bottom, right, top) in reference pixels.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  UIRect screenRect() const;  // the laid out rect on screen, scale included
  Canvas* canvas() const;     // nearest canvas above (or on) this object
};

// A target of a button or toggle: a method called by name on a component.
struct UITarget {
  Ref<Component> target;
  std::string method;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  std::string text;        // UTF-8
  float fontSize = 40.0f;  // reference pixels
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool outline = true;  // dark outline for reading over the 3D scene
  // Off for a row of labels that must share one size: the larger-text setting leaves it at the
  // size it was built with, as its neighbours, rather than grow some of the row and not others.
  bool growsWithLargeText = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  glm::vec4 color{1.0f};
  std::shared_ptr<const Texture> sprite;  // empty: flat colour
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;
  float cornerRadius = 0.0f;  // reference pixels, rounded panel corners

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]

 private:
  float fillAmount_ = 1.0f;
};

class Button : public Component {
 public:
  bool interactable = true;
  // Reached by the keyboard and gamepad focus; in-run controls that keys already play (the pause
  // button under the arrow keys' swipes) leave it.
  bool focusable = true;
  // The screen's main button (START on the main menu): Enter, Space or the pad's A press it even
  // before a focus is shown, and the focus, once shown, starts on it.
  bool isDefault = false;
  std::vector<UITarget> onClick;
  void AddListener(Component& target, std::string_view method) {
    onClick.push_back({Ref<Component>(&target), std::string(method)});
  }
  // Fires the targets now, as a click does.
  void Click();
  int clickCount() const { return clicks_; }
  bool pressed() const { return pressed_; }  // held down under the pointer (drawn darker)

 private:
  friend class Engine;
  friend class UISystem;
  int clicks_ = 0;
  bool pressed_ = false;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  bool focusable = true;  // as Button::focusable
  std::vector<UITarget> onValueChanged;
  GameObject* graphic = nullptr;  // shown while on (the check mark)

  bool isOn() const { return isOn_; }
  // Sets the value; when it changes, shows or hides the graphic and fires onValueChanged.
  void SetIsOn(bool on);
  // Sets the value, updates the graphic, fires nothing.
  void SetIsOnWithoutNotify(bool on);
  void Click() { SetIsOn(!isOn_); }
  void Awake() override;

 private:
  bool isOn_ = false;
};

// A horizontal slider. A press on it (its track or its handle) sets the value from the pointer's x
// across the slider's rect, and the value follows the pointer until the release. Its look is made
// of ordinary elements it keeps in step: a fill image whose fill amount is the value's fraction,
// and a handle whose anchors move along the slider's width.
class Slider : public Component {
 public:
  bool interactable = true;
  bool focusable = true;  // as Button::focusable; left and right move a focused slider by a tenth
  float minValue = 0.0f;
  float maxValue = 1.0f;
  std::vector<UITarget> onValueChanged;  // called by name on every change
  Image* fillImage = nullptr;
  RectTransform* handle = nullptr;

  float value() const { return value_; }
  float normalizedValue() const;  // 0 at minValue, 1 at maxValue
  // Clamps to [minValue, maxValue] (NaN reads as minValue), updates the look, and fires
  // onValueChanged when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value under a screen x over the slider's rect (ends included).
  void SetValueFromScreenX(float x);
  bool dragging() const { return dragging_; }
  void Awake() override;

 private:
  friend class UISystem;
  void UpdateLook();
  float value_ = 0.0f;
  bool dragging_ = false;
};

// Lays its active children's rects out in a row, left to right, inside its inner margins.
class HorizontalLayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  bool childForceExpandWidth = true;  // share the width among children; else keep their widths
};

// Text drawn in the 3D scene, facing the camera, at its object's position.
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;  // world units per line
  glm::vec4 color{1.0f};
};

// The size of every interface text against its own font size, for all scenes (a larger-text
// setting); 1 draws texts as built. Kept between 0.5 and 2.
struct TextScale {
  static void Set(float scale);
  static float value();
};

}  // namespace ld::engine
