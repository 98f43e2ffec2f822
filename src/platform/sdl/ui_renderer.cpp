/*
 * Draws the interface as coloured, textured or rounded quads in pixel coordinates, with y pointing
 * up. Draw, DrawOverlay and DrawCornerText each open a pass with BeginPass, fill scratch_ with
 * triangles, hand them to Submit and close with EndPass. Submit has Use pick and, if need be,
 * build the program that fits the quad. Draw walks each canvas's tree parent first, so children
 * cover their parents. PrepareTexts makes the same walk without drawing, to have the texts
 * rendered before they are needed.
 */
#include "platform/sdl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine_impl.h"
#include "platform/sdl/draw_tally.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace ld::sdl {
namespace {

// The locations 0 and 2 are the ones the constructor sets up. Positions are already pixels, so
// vPixel can be compared with uRect directly in the rounded variants.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vPixel;
void main() {
  vUv = aUv;
  vPixel = aPosition;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One source, built as up to four programs: textured or not, rounded or not. A software renderer
// runs every line of a shader for every pixel, branches or not, so each quad is drawn with only
// what it needs: a text is a texture read and a tint, a button a rounded edge and no texture. On
// llvmpipe at 540x960 the main menu's interface took about 11 ms of its 15 ms frame with one
// program for all, and about 5 ms this way.
constexpr const char* kFragmentShaderBody = R"(
precision mediump float;
in vec2 vUv;
in vec2 vPixel;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec4 uRect;   // x, y, width, height in pixels
uniform float uRadius;
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 color = uColor * texture(uTexture, vUv);
#else
  vec4 color = uColor;
#endif
#if ROUNDED
  // Signed distance to the rounded rect, for a one-pixel soft edge.
  vec2 halfSize = uRect.zw * 0.5;
  vec2 p = abs(vPixel - (uRect.xy + halfSize)) - (halfSize - vec2(uRadius));
  float d = length(max(p, 0.0)) + min(max(p.x, p.y), 0.0) - uRadius;
  color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
  fragColor = color;
}
)";

// The version has to be the first line of a GLSL ES 3.00 shader, so the defines go between it and
// the shared body. A text without rounding gets TEXTURED 1 and ROUNDED 0.
std::string FragmentShader(bool textured, bool rounded) {
  return std::string("#version 300 es\n#define TEXTURED ") + (textured ? "1" : "0") +
         "\n#define ROUNDED " + (rounded ? "1" : "0") + "\n" + kFragmentShaderBody;
}

// Texture rows run top to bottom; the interface's y points up.
UiRenderer::Vertex V(float x, float y, float u, float v) {
  return {{x, y}, {u, v}};
}

// Two triangles, with (x0, y0) the bottom left corner. v0 belongs to the top edge and v1 to the
// bottom, so passing 0, 0, 1, 1 shows a whole texture upright.
void PushQuad(std::vector<UiRenderer::Vertex>& out, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1) {
  out.push_back(V(x0, y0, u0, v1));
  out.push_back(V(x1, y0, u1, v1));
  out.push_back(V(x1, y1, u1, v0));
  out.push_back(V(x0, y0, u0, v1));
  out.push_back(V(x1, y1, u1, v0));
  out.push_back(V(x0, y1, u0, v0));
}

