// A cover with a round transparent hole around the centre of its picture: "_Radius" 0 covers
// everything, 1 opens the hole to the picture's corners (nothing covered). The interface batch
// recognises this shader by name and cuts the hole itself; on scene meshes it draws here.
//! queue 3000
//! blend alpha
//! zwrite off
//! cull off
//! default _Color 1 1 1 1
//! default _Radius 1

#ifdef VERTEX
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = i_Color;
  gl_Position = u_ViewProj * (i_Model * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Radius;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
void main() {
  vec4 c = texture(_MainTex, FlipV(v_UV)) * v_Color * _Color;
  float d = length(v_UV - vec2(0.5)) * 1.41421356;
  float w = max(fwidth(d), 1e-4);
  float a = _Radius >= 1.0 ? 0.0 : (_Radius <= 0.0 ? 1.0 : clamp((d - _Radius) / w + 0.5, 0.0, 1.0));
  fragColor = vec4(c.rgb, c.a * a);
}
#endif
