/*
 * Holds the canvas shader's two GLSL bodies and joins each to the header for the requested
 * dialect. The vertex stage maps pixels to clip space and passes on the position within the
 * element; the fragment stage uses that to shape or texture the quad.
 */
#include "platform/ui/UiShaders.h"

namespace engine {
namespace {

// On a 1280 by 720 screen, pixel (320, 180) becomes (-0.5, 0.5); y is flipped because pixels grow
// downwards and clip space upwards.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aLocal;  // 0..1 across the element's whole rect

uniform vec2 uScreen;  // pixels

out vec2 vLocal;

void main() {
  vLocal = aLocal;
  gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes fade over one pixel at their edge, so rounded corners stay smooth at any scale.
const char* kFragmentBody = R"(
in vec2 vLocal;

uniform int uShape;
uniform vec4 uColor;
uniform vec2 uSize;     // the element's rect, pixels
uniform float uRadius;  // corner radius, pixels
uniform sampler2D uGlyphs;

out vec4 fragColor;

void main() {
  vec4 color = uColor;
  vec2 p = vLocal * uSize;
  vec2 halfSize = uSize * 0.5;
  if (uShape == 1) {
    float r = min(uRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - halfSize) - (halfSize - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (uShape == 2) {
    float d = length(p - halfSize) - min(halfSize.x, halfSize.y);
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (uShape == 3) {
    color.rgb *= mix(1.0, 0.7, vLocal.y);
  } else if (uShape == 4) {
    color *= texture(uGlyphs, vLocal);
  }
  fragColor = color;
}
)";

}  // namespace

std::string UiVertexShader(ShaderDialect dialect) { return ShaderHeader(dialect) + kVertexBody; }

// The branches on uShape must keep the numbers of UiShape; 0 matches no branch and leaves the
// plain colour.
std::string UiFragmentShader(ShaderDialect dialect) {
  return ShaderHeader(dialect) + kFragmentBody;
}

}  // namespace engine