TextAlign HorizontalOf(engine::TextAnchor anchor) {
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return TextAlign::Left;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

int VerticalOf(engine::TextAnchor anchor) {  // 1 top, 0 middle, -1 bottom
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::UpperRight:
      return 1;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerCenter:
    case engine::TextAnchor::LowerRight:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

// Needs a current GL context. The vertex array remembers the buffer along with the layout, and
// Submit refills that same buffer, so the attributes are described just once.
UiRenderer::UiRenderer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Returns false before touching any GL state, so a caller that gets false leaves without EndPass.
// Otherwise it sets up what Submit relies on: the vertex array, the buffer, texture unit 0 and the
// projection.
bool UiRenderer::BeginPass(int width, int height) {
  if (!vao_ || width <= 0 || height <= 0) return false;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  projection_ = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
  // Each program holds its own copy of the projection, so all are marked out of date and Use sends
  // the new one to those this pass needs.
  for (Program& p : programs_) p.projected = false;
  // Other code may have switched programs since the last pass, so nothing is assumed to be in use.
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, and glBufferData in Submit writes to
  // whatever is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  return true;
}

// Depth test and culling stay off and the viewport stays as set; a pass that needs them otherwise
// has to set them itself.
void UiRenderer::EndPass() {
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
}

void UiRenderer::Draw(engine::Engine& engine, int width, int height, TextureCache& textures,
                      TextCache* text) {
  if (!BeginPass(width, height)) return;
  const engine::UISystem& system = engine.impl().ui;
  // focus_ and textScale_ are read further down, by DrawTree, DrawImage and DrawText, so they are
  // set before the first canvas is walked.
  focus_ = system.focusVisible() ? system.focused() : nullptr;
  textScale_ = system.textScale();
  for (engine::Canvas* canvas : system.canvases()) {
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    // The canvas's own node counts as the root; otherwise VisitDrawn would take it for a nested
    // canvas and skip it.
    DrawTree(canvas->transform(), true, canvas->scaleFactor(), textures, text);
  }
  EndPass();
}

void UiRenderer::DrawOverlay(const std::string& caption, int width, int height, TextCache* text) {
  if (!BeginPass(width, height)) return;
  const engine::UIRect screen{0, 0, float(width), float(height)};
  scratch_.clear();
  PushQuad(scratch_, 0, 0, float(width), float(height), 0, 0, 1, 1);
  // The first quad darkens the whole screen and the caption goes over it. With a radius of 0 the
  // rect passed to Submit has no effect.
  Submit(scratch_, glm::vec4(0.02f, 0.02f, 0.05f, 0.75f), 0, screen, 0.0f);
  if (text && !caption.empty()) {
    // Sized for a 720 by 1280 screen by the tighter side: 1080 by 1920 gives 1.5 and a 96 pixel
    // caption, 1080 by 1280 gives 1 and 64.
    const float scale = std::min(width / 720.0f, height / 1280.0f);
    const TextTexture* t = text->Get(caption, static_cast<int>(std::lround(64 * scale)), true, true,
                                     0, TextAlign::Center);
    if (t) {
      const float x = std::round((width - t->width) * 0.5f),
                  y = std::round((height - t->height) * 0.5f);
      scratch_.clear();
      PushQuad(scratch_, x, y, x + t->width, y + t->height, 0, 0, 1, 1);
      Submit(scratch_, glm::vec4(1.0f), t->id, screen, 0.0f);
    }
  }
  EndPass();
}

void UiRenderer::DrawCornerText(const std::string& caption, int width, int height,
                                TextCache* text) {
  // BeginPass is tested last, so with nothing to write no pass is opened that would have to be
  // closed.
  if (!text || caption.empty() || !BeginPass(width, height)) return;
  // 22 pixels at a width of 720, in proportion otherwise: 33 at 1080, while 360 would give 11 and
  // is raised to 12.
  const int pixelSize = std::max(12, static_cast<int>(std::lround(22.0f * width / 720.0f)));
  if (const TextTexture* t = text->Get(caption, pixelSize, false, true, 0, TextAlign::Left)) {
    const float pad = std::round(pixelSize * 0.4f);
    // The box hangs from the top left corner, since y1 is the top of the screen, and leaves one
    // pad of space on each side of the text.
    const float x0 = 0.0f, y1 = float(height), x1 = t->width + 2 * pad,
                y0 = y1 - t->height - 2 * pad;
    const engine::UIRect box{x0, y0, x1 - x0, y1 - y0};
    scratch_.clear();
    PushQuad(scratch_, x0, y0, x1, y1, 0, 0, 1, 1);
    Submit(scratch_, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f), 0, box, 0.0f);
    scratch_.clear();
    PushQuad(scratch_, pad, y0 + pad, pad + t->width, y0 + pad + t->height, 0, 0, 1, 1);
    Submit(scratch_, glm::vec4(1.0f), t->id, box, 0.0f);
  }
  EndPass();
}

// Calls visit for a node before its children, which is the drawing order. An inactive or destroyed
// object ends its whole branch, while one without a rect, or with an empty one, is just passed
// over and its children are still visited. DrawTree and PrepareTexts share this walk, so the same
// objects are prepared as are drawn.
template <class Visit>
void UiRenderer::VisitDrawn(engine::Transform& node, bool isRoot, Visit&& visit) {
  engine::GameObject& object = node.gameObject();
  if (!object.activeSelf() || object.destroyed()) return;
  // A nested canvas is drawn in its own turn, in sorting order.
  if (!isRoot && object.GetComponent<engine::Canvas>()) return;
  if (const auto* rectTransform = object.GetComponent<engine::RectTransform>()) {
    const engine::UIRect rect = rectTransform->screenRect();
    // The visitors count on this: the radial fill divides by the rect's width and height.
    if (rect.width > 0.0f && rect.height > 0.0f) visit(object, rect);
  }
  for (engine::Transform* child : node.children()) VisitDrawn(*child, false, visit);
}

// For one object the focus ring comes first, then the image, then the text, so a label stands on
// its own background. Without a text cache the labels are left out.
void UiRenderer::DrawTree(engine::Transform& node, bool isRoot, float canvasScale,
                          TextureCache& textures, TextCache* text) {
  VisitDrawn(node, isRoot, [&](engine::GameObject& object, const engine::UIRect& rect) {
    // A focused element without an image of its own (a slider) gets its ring here.
    if (focus_ && &focus_->gameObject() == &object && !object.GetComponent<engine::Image>())
      DrawFocusRing(rect, 0.0f, canvasScale);
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled())
      DrawImage(*image, rect, canvasScale, textures);
    if (const auto* label = object.GetComponent<engine::Text>(); label && label->enabled() && text)
      DrawText(*label, rect, canvasScale, *text);
  });
}

