/*
 * Works out where interface elements sit on screen and how buttons, toggles and sliders react.
 * PlaceOf and ParentPlace call each other up the parent chain to the root canvas, and each level
 * then derives its own rect and unit from its parent's. Nothing is cached, so a query sees the
 * current anchors, scales and screen size. Controls store their new state first and then call
 * their targets through Fire; the WithoutNotify setters leave that call out. Sliders use the same
 * layout to turn a pointer x into a value.
 */
#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "UI";

// A laid out element: its rect in screen pixels and what one reference pixel measures on screen
// inside it (the canvas scale times the local scales of the element and its parents).
struct Placed {
  UIRect rect;
  glm::vec2 unit{1.0f};
};

// A root canvas covers the screen; one reference pixel is its scale factor.
Placed CanvasPlace(const GameObject& object) {
  const glm::ivec2 size = object.engine().screenSize();
  const Canvas* canvas = object.GetComponent<Canvas>();
  return {{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)},
          glm::vec2(canvas ? canvas->scaleFactor() : 1.0f)};
}

// A canvas below another one, at any depth, is not a root: it is laid out like an ordinary element
// and its own scale factor is not applied.
bool IsRootCanvas(const GameObject& object) {
  if (!object.GetComponent<Canvas>()) return false;
  for (const Transform* p = object.transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// Lays one axis of an element out against its parent's rect: returns the pivot's position and the
// element's length before its own scale.
void LayAxis(float parentStart, float parentLength, float anchorMin, float anchorMax, float pivot,
             float offset, float sizeDelta, float unit, float& pivotPos, float& length) {
  // Example: a parent from 0 to 200, anchors 0.25 and 0.75, pivot 0.5, offset 10, sizeDelta 20 and
  // unit 2 give a0 = 50, a1 = 150, a length of 100 + 40 = 140 and a pivot at 50 + 50 + 20 = 120.
  const float a0 = parentStart + anchorMin * parentLength;
  const float a1 = parentStart + anchorMax * parentLength;
  length = (a1 - a0) + sizeDelta * unit;
  pivotPos = a0 + pivot * (a1 - a0) + offset * unit;
}

// Declared ahead because ParentPlace and PlaceOf call each other.
Placed PlaceOf(const GameObject& object);

// The rect the element's parent gives it: the nearest ancestor that is an interface element.
Placed ParentPlace(const GameObject& object) {
  for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
    const GameObject& parent = p->gameObject();
    if (parent.GetComponent<RectTransform>() || parent.GetComponent<Canvas>())
      return PlaceOf(parent);
  }
  return CanvasPlace(object);  // outside any canvas: the screen, unscaled
}

// A horizontal layout group on the direct parent hands out the x slot: true when it does.
bool GroupSlot(const GameObject& object, const Placed& parent, float& slotX, float& slotWidth,
               UIRect& inner) {
  const Transform* pt = object.transform().parent();
  // An inactive element takes no slot; its own anchors place it.
  if (!pt || !object.activeSelf()) return false;
  const auto* group = pt->gameObject().GetComponent<HorizontalLayoutGroup>();
  if (!group || !group->enabled()) return false;
  const glm::vec2 u = parent.unit;
  inner.x = parent.rect.x + group->paddingLeft * u.x;
  inner.width =
      std::max(0.0f, parent.rect.width - (group->paddingLeft + group->paddingRight) * u.x);
  inner.y = parent.rect.y + group->paddingBottom * u.y;
  inner.height =
      std::max(0.0f, parent.rect.height - (group->paddingBottom + group->paddingTop) * u.y);
  const float gap = group->spacing * u.x;
  int count = 0;
  int index = -1;
  float before = 0.0f;  // widths of the laid out siblings before this one (kept widths)
  for (const Transform* child : pt->children()) {
    const GameObject& sibling = child->gameObject();
    const auto* rt = sibling.GetComponent<RectTransform>();
    if (!sibling.activeSelf() || !rt) continue;
    // The index is set before the sum below, so the element's own width stays out of it.
    if (&sibling == &object) index = count;
    if (index < 0) before += std::max(0.0f, rt->sizeDelta.x * u.x);
    ++count;
  }
  if (index < 0) return false;
  // Not null here: an index was found, and the loop counts only children that have a
  // RectTransform.
  const auto* rt = object.GetComponent<RectTransform>();
  // The count includes this element, so it is at least 1. An inner width of 320 with a gap of 10
  // and three children gives slots 100 wide, starting at 0, 110 and 220 from the inner edge.
  if (group->childForceExpandWidth) {
    slotWidth = std::max(
        0.0f, (inner.width - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
    slotX = inner.x + static_cast<float>(index) * (slotWidth + gap);
  } else {
    // Kept widths come from sizeDelta alone; the anchors' span and the local scale do not count.
    slotWidth = std::max(0.0f, rt->sizeDelta.x * u.x);
    slotX = inner.x + before + static_cast<float>(index) * gap;
  }
  return true;
}

Placed PlaceOf(const GameObject& object) {
  // Checked first because it ends the recursion; a RectTransform on a root canvas has no effect on
  // its rect.
  if (IsRootCanvas(object)) return CanvasPlace(object);
  const Placed parent = ParentPlace(object);
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;  // a plain object in between passes its parent's rect on
  const glm::vec2 scale(object.transform().localScale.x, object.transform().localScale.y);

  float px, w, py, h;
  float slotX, slotWidth;
  UIRect inner;
  // The group decides x only, so anchors and offset are ignored on that axis, while y still
  // follows them inside the padded rect.
  if (GroupSlot(object, parent, slotX, slotWidth, inner)) {
    w = slotWidth;
    px = slotX + rt->pivot.x * slotWidth;
    LayAxis(inner.y, inner.height, rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y,
            rt->anchoredPosition.y, rt->sizeDelta.y, parent.unit.y, py, h);
  } else {
    const UIRect& p = parent.rect;
    LayAxis(p.x, p.width, rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x, rt->anchoredPosition.x,
            rt->sizeDelta.x, parent.unit.x, px, w);
    LayAxis(p.y, p.height, rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y, rt->anchoredPosition.y,
            rt->sizeDelta.y, parent.unit.y, py, h);
  }
  // Own scale about the pivot; it carries on to everything inside.
  w *= scale.x;
  h *= scale.y;
  Placed out;
  // The corner is taken from the scaled size, so the pivot stays put: a pivot of 0.5 at 120 with a
  // width of 140 scaled by 0.5 spans 85 to 155.
  out.rect = {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
  out.unit = parent.unit * scale;
  return out;
}

}  // namespace

// --- Canvas --------------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
  const glm::ivec2 screen = gameObject().engine().screenSize();
  // The negated comparisons turn away NaN as well as zero and negative sizes.
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || screen.x <= 0 ||
      screen.y <= 0)
    return 1.0f;
  // The smaller ratio lets the whole reference area fit: 720 x 1280 on a 1080 x 2400 screen gives
  // 1.5 and 1.875, so 1.5 is used.
  return std::min(static_cast<float>(screen.x) / referenceResolution.x,
                  static_cast<float>(screen.y) / referenceResolution.y);
}

// Enabling appends to the list, and equal sorting orders keep list order, so a canvas enabled
// again is drawn over its equals.
void Canvas::OnEnable() {
  gameObject().engine().impl().ui.AddCanvas(*this);
}
void Canvas::OnDisable() {
  gameObject().engine().impl().ui.RemoveCanvas(*this);
}

// --- RectTransform -------------------------------------------------------------------------------

void RectTransform::Place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  // With both anchors at one point the span is zero, so sizeDelta is the full size.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = offset;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Margins of 10 left and 30 right in a parent 200 wide, at unit 1, give a width of 160 and an
  // offset of -10, so the rect runs from 10 to 170.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

UIRect RectTransform::screenRect() const {
  return PlaceOf(gameObject()).rect;
}

Canvas* RectTransform::canvas() const {
  // Starts at the object itself, so inside a nested canvas this returns that one, not the root.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

// --- Image ---------------------------------------------------------------------------------------

void Image::SetFillAmount(float amount) {
  // NaN needs its own case, as std::clamp would pass it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// --- Button, Toggle ------------------------------------------------------------------------------

namespace {
// Targets fire in order; one may add targets or destroy objects, so each is read afresh.
void Fire(const std::vector<UITarget>& targets, const GameObject& source) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // A copy, because a target that adds to the list may reallocate it during the call. Targets
    // added this way still fire in this pass.
    const UITarget target = targets[i];
    if (Component* c = target.target.get()) {
      c->CallByName(target.method);
    } else {
      LogWarning(kModule,
                 "a target of '" + source.name + "' is gone; '" + target.method + "' not called");
    }
  }
}
}  // namespace

// The count goes up first, so targets already see this click in it. Interactable is not checked
// here; UISystem does that before calling.
void Button::Click() {
  ++clicks_;
  Fire(onClick, gameObject());
}

void Toggle::SetIsOn(bool on) {
  // Also ends the recursion when a target sets the same value again.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  Fire(onValueChanged, gameObject());
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
}

// Brings the graphic in line with the starting state, without firing targets.
void Toggle::Awake() {
  if (graphic) graphic->SetActive(isOn_);
}

// --- Slider --------------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // An empty or reversed range reads as 0 instead of dividing by it.
  return span > 0.0f ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing a slider further when it is already at its maximum fires
  // nothing.
  if (value_ != before) Fire(onValueChanged, gameObject());
}

