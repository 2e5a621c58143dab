// Sprites and text: position through the combined matrix; the vertex colour
// arrives as bytes 0..255.
attribute vec3 a_vertex;
attribute vec2 a_texcoord;
attribute vec4 a_color;

uniform mat4 mvp;

varying lowp vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    v_color = a_color * (1.0 / 255.0);
    v_texcoord = a_texcoord;
    gl_Position = mvp * vec4(a_vertex, 1.0);
}