// Makes no GL calls of its own and asks for the size DrawText tries first. If DrawText then has to
// step down to a smaller size, that one is rendered while drawing.
void UiRenderer::PrepareTexts(engine::Engine& engine, TextCache& text) {
  const engine::UISystem& system = engine.impl().ui;
  for (engine::Canvas* canvas : system.canvases()) {
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const float canvasScale = canvas->scaleFactor();
    VisitDrawn(canvas->transform(), true,
               [&](engine::GameObject& object, const engine::UIRect& rect) {
                 const auto* label = object.GetComponent<engine::Text>();
                 if (!label || !label->enabled()) return;
                 // The scale is read from the system, because textScale_ is not set until Draw
                 // runs.
                 const auto layout = TextLayout::Of(*label, rect, canvasScale, system.textScale());
                 if (!layout) return;
                 // When the strip turns out unusable, DrawText falls back to rendering the number
                 // whole, and that text has not been prepared.
                 if (layout->number)
                   text.PrepareDigits(layout->pixelSize, label->bold, label->outline);
                 else
                   text.Prepare(label->text, layout->pixelSize, label->bold, label->outline,
                                layout->WrapAt(layout->pixelSize), layout->align);
               });
  }
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::UIRect& rect,
                           float canvasScale, TextureCache& textures) {
  glm::vec4 color = image.color;
  // A pressed button is darkened to three quarters of its colour and keeps its alpha.
  if (const auto* button = image.GetComponent<engine::Button>();
      button && button->enabled() && button->pressed())
    color = glm::vec4(glm::vec3(color) * 0.75f, color.a);
  // Comes before the test for transparency, so a focused element with an invisible image still
  // shows its ring. It also has to come before scratch_ is filled below, as DrawFocusRing uses
  // scratch_ itself.
  if (focus_ && &focus_->gameObject() == &image.gameObject())
    DrawFocusRing(rect, image.cornerRadius * canvasScale, canvasScale);
  if (color.a <= 0.0f) return;
  const float fill = image.fillAmount();
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  scratch_.clear();
  switch (image.fillMethod) {
    case engine::FillMethod::None:
      PushQuad(scratch_, x0, y0, x1, y1, 0, 0, 1, 1);
      break;
    case engine::FillMethod::Horizontal:
      // The texture is cut off, not squeezed: a quarter fill of a rect 200 wide draws 50 pixels
      // with u from 0 to 0.25.
      if (fill > 0.0f) PushQuad(scratch_, x0, y0, x0 + rect.width * fill, y1, 0, 0, fill, 1);
      break;
    case engine::FillMethod::Vertical:
      // From the bottom up; v runs from the top row, so the bottom is v = 1.
      if (fill > 0.0f) PushQuad(scratch_, x0, y0, x1, y0 + rect.height * fill, 0, 1 - fill, 1, 1);
      break;
    case engine::FillMethod::Radial360: {
      // Clockwise from the top, like a countdown dial.
      constexpr int kSteps = 48;
      // A full dial has 48 wedges, a half one 24, and the thinnest sliver still gets one.
      const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * fill)));
      const glm::vec2 c{x0 + rect.width * 0.5f, y0 + rect.height * 0.5f};
      const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
      const auto at = [&](float t) {
        const float a = 2.0f * std::numbers::pi_v<float> * t;
        // Project the direction onto the rect's edge so the dial fills the whole rect.
        glm::vec2 d{std::sin(a), std::cos(a)};
        // The larger of the two parts is never below about 0.7, so this cannot divide by zero. At
        // t = 0 the point is the middle of the top edge, at 0.125 the top right corner, at 0.25
        // the middle of the right edge.
        const float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec2 p = c + d * k * half;
        return V(p.x, p.y, (p.x - x0) / rect.width, 1.0f - (p.y - y0) / rect.height);
      };
      if (fill <= 0.0f) break;
      const Vertex centre = V(c.x, c.y, 0.5f, 0.5f);
      // Each wedge is a triangle of its own, as Submit draws GL_TRIANGLES. They run clockwise,
      // which shows because BeginPass turns culling off.
      for (int i = 0; i < steps; ++i) {
        scratch_.push_back(centre);
        scratch_.push_back(at(fill * float(i) / float(steps)));
        scratch_.push_back(at(fill * float(i + 1) / float(steps)));
      }
      break;
    }
  }
  // A fill of 0 pushes nothing, and there is nothing to submit.
  if (scratch_.empty()) return;
  const GLuint texture = textures.Get(image.sprite);
  // A radius over half the shorter side would break the rounded shape: 30 on a rect of 100 by 40
  // becomes 20, which gives half-round ends.
  const float radius =
      std::min(image.cornerRadius * canvasScale, std::min(rect.width, rect.height) * 0.5f);
  // The full rect is passed even for a partial fill, so the rounding belongs to the whole image
  // and the fill ends in a straight cut.
  Submit(scratch_, color, texture, rect, radius);
}

