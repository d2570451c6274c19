/*
 * Holds the scene's vertex and fragment shader bodies and puts a dialect header in front of each.
 * The vertex stage places each instance and passes world position, normal, tinted colour and
 * texture coordinates on; the fragment stage lights, fogs and grades them. The bodies carry no
 * version line of their own, so they can't be compiled without the header.
 */
#include "platform/render/ShaderSource.h"

namespace engine {
namespace {

// A mat4 attribute takes four locations, so iModel fills 4 to 7 and iTint has to start at 8. These
// locations must match the vertex layout set up by the renderer.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iTint;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iModel) * aNormal;
  vColor = aColor * iTint;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Texture and light come first, then fog, then grading, so grading also changes the fogged colour.
// Unlit surfaces skip only the lighting. A point light fades with the square of the remaining
// range: at half its range it gives 0.25 of its colour. A spot goes from dark to full over 0.05 of
// cosine, so a cutoff of 0.866 is fully lit from 0.916. Contrast pivots on 0.5: a contrast of 2
// turns 0.6 into 0.7. The light arrays and the loop bound of 4 must change together with
// kMaxPointLights.
const char* kFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uLightCount;
uniform vec4 uLightPosition[4];   // xyz, w: range in metres
uniform vec4 uLightDirection[4];  // xyz, w: cosine of the spot's half angle (< -1: point)
uniform vec3 uLightColor[4];
uniform bool uUnlit;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform bool uGrade;
uniform vec4 uGrading;  // exposure, contrast, saturation
uniform vec3 uGradeTint;

out vec4 fragColor;

vec3 Grade(vec3 c) {
  c *= uGrading.x * uGradeTint;
  c = (c - 0.5) * uGrading.y + 0.5;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  return clamp(mix(vec3(grey), c, uGrading.z), 0.0, 1.0);
}

vec3 PointLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.001);
    float fade = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
    float cone = 1.0;
    if (uLightDirection[i].w >= -1.0) {
      cone = smoothstep(uLightDirection[i].w, uLightDirection[i].w + 0.05,
                        dot(-l, uLightDirection[i].xyz));
    }
    sum += uLightColor[i] * max(dot(n, l), 0.0) * fade * fade * cone;
  }
  return sum;
}

void main() {
  vec4 base = vColor;
  if (uTextured) base *= texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0) + PointLights(n);
    color *= light;
  }
  if (uFogRange.y > uFogRange.x) {
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, fog);
  }
  if (uGrade) color = Grade(color);
  fragColor = vec4(color, base.a);
}
)";

}  // namespace

// The version directive has to come before any other code, so this text must stay in front. GLES
// fragment shaders have no default float precision, hence the extra line there.
std::string ShaderHeader(ShaderDialect dialect) {
  return dialect == ShaderDialect::Gl33 ? "#version 330 core\n"
                                        : "#version 300 es\nprecision highp float;\n";
}

std::string SceneVertexShader(ShaderDialect dialect) { return ShaderHeader(dialect) + kVertexBody; }

std::string SceneFragmentShader(ShaderDialect dialect) {
  return ShaderHeader(dialect) + kFragmentBody;
}

}  // namespace engine
