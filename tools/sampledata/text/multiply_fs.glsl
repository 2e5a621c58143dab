// Multiply blending (destination colour x source): the colour fades to white
// with the alpha, so transparent parts leave the screen unchanged.
uniform sampler2D texture;
uniform float texture_bind;

varying lowp vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    vec4 color = v_color * mix(vec4(1.0), texture2D(texture, v_texcoord), texture_bind);
    gl_FragColor = vec4(mix(vec3(1.0), color.rgb, color.a), 1.0);
}