void UiRenderer::DrawFocusRing(const engine::UIRect& rect, float cornerRadius, float canvasScale) {
  // A bright rim around the focused button, drawn under it: a dark band then a light one, so it
  // reads over a pale panel and over the sky alike.
  const float radius = std::min(cornerRadius, std::min(rect.width, rect.height) * 0.5f);
  const float bands[2] = {9.0f, 5.0f};
  const glm::vec4 colors[2] = {glm::vec4(0.05f, 0.05f, 0.1f, 0.9f),
                               glm::vec4(1.0f, 0.85f, 0.2f, 1.0f)};
  // Both bands are filled quads, not frames; they look like a rim because the light one covers the
  // dark one and the element is drawn over both. At scale 1 a rect of 100 by 40 gets a dark quad
  // of 118 by 58 and a light one of 110 by 50.
  for (int i = 0; i < 2; ++i) {
    const float grow = std::max(2.0f, bands[i] * canvasScale);
    const engine::UIRect ring{rect.x - grow, rect.y - grow, rect.width + 2 * grow,
                              rect.height + 2 * grow};
    scratch_.clear();
    PushQuad(scratch_, ring.x, ring.y, ring.x + ring.width, ring.y + ring.height, 0, 0, 1, 1);
    // Adding grow to the radius keeps the ring's corners parallel to the element's, and makes it
    // rounded even around a square one.
    Submit(scratch_, colors[i], 0, ring, radius + grow);
  }
}

