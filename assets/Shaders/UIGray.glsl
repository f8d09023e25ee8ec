// Shades of grey: the picture's brightness in the material colour. The interface batch
// recognises this shader by name and greys its sprites itself; on scene meshes it draws here.
//! queue 3000
//! blend alpha
//! zwrite off
//! cull off
//! default _Color 1 1 1 1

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
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
void main() {
  vec4 c = texture(_MainTex, FlipV(v_UV)) * v_Color;
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(vec3(grey) * _Color.rgb, c.a * _Color.a);
}
#endif
