// Opaque surfaces lit by the main light, the ambient colour and fog. A rim colour lights the
// outline (the hero's silhouette), a pulse colour glows in and out (a hold within reach),
// world-space texture coordinates tile large walls, and a wave flaps cloth (the flag).
//! queue 2000
//! default _Color 1 1 1 1
//! default _Glossiness 0.15
//! default _EmissionColor 0 0 0 0
//! default _RimColor 0 0 0 0
//! default _PulseColor 0 0 0 0
//! default _TexScale 0
//! default _Wave 0

uniform float _Wave;  // above 0: the mesh flaps along its local z like cloth held at local x = -0.5

#ifdef VERTEX
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec3 p = a_Position;
  if (_Wave > 0.0) p.z += sin(u_Time * 7.0 + p.x * 5.0 + p.y * 2.0) * _Wave * (p.x + 0.5);
  vec4 world = i_Model * vec4(p, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(transpose(inverse(mat3(i_Model))) * a_Normal);
  v_UV = a_UV;
  v_Color = i_Color;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform vec4 _RimColor;    // rgb: colour, a: strength
uniform vec4 _PulseColor;  // rgb: colour at the peak, a: pulses per second
uniform float _TexScale;   // above 0: texture repeats per world unit, laid on the box faces
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
void main() {
  vec3 n = normalize(v_Normal);
  vec2 uv = FlipV(v_UV);
  if (_TexScale > 0.0) {
    // World-space coordinates on the face the surface looks along, so that walls and holds of
    // any size show the texture at one scale.
    vec3 a = abs(n);
    uv = (a.x > a.y && a.x > a.z ? v_World.zy : (a.z > a.y ? v_World.xy : v_World.xz)) * _TexScale;
  }
  vec4 base = texture(_MainTex, uv) * _Color * v_Color;
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = normalize(u_CameraPos - v_World);
  vec3 c = ShadeSun(base.rgb, n, toCamera, _Glossiness, Sunlight(v_World, n)) + _EmissionColor.rgb;
  float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), 3.0);
  c += _RimColor.rgb * (_RimColor.a * rim);
  c += _PulseColor.rgb * (0.6 + 0.4 * sin(u_Time * 6.2831853 * _PulseColor.a));
  fragColor = vec4(ApplyFog(c, length(u_CameraPos - v_World)), base.a);
}
#endif
