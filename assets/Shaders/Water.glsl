// Animated water: two crossing waves move the vertices (keep WaterSurface::WaveHeightAt in
// step); the surface mixes a deep and a shallow colour by viewing angle, with a sun glint, foam
// on the crests and a broken foam line where the water meets the tower's square core.
//! queue 2950
//! blend alpha
//! zwrite off
//! cull off
//! default _Color 0.16 0.42 0.66 0.85
//! default _ShallowColor 0.45 0.75 0.85 1
//! default _WaveHeight 0.25
//! default _WaveLength 12
//! default _WaveSpeed 1.5
//! default _Glossiness 0.8
//! default _FoamColor 0.95 0.98 1 1
//! default _TowerHalf 4

uniform float _WaveHeight;
uniform float _WaveLength;
uniform float _WaveSpeed;

#ifdef VERTEX
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Color;
out float v_Crest;
void main() {
  const float tau = 6.2831853;
  vec3 p = a_Position;
  float k = tau / max(_WaveLength, 0.01);
  float phaseA = k * (p.x + _WaveSpeed * u_Time);
  float phaseB = k * 0.7 * (p.z * 0.8 + p.x * 0.6) - _WaveSpeed * u_Time * k * 0.5;
  float wave = 0.6 * sin(phaseA) + 0.4 * sin(phaseB);
  p.y += _WaveHeight * wave;
  v_Crest = wave;
  // Slopes of the height field give the normal.
  float dx = _WaveHeight * (0.6 * k * cos(phaseA) + 0.4 * k * 0.7 * 0.6 * cos(phaseB));
  float dz = _WaveHeight * (0.4 * k * 0.7 * 0.8 * cos(phaseB));
  vec3 n = normalize(vec3(-dx, 1.0, -dz));
  vec4 world = i_Model * vec4(p, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(mat3(i_Model) * n);
  v_Color = i_Color;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _ShallowColor;
uniform float _Glossiness;
uniform vec4 _FoamColor;
uniform float _TowerHalf;  // half the width of the tower core, centred on the world axis
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in float v_Crest;
void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = normalize(u_CameraPos - v_World);
  float facing = clamp(dot(n, toCamera), 0.0, 1.0);
  vec3 albedo = mix(_ShallowColor.rgb, _Color.rgb, facing) * v_Color.rgb;
  vec3 c = Shade(albedo, n, toCamera, _Glossiness);
  // Foam: a band around the core that breaks up as it moves, and the tops of the waves.
  float edge = max(abs(v_World.x), abs(v_World.z)) - _TowerHalf;
  float ripple = 0.5 + 0.5 * sin(v_World.x * 3.1 + v_World.z * 2.3 + u_Time * 2.0);
  float band = (1.0 - smoothstep(0.0, 0.9 + 0.5 * ripple, edge)) * step(-0.05, edge);
  float crest = smoothstep(0.75, 1.0, v_Crest) * 0.6;
  float foam = clamp(max(band, crest), 0.0, 1.0);
  c = mix(c, _FoamColor.rgb * (u_Ambient + u_LightColor * 0.7), foam);
  float alpha = mix(mix(1.0, _Color.a, facing) * v_Color.a, 1.0, foam);
  fragColor = vec4(ApplyFog(c, length(u_CameraPos - v_World)), alpha);
}
#endif
