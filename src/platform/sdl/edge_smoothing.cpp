#include "platform/sdl/edge_smoothing.h"

#include "platform/sdl/draw_tally.h"

namespace ld::sdl {
namespace {

// One triangle over the whole target, made from the vertex index (no buffer needed).
constexpr const char* kVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The brightness of the four diagonal neighbours gives the direction the brightness changes in;
// the edge runs across it. Two pairs of taps along the edge (near and far) are averaged; the far
// pair is used only when its result stays within the neighbourhood's brightness range, else it
// has reached past the edge's end into another surface. Texture rows run upwards here, so the
// "north" neighbours are at +1 in y.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one texel of the scene, in texture coordinates
in vec2 vUv;
out vec4 fragColor;

const float kMinContrast = 1.0 / 32.0;      // darker steps than this are left as they are
const float kRelativeContrast = 1.0 / 8.0;  // ... and steps small against the local brightness
const float kSpan = 4.0;  // the farthest tap, in texels (farther smears small shapes)
const float kReduce = 1.0 / 8.0;
const float kReduceMin = 1.0 / 128.0;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec3 centre = texture(uScene, vUv).rgb;
  float m = Luma(centre);
  // The neighbours unfiltered: a software renderer fetches a texel far faster than it filters.
  ivec2 texel = ivec2(vUv / uTexel);
  float nw = Luma(texelFetchOffset(uScene, texel, 0, ivec2(-1, 1)).rgb);
  float ne = Luma(texelFetchOffset(uScene, texel, 0, ivec2(1, 1)).rgb);
  float sw = Luma(texelFetchOffset(uScene, texel, 0, ivec2(-1, -1)).rgb);
  float se = Luma(texelFetchOffset(uScene, texel, 0, ivec2(1, -1)).rgb);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(kMinContrast, hi * kRelativeContrast)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  // Across the brightness gradient (d/dx, d/dy) is (-d/dy, d/dx): the edge's run.
  vec2 run = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
  // Scaled so the shorter axis is about one texel: a nearly level edge reaches far along its
  // steps, a diagonal one only a little; a faint gradient is kept from blowing up.
  float reduce = max((nw + ne + sw + se) * 0.25 * kReduce, kReduceMin);
  run = clamp(run / (min(abs(run.x), abs(run.y)) + reduce), -kSpan, kSpan) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - run / 6.0).rgb + texture(uScene, vUv + run / 6.0).rgb);
  vec3 far = 0.5 * near +
             0.25 * (texture(uScene, vUv - run * 0.5).rgb + texture(uScene, vUv + run * 0.5).rgb);
  float l = Luma(far);
  fragColor = vec4((l < lo || l > hi) ? near : far, 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::Draw(GLuint scene, glm::ivec2 sceneSize, glm::ivec2 target) {
  // The first frame is copied plainly and the shader built on the next: building it (and a
  // software renderer's compiling it at its first draw) would hold the first picture back by
  // about a third of a second.
  if (!tried_ && ++calls_ > 1) {
    tried_ = true;
    if (program_.Build("edge smoothing", kVertexShader, kFragmentShader))
      glGenVertexArrays(1, &vao_);
  }
  if (!program_.valid()) return false;
  glViewport(0, 0, target.x, target.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  glUniform1i(program_.Uniform("uScene"), 0);
  glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(sceneSize.x),
              1.0f / static_cast<float>(sceneSize.y));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  DrawTally::frame().Add(3);
  return true;
}

}  // namespace ld::sdl
