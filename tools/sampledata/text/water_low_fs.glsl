// Map water: the swarm layer's red and green bend the view of the bottom,
// the water texture lies over it, and the whole fades with g_Alpha.
uniform sampler2D g_WaterTexture;
uniform sampler2D g_SwarmTexture;
uniform sampler2D g_BottomTexture;
uniform float g_Alpha;

varying mediump vec2 v_texcoord;
varying mediump vec2 v_bottomUV;
varying mediump vec2 v_swarmUV;

void main()
{
    vec2 ripple = (texture2D(g_SwarmTexture, v_swarmUV).rg - 0.5) * 0.02;
    vec4 bottom = texture2D(g_BottomTexture, v_bottomUV + ripple);
    vec4 water = texture2D(g_WaterTexture, v_texcoord);
    gl_FragColor = vec4(mix(bottom.rgb, water.rgb, water.a), g_Alpha);
}