void Slider::SetValueWithoutNotify(float v) {
  // std::clamp needs low <= high; with a reversed range the value is pinned to minValue.
  const float high = std::max(minValue, maxValue);
  value_ = std::isnan(v) ? minValue : std::clamp(v, minValue, high);
  UpdateLook();
}

void Slider::SetValueFromScreenX(float x) {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const UIRect rect = rt->screenRect();
  // A rect from 100 to 300 and x = 150 give t = 0.25, which is 2 in a range of 0 to 8. The clamp
  // matters because a drag goes on after the pointer leaves the slider.
  const float t = rect.width > 0.0f ? std::clamp((x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
  SetValue(minValue + t * (maxValue - minValue));
}

// Pulls the starting value into the range: 0 becomes 1 when minValue is 1.
void Slider::Awake() {
  SetValueWithoutNotify(value_);
}

void Slider::UpdateLook() {
  const float t = normalizedValue();
  if (fillImage) fillImage->SetFillAmount(t);
  if (handle) {
    // Moving both anchors together keeps the handle's width; its y anchors are left alone.
    handle->anchorMin.x = handle->anchorMax.x = t;
  }
}

void TextScale::Set(float scale) {
  Engine* e = RunningEngine("TextScale", "Set");
  if (!e) return;
  // Infinities go back to 1 like NaN, not to the nearer limit.
  e->impl().ui.SetTextScale(std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f);
}

float TextScale::value() {
  Engine* e = Engine::current();
  return e ? e->impl().ui.textScale() : 1.0f;
}

}  // namespace ld::engine
