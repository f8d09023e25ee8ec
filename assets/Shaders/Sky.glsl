// The sky behind everything: a gradient from the ground colour below the horizon, through a
// pale horizon band, up to the material colour overhead, with a soft sun in the light's
// direction. Drawn as one full-screen triangle.
//! queue 1000
//! default _Color 0.45 0.68 0.92 1
//! default _HorizonColor 1 1 1 0.55
//! default _GroundColor 0.36 0.42 0.48 1
//! default _SunColor 1 0.95 0.8 1
//! default _SunSize 0.04
//! default _Exponent 0.6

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
in vec3 v_Direction;
void main() {
  vec3 d = normalize(v_Direction);
  vec3 horizon = mix(_Color.rgb, _HorizonColor.rgb, _HorizonColor.a);
  vec3 c;
  if (d.y >= 0.0) {
    c = mix(horizon, _Color.rgb, pow(d.y, max(_Exponent, 0.01)));
  } else {
    c = mix(horizon, _GroundColor.rgb, clamp(pow(-d.y, 0.4), 0.0, 1.0));
  }
  float sun = dot(d, u_ToLight);
  float disc = smoothstep(1.0 - _SunSize * 0.2, 1.0 - _SunSize * 0.1, sun);
  float glow = pow(max(sun, 0.0), 32.0) * 0.35;
  c += _SunColor.rgb * (disc + glow) * step(0.001, dot(u_LightColor, vec3(1.0)));
  fragColor = vec4(c, 1.0);
}
#endif
