// A band of light that sweeps over a picture: "_FlowTex" (tinted "_FlowlightColor", scaled by
// "_Tiling" and "_AmScale") moves across at "_MoveSpeed"; "_WidthRate", "_HeightRate",
// "_XOffset" and "_YOffset" place the sprite inside its texture so that the band crosses the
// sprite rather than the whole texture; "_ClipSoftX/Y" soften the band's ends and "_Width"
// sets how wide it is.
//! queue 3000
//! blend alpha
//! zwrite off
//! cull off
//! default _Color 1 1 1 1
//! default _FlowlightColor 1 1 1 1
//! default _MoveSpeed 2
//! default _Tiling 1 1 0 0
//! default _AmScale 0.05
//! default _WidthRate 1
//! default _HeightRate 1
//! default _XOffset 0
//! default _YOffset 0
//! default _ClipSoftX 10
//! default _ClipSoftY 10
//! default _Width 1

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
uniform sampler2D _FlowTex;
uniform vec4 _FlowlightColor;
uniform float _MoveSpeed;
uniform vec4 _Tiling;
uniform float _AmScale;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
uniform float _ClipSoftX;
uniform float _ClipSoftY;
uniform float _Width;
in vec2 v_UV;
in vec4 v_Color;
void main() {
  vec4 base = texture(_MainTex, FlipV(v_UV)) * _Color * v_Color;
  // Where this fragment sits inside the sprite (0..1), whatever part of the texture it uses.
  vec2 local = vec2((v_UV.x - _XOffset) / max(_WidthRate, 0.0001), (v_UV.y - _YOffset) / max(_HeightRate, 0.0001));
  vec2 flowUV = local * _Tiling.xy / max(_Width, 0.0001);
  flowUV.x -= u_Time * _MoveSpeed * _AmScale * 10.0;
  float band = texture(_FlowTex, fract(flowUV)).a;
  vec2 edge = min(local, 1.0 - local) * vec2(_ClipSoftX, _ClipSoftY);
  float soft = clamp(min(edge.x, edge.y), 0.0, 1.0);
  vec3 c = base.rgb + _FlowlightColor.rgb * _FlowlightColor.a * band * soft * base.a;
  fragColor = vec4(c, base.a);
}
#endif
