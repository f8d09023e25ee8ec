// A flat colour (times an optional texture), untouched by light; fog still applies.
//! queue 2000
//! default _Color 1 1 1 1

#ifdef VERTEX
out vec3 v_World;
out vec2 v_UV;
out vec4 v_Color;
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
in vec3 v_World;
in vec2 v_UV;
in vec4 v_Color;
void main() {
  vec4 c = texture(_MainTex, FlipV(v_UV)) * _Color * v_Color;
  fragColor = vec4(ApplyFog(c.rgb, length(u_CameraPos - v_World)), c.a);
}
#endif
