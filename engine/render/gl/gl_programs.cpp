/*
 * Holds the GLSL source of the mesh and dynamic programs and builds both into a GlPrograms.
 * BuildPrograms sends each pair of sources through Link, which calls Compile for each stage, then
 * looks up the uniform locations that per-frame code writes to. An id of 0 means failure at every
 * level, and the log travels up through the shared `error` string. A GL context must be current
 * for building as well as for deleting.
 */
#include "engine/render/gl/gl_programs.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace eng::detail {
namespace {

// Every mesh draw is instanced: the per-copy values (locations 3 to 13, see
// gl_mesh_instances.h) step once per copy.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normalMatrix;
layout(location = 10) in vec4 a_color;
layout(location = 11) in vec4 a_rimColor;
layout(location = 12) in vec4 a_uvTransform;  // scale, offset
layout(location = 13) in vec2 a_shading;      // lit, rim power
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_rimColor;
flat out vec2 v_shading;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = a_normalMatrix * a_normal;
  v_uv = a_uv * a_uvTransform.xy + a_uvTransform.zw;
  v_color = a_color;
  v_rimColor = a_rimColor;
  v_shading = a_shading;
  gl_Position = u_viewProjection * world;
}
)";

// Forward lighting in the fragment shader: Lambert for every light, a rim
// term at grazing angles, then linear fog on the distance to the camera.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_rimColor;
flat in vec2 v_shading;
uniform sampler2D u_texture;
uniform vec3 u_cameraPos;
uniform vec3 u_ambient;
uniform vec3 u_fog;  // start, end, on
uniform vec3 u_fogColor;
uniform int u_lightCount;
uniform vec4 u_lightPosType[8];    // position, type (0 directional, 1 point, 2 spot)
uniform vec4 u_lightDirCos[8];     // direction it shines, cosine of the cone's half-angle
uniform vec4 u_lightColorRange[8]; // colour times intensity, range
uniform float u_lightCosInner[8];
out vec4 o_color;
void main() {
  vec4 albedo = texture(u_texture, v_uv) * v_color;
  vec3 rgb = albedo.rgb;
  if (v_shading.x > 0.5) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = u_ambient;
    for (int i = 0; i < u_lightCount; ++i) {
      vec3 l;
      float attenuation = 1.0;
      if (u_lightPosType[i].w < 0.5) {
        l = -u_lightDirCos[i].xyz;
      } else {
        vec3 toLight = u_lightPosType[i].xyz - v_world;
        float d = length(toLight);
        l = toLight / max(d, 1e-4);
        float x = clamp(d / u_lightColorRange[i].w, 0.0, 1.0);
        attenuation = (1.0 - x * x) * (1.0 - x * x);
        if (u_lightPosType[i].w > 1.5) {
          float c = dot(-l, u_lightDirCos[i].xyz);
          attenuation *= smoothstep(u_lightDirCos[i].w, u_lightCosInner[i], c);
        }
      }
      light += u_lightColorRange[i].rgb * max(dot(n, l), 0.0) * attenuation;
    }
    rgb = albedo.rgb * light;
    if (v_rimColor.a > 0.0) {
      vec3 v = normalize(u_cameraPos - v_world);
      rgb += v_rimColor.rgb * v_rimColor.a * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), v_shading.y);
    }
  }
  if (u_fog.z > 0.5) {
    float d = length(u_cameraPos - v_world);
    float f = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    rgb = mix(u_fogColor, rgb, f);
  }
  o_color = vec4(rgb, albedo.a);
}
)";

// There is no model matrix here: the position is handed on as the world position that fog is
// measured from, so vertices must already be in the space u_matrix starts from.
constexpr const char* kDynamicVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_world = a_position;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Fog changes only the colour, not the alpha, so a blended shape keeps its coverage. With fog from
// 10 to 30 and a fragment 15 away, f is (30 - 15) / 20 = 0.75, so three quarters of its own colour
// remain. The lower bound of 1e-4 avoids dividing by zero when start and end are equal.
constexpr const char* kDynamicFragment = R"(#version 330 core
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;  // start, end, on
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color * u_color;
  if (u_fog.z > 0.5) {
    float d = length(u_cameraPos - v_world);
    float f = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(u_fogColor, c.rgb, f);
  }
  o_color = c;
}
)";

// Returns a shader the caller must delete, or 0 with the driver's log in `error`; a shader that
// failed is deleted here.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver may report a log length of 0. The buffer still gets one zeroed byte, so reading it
    // as a C string yields an empty text rather than running past the end.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string("shader does not compile: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns a program the caller owns, or 0 with `error` set. Each early exit deletes what was made
// up to then, so a failure leaves no shader or program behind.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    // The vertex shader is not attached to a program yet, so nothing else would free it.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it until the program it is attached to
  // goes. Doing this before the link check covers success and failure alike, and leaves the
  // program as the one object to manage.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("program does not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

// `error` is written only on failure. When the second program fails, the first one's id stays in
// `p`, where DeletePrograms can free it. The locations are read only once both programs have
// linked, since GL assigns them at link time.
bool BuildPrograms(GlPrograms& p, std::string& error) {
  p.mesh.id = Link(kMeshVertex, kMeshFragment, error);
  if (!p.mesh.id) return false;
  p.dynamic.id = Link(kDynamicVertex, kDynamicFragment, error);
  if (!p.dynamic.id) return false;

  // The names must match the GLSL sources letter for letter. A name that is misspelt, or a uniform
  // the GLSL compiler dropped as unused, gives -1, and GL silently ignores writes to location -1,
  // so such a mistake shows up as a missing effect rather than an error.
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  MeshProgram& m = p.mesh;
  m.viewProjection = at(m.id, "u_viewProjection");
  m.cameraPos = at(m.id, "u_cameraPos");
  m.ambient = at(m.id, "u_ambient");
  m.fog = at(m.id, "u_fog");
  m.fogColor = at(m.id, "u_fogColor");
  m.lightCount = at(m.id, "u_lightCount");
  // For an array the bare name gives the location of element 0, and one glUniform4fv call from
  // there fills as many elements as it is told to.
  m.lightPosType = at(m.id, "u_lightPosType");
  m.lightDirCos = at(m.id, "u_lightDirCos");
  m.lightColorRange = at(m.id, "u_lightColorRange");
  m.lightCosInner = at(m.id, "u_lightCosInner");
  m.texture = at(m.id, "u_texture");
  DynamicProgram& d = p.dynamic;
  d.matrix = at(d.id, "u_matrix");
  d.color = at(d.id, "u_color");
  d.cameraPos = at(d.id, "u_cameraPos");
  d.fog = at(d.id, "u_fog");
  d.fogColor = at(d.id, "u_fogColor");
  d.texture = at(d.id, "u_texture");
  // glUniform writes to the program in use, so each program is selected before its sampler is set.
  // The value is kept with the program, so setting unit 0 once is enough as long as textures are
  // bound on GL_TEXTURE0.
  glUseProgram(m.id);
  glUniform1i(m.texture, 0);
  glUseProgram(d.id);
  glUniform1i(d.texture, 0);
  glUseProgram(0);
  return true;
}

// Ids of 0 are skipped and the struct goes back to its defaults, so this works on programs that
// were partly built and can be called twice.
void DeletePrograms(GlPrograms& p) {
  if (p.mesh.id) glDeleteProgram(p.mesh.id);
  if (p.dynamic.id) glDeleteProgram(p.dynamic.id);
  p = GlPrograms{};
}

}  // namespace eng::detail
