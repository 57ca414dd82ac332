#pragma once

namespace stage::shaders {

// Positions arrive in design units; u_transform maps them to clip space (scale xy, offset zw), which
// also flips y when drawing into a render target so its texture keeps the top row first.
inline constexpr const char* kSpriteVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// Texels and vertex colours are both premultiplied, so the product is too.
inline constexpr const char* kSpriteFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The same without the tint, for draws in plain white: one varying fewer for every pixel.
inline constexpr const char* kPlainVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform vec4 u_transform;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

inline constexpr const char* kPlainFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Draws without a picture (after kSpriteVertex): the vertex colour alone, nothing sampled.
inline constexpr const char* kSolidFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

} // namespace stage::shaders
