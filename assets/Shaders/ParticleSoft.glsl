// Soft round puffs that cover what is behind them (dust, smoke); the renderer turns each quad to
// the camera. The instance colour's alpha fades them.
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
  float soft = 1.0 - smoothstep(0.2, 1.0, r);
  vec4 c = texture(_MainTex, FlipV(v_UV)) * _Color * v_Color;
  fragColor = vec4(ApplyFog(c.rgb, length(u_CameraPos - v_World)), c.a * soft);
}
#endif
