// Soft glowing dots (sparks, bursts); the renderer turns each quad to the camera. They blend
// over what is behind them rather than adding to it, so that a gold spark stays gold in front
// of a bright sky instead of washing out to white; the centre glows a little lighter.
//! queue 3000
//! blend alpha
//! zwrite off
//! cull off
//! default _Color 1 1 1 1

#ifdef VERTEX
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_World;
void main() {
  vec4 world = i_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_UV = a_UV;
  v_Color = i_Color;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_World;
void main() {
  float r = length(v_UV - vec2(0.5)) * 2.0;
  float soft = 1.0 - smoothstep(0.4, 1.0, r);
  float core = 1.0 - smoothstep(0.0, 0.45, r);
  vec4 c = texture(_MainTex, FlipV(v_UV)) * _Color * v_Color;
  vec3 glow = mix(c.rgb, vec3(1.0), core * 0.25);
  // Far sparks fade out in the fog rather than taking its colour.
  float keep = 1.0 - FogFactor(length(u_CameraPos - v_World));
  fragColor = vec4(glow, c.a * soft * keep);
}
#endif