// Works out what DrawText and PrepareTexts must agree on, or a prepared text would not be found
// under its key. Gives nothing for an empty, fully transparent or vanishingly small label.
std::optional<UiRenderer::TextLayout> UiRenderer::TextLayout::Of(const engine::Text& label,
                                                                 const engine::UIRect& rect,
                                                                 float canvasScale,
                                                                 float textScale) {
  if (label.text.empty() || label.color.a <= 0.0f) return std::nullopt;
  // The object's scale (a panel growing in) scales the drawn quad, not the rendered size, so a
  // tween does not render a new texture each frame.
  TextLayout layout;
  layout.objectScale = std::max(label.transform().lossyScale().y, 0.0f);
  // Also keeps the divisions below away from zero; a negative scale has become 0 and ends here
  // too.
  if (layout.objectScale <= 0.001f) return std::nullopt;
  // A font size of 30 at canvas scale 1.5 gives 45 pixels, and 54 for a label that grows with a
  // text scale of 1.2.
  layout.pixelSize = static_cast<int>(
      std::lround(label.fontSize * canvasScale * (label.growsWithLargeText ? textScale : 1.0f)));
  // The rect is already scaled on screen, so dividing gives the box in the pixels the text is
  // rendered at: 200 wide at object scale 0.5 is a box of 400.
  layout.baseWidth = rect.width / layout.objectScale;
  layout.baseHeight = rect.height / layout.objectScale;
  layout.align = HorizontalOf(label.alignment);
  // A number is drawn from its size's digit strip, so a score that changes every frame renders
  // nothing new; other texts (and a number the strip cannot lay out) are rendered whole.
  layout.number = DigitStrip::Holds(label.text);
  return layout;
}

void UiRenderer::DrawText(const engine::Text& label, const engine::UIRect& rect, float canvasScale,
                          TextCache& text) {
  const auto layout = TextLayout::Of(label, rect, canvasScale, textScale_);
  if (!layout) return;
  const float objectScale = layout->objectScale;
  int pixelSize = layout->pixelSize;
  const float baseWidth = layout->baseWidth, baseHeight = layout->baseHeight;
  const auto wrapAt = [&](int size) { return layout->WrapAt(size); };
  const TextAlign align = layout->align;
  const bool number = layout->number;
  struct Drawn {
    const TextTexture* texture = nullptr;
    const DigitStrip* digits = nullptr;
    int width = 0, height = 0;
    int inset = 0;  // the digits' left edge in the width
    explicit operator bool() const { return texture || digits; }
  };
  // Tries the digit strip first for a number and falls back to a whole texture when there is no
  // strip, or when the number is wider than the wrap and has to be broken.
  const auto get = [&](int size) {
    Drawn d;
    if (number) d.digits = text.Digits(size, label.bold, label.outline);
    if (d.digits) {
      // Inside this block number is the width in pixels and hides the flag of the same name
      // outside.
      const int number = d.digits->Width(label.text);
      d.width = number;
      d.height = d.digits->height;
      const int wrap = wrapAt(size);
      if (wrap == 0) return d;
      if (number <= wrap) {
        // A wrapped text's texture is as wide as its wrap (and outline), the line placed in it
        // by its alignment.
        d.width = wrap + d.digits->edge;
        // With a wrap of 200, an edge of 4 and a number 60 wide, the width is 204 and the inset 0,
        // 144 or 72 for left, right and centre.
        d.inset = align == TextAlign::Left    ? 0
                  : align == TextAlign::Right ? d.width - number
                                              : (d.width - number) / 2;
        return d;
      }
      d.digits = nullptr;
    }
    d.texture = text.Get(label.text, size, label.bold, label.outline, wrapAt(size), align);
    if (d.texture) {
      d.width = d.texture->width;
      d.height = d.texture->height;
    }
    return d;
  };
  Drawn drawn = get(pixelSize);
  // Larger text grows a label only as far as its box holds it: one that would run past its box's
  // width, or wrap onto more lines than its box is tall, is drawn a step smaller, down to the size
  // it was built with. Texts as built are drawn as they are.
  const int builtSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
  const auto overflows = [&](const Drawn& t) {
    // Fewer than 1.8 sizes of height counts as one line, below 72 pixels at size 40. One line may
    // be taller than its box; several lines may not. pixelSize is captured by reference, so it
    // matches the size being tried.
    const bool oneLine = t.height < pixelSize * 1.8f;
    return t.width > baseWidth * 1.02f || (!oneLine && t.height > baseHeight);
  };
  while (drawn && pixelSize > builtSize && overflows(drawn)) {
    // Steps of a sixteenth, at least one pixel: 64, 60, 57, 54 and so on, stopping at builtSize.
    // The search runs anew in each frame, and the sizes it passes through are then found in the
    // cache.
    pixelSize = std::max(builtSize, pixelSize - std::max(1, pixelSize / 16));
    drawn = get(pixelSize);
  }
  if (!drawn) return;
  // From here on sizes are screen pixels: the object's scale, left out of the rendering, is
  // applied to the quad.
  const float w = drawn.width * objectScale, h = drawn.height * objectScale;
  float x = rect.x + (rect.width - w) * 0.5f;
  if (align == TextAlign::Left) x = rect.x;
  if (align == TextAlign::Right) x = rect.x + rect.width - w;
  float y = rect.y + (rect.height - h) * 0.5f;
  const int vertical = VerticalOf(label.alignment);
  if (vertical > 0) y = rect.y + rect.height - h;
  if (vertical < 0) y = rect.y;
  // While the object is scaled, rounding is left out, as it would make the text of a growing panel
  // move in jumps.
  if (objectScale == 1.0f) {  // whole pixels keep glyphs crisp
    x = std::round(x);
    y = std::round(y);
  }
  scratch_.clear();
  if (const DigitStrip* digits = drawn.digits) {
    const float sheet = static_cast<float>(digits->textureWidth);
    // All digits go into one list and are drawn by a single Submit. A cell at 40, 18 wide, in a
    // sheet of 200 takes u from 0.2 to 0.29; v spans the full height, as the cells are equally
    // tall.
    digits->Layout(label.text, [&](int d, int at) {
      const float x0 = x + (drawn.inset + at) * objectScale;
      const float u0 = digits->cellX[d] / sheet;
      const float u1 = (digits->cellX[d] + digits->cellWidth[d]) / sheet;
      PushQuad(scratch_, x0, y, x0 + digits->cellWidth[d] * objectScale, y + h, u0, 0, u1, 1);
    });
    Submit(scratch_, label.color, digits->texture, rect, 0.0f);
    return;
  }
  PushQuad(scratch_, x, y, x + w, y + h, 0, 0, 1, 1);
  Submit(scratch_, label.color, drawn.texture->id, rect, 0.0f);
}

