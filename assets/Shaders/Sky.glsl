// The sky behind everything: a gradient from the ground colour below the horizon, through a
// pale horizon band, up to the material colour overhead, with a soft sun in the light's
// direction and drifting clouds above the horizon. Drawn as one full-screen triangle.
//! queue 1000
//! default _Color 0.45 0.68 0.92 1
//! default _HorizonColor 1 1 1 0.55
//! default _GroundColor 0.36 0.42 0.48 1
//! default _SunColor 1 0.95 0.8 1
//! default _SunSize 0.04
//! default _Exponent 0.6
//! default _CloudColor 1 1 1 0.75

#ifdef VERTEX
out vec3 v_Direction;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = u_InvViewProj * vec4(p, 1.0, 1.0);
  v_Direction = far.xyz / far.w - u_CameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _HorizonColor;  // rgb: colour, a: how far the horizon leans towards it
uniform vec4 _GroundColor;
uniform vec4 _SunColor;
uniform float _SunSize;
uniform float _Exponent;
uniform vec4 _CloudColor;  // rgb: colour, a: cover
in vec3 v_Direction;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x),
             u.y);
}
float Clouds(vec2 p) {
  return 0.5 * Noise(p) + 0.3 * Noise(p * 2.03 + 1.7) + 0.2 * Noise(p * 4.01 + 3.1);
}

void main() {
  vec3 d = normalize(v_Direction);
  vec3 horizon = mix(_Color.rgb, _HorizonColor.rgb, _HorizonColor.a);
  vec3 c;
  if (d.y >= 0.0) {
    c = mix(horizon, _Color.rgb, pow(d.y, max(_Exponent, 0.01)));
  } else {
    c = mix(horizon, _GroundColor.rgb, clamp(pow(-d.y, 0.4), 0.0, 1.0));
  }
  if (d.y > 0.0) {
    vec2 p = d.xz / (d.y + 0.12) * 1.6 + vec2(u_Time * 0.02, 0.0);
    float cover = smoothstep(1.0 - _CloudColor.a, 1.0, Clouds(p));
    float fade = smoothstep(0.0, 0.25, d.y);
    c = mix(c, _CloudColor.rgb, cover * fade * 0.85);
  }
  float sun = dot(d, u_ToLight);
  float disc = smoothstep(1.0 - _SunSize * 0.2, 1.0 - _SunSize * 0.1, sun);
  float glow = pow(max(sun, 0.0), 32.0) * 0.35;
  c += _SunColor.rgb * (disc + glow) * step(0.001, dot(u_LightColor, vec3(1.0)));
  fragColor = vec4(c, 1.0);
}
#endif
