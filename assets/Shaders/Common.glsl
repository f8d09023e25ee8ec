// Shared by every scene shader (the renderer puts it after the version line and the stage
// define): the frame's uniforms, the vertex inputs and a few helpers. Keep it valid for both
// "#version 330 core" and "#version 300 es": float literals with a point, texture() only.

uniform mat4 u_ViewProj;
uniform mat4 u_View;
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;
uniform vec3 u_ToLight;     // unit vector towards the main light
uniform vec3 u_LightColor;  // colour times intensity
uniform vec3 u_Ambient;
uniform vec3 u_FogColor;
uniform vec3 u_Fog;         // start distance, end distance, 1 when fog is on
uniform float u_Time;       // game seconds
uniform mat4 u_ShadowMatrix;  // world to the sun's shadow map (clip space)
uniform vec4 u_Shadow;        // x: 1 with a shadow map, y: one texel, z: strength
uniform highp sampler2DShadow u_ShadowMap;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in mat4 i_Model;  // per instance
in vec4 i_Color;  // per instance, multiplies the material colour
#endif

#ifdef FRAGMENT
out vec4 fragColor;
#endif

// Textures keep their top row at t = 0; meshes use y-up coordinates.
vec2 FlipV(vec2 uv) { return vec2(uv.x, 1.0 - uv.y); }

// 0 before the fog starts, 1 where it is complete (always 0 with fog off).
float FogFactor(float distance) {
  if (u_Fog.z < 0.5) return 0.0;
  return clamp((distance - u_Fog.x) / max(u_Fog.y - u_Fog.x, 0.001), 0.0, 1.0);
}

vec3 ApplyFog(vec3 color, float distance) { return mix(color, u_FogColor, FogFactor(distance)); }

#ifdef FRAGMENT
// How much sunlight reaches a point: 1 in the open, down to 1 - strength in a shadow (four
// taps of the shadow map, filtered).
float Sunlight(vec3 world, vec3 normal) {
  if (u_Shadow.x < 0.5) return 1.0;
  vec4 p = u_ShadowMatrix * vec4(world + normal * 0.03, 1.0);
  vec3 c = p.xyz / p.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float t = u_Shadow.y;
  float lit = texture(u_ShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * t, c.z)) +
              texture(u_ShadowMap, vec3(c.xy + vec2(0.5, -0.5) * t, c.z)) +
              texture(u_ShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * t, c.z)) +
              texture(u_ShadowMap, vec3(c.xy + vec2(0.5, 0.5) * t, c.z));
  return 1.0 - u_Shadow.z * (1.0 - lit * 0.25);
}
#endif

// Lambert diffuse with a sky-and-ground tinted ambient term, plus a Blinn highlight; `sun`
// scales the direct light (shadows).
vec3 ShadeSun(vec3 albedo, vec3 normal, vec3 toCamera, float gloss, float sun) {
  float ndl = max(dot(normal, u_ToLight), 0.0) * sun;
  vec3 ambient = u_Ambient * (0.8 + 0.2 * normal.y);
  vec3 h = normalize(u_ToLight + toCamera);
  float specular = gloss > 0.0 ? pow(max(dot(normal, h), 0.0), mix(8.0, 96.0, gloss)) * gloss : 0.0;
  return albedo * (ambient + u_LightColor * ndl) + u_LightColor * specular * sun;
}

vec3 Shade(vec3 albedo, vec3 normal, vec3 toCamera, float gloss) {
  return ShadeSun(albedo, normal, toCamera, gloss, 1.0);
}