// To be called between BeginPass and EndPass, with vertices in threes. A texture of 0 means flat
// colour and a radius of 0 means square corners, and the program follows from the two.
void UiRenderer::Submit(const std::vector<Vertex>& vertices, const glm::vec4& color, GLuint texture,
                        const engine::UIRect& rect, float cornerRadius) {
  Program* program = Use(texture != 0, cornerRadius > 0.0f);
  // A program that failed to build leaves its quads undrawn, and the rest of the interface goes
  // on.
  if (!program) return;
  glUniform4fv(program->color, 1, glm::value_ptr(color));
  // Bound on each call, since a text uploaded during the pass changes the binding.
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  if (program->rect >= 0) {
    glUniform4f(program->rect, rect.x, rect.y, rect.width, rect.height);
    glUniform1f(program->radius, cornerRadius);
  }
  // Gives the buffer a fresh store for each quad, so the data of draws already issued is not
  // overwritten.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  DrawTally::frame().Add(static_cast<std::int64_t>(vertices.size()));
}

UiRenderer::Program* UiRenderer::Use(bool textured, bool rounded) {
  // 0 is flat, 1 rounded, 2 textured and 3 both; kNames below is in the same order.
  Program& p = programs_[(textured ? 2 : 0) + (rounded ? 1 : 0)];
  // built is set before the attempt, so a program that fails is not compiled again for each quad;
  // valid() then keeps turning it away.
  if (!p.built) {
    // Built on first use: a screen compiles only the kinds it draws.
    p.built = true;
    static constexpr const char* kNames[4] = {"ui flat", "ui rounded", "ui picture",
                                              "ui rounded picture"};
    if (p.gl.Build(kNames[&p - programs_.data()], kVertexShader,
                   FragmentShader(textured, rounded).c_str())) {
      p.projection = p.gl.Uniform("uProjection");
      p.color = p.gl.Uniform("uColor");
      p.rect = rounded ? p.gl.Uniform("uRect") : -1;
      p.radius = rounded ? p.gl.Uniform("uRadius") : -1;
      p.gl.Use();
      // A uniform goes to the program in use, hence the Use just above. The program remembers unit
      // 0, the one BeginPass makes active, so once is enough.
      if (textured) glUniform1i(p.gl.Uniform("uTexture"), 0);
    }
  }
  if (!p.gl.valid()) return nullptr;
  if (current_ != &p) {
    p.gl.Use();
    current_ = &p;
  }
  // Sent the first time a program is used in a pass, and not again for its later quads.
  if (!p.projected) {
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(projection_));
    p.projected = true;
  }
  return &p;
}

}  // namespace ld::sdl
