// Map water: the bottom and swarm layers scroll and scale by their parameter
// vectors (xy offset, zw scale).
attribute vec3 a_vertex;
attribute vec2 a_texcoord;

uniform mat4 mvp;
uniform vec4 g_Bottom;
uniform vec4 g_Swarm;

varying mediump vec2 v_texcoord;
varying mediump vec2 v_bottomUV;
varying mediump vec2 v_swarmUV;

void main()
{
    v_texcoord = a_texcoord;
    v_bottomUV = a_texcoord * g_Bottom.zw + g_Bottom.xy;
    v_swarmUV = a_texcoord * g_Swarm.zw + g_Swarm.xy;
    gl_Position = mvp * vec4(a_vertex, 1.0);
}
