/*
 * Builds the GL programs that stand in for Direct3D's fixed-function drawing. All variants share
 * one vertex shader and one fragment source; a block of defines put in front of the fragment
 * source selects what is compiled in. For hands out a program, building it on first request
 * through Build, which uses Compile for both stages. A variant that fails is remembered and
 * replaced by the general one from then on. Building and deleting need the GL context current.
 */
#include "platform/gfx/GlShaderSet.h"

#include <cstdio>

namespace platform::gfx::detail {

namespace {

// Direct3D clip space has z from 0 to w and GL from -w to w, hence z * 2 - w: z = 0 gives -w and z
// = w gives w. The half-pixel shift is multiplied by w so that the later divide by w leaves it the
// same size at any depth.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
uniform vec2 uHalfPixel;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 p = uTransform * vec4(aPos, 1.0);
    // Direct3D puts pixel centres on integer coordinates, GL on half-integers.
    p.xy += uHalfPixel * p.w;
    p.z = p.z * 2.0 - p.w;
    gl_Position = p;
    vColor = aColor;
    vUv = aUv;
}
)";

// The general fragment shader; PLAIN draws (texture times white, modulated alpha) skip the
// colour operations, and NO_ALPHA_TEST ones the test as well.
const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uColorOp;
uniform int uAlphaOp;
uniform int uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;
vec4 combine(int op, vec4 t, vec4 d) {
    if (op == 7) return min(t + d, vec4(1.0));
    if (op == 2) return t;
    if (op == 3) return d;
    if (op == 1) return d;
    return t * d;
}
void main() {
#ifdef PLAIN
    vec4 c = texture(uTexture, vUv);
    float a = c.a;
    vec3 rgb = c.rgb;
#else
    vec4 t = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
    vec3 rgb = combine(uColorOp, t, vColor).rgb;
    float a = combine(uAlphaOp, t, vColor).a;
#endif
#ifdef GREATER_EQUAL_TEST
    if (floor(a * 255.0 + 0.5) < uAlphaRef) discard;
#elif !defined(NO_ALPHA_TEST)
    if (uAlphaTest != 0) {
        float a8 = floor(a * 255.0 + 0.5);
        bool pass = true;
        if (uAlphaFunc == 1) pass = false;
        else if (uAlphaFunc == 2) pass = a8 < uAlphaRef;
        else if (uAlphaFunc == 3) pass = a8 == uAlphaRef;
        else if (uAlphaFunc == 4) pass = a8 <= uAlphaRef;
        else if (uAlphaFunc == 5) pass = a8 > uAlphaRef;
        else if (uAlphaFunc == 6) pass = a8 != uAlphaRef;
        else if (uAlphaFunc == 7) pass = a8 >= uAlphaRef;
        if (!pass) discard;
    }
#endif
    fragColor = vec4(rgb, a);
}
)";

// Indexed by Variant, so the order must follow the enum. Each string starts with the #version
// line, which GLSL wants first and the fragment source therefore lacks. Uniforms a variant does
// not use get location -1, and GL ignores writes to that.
const char* kVariantDefines[VARIANT_COUNT] = {
    "#version 330 core\n",
    "#version 330 core\n#define PLAIN 1\n#define GREATER_EQUAL_TEST 1\n",
    "#version 330 core\n#define PLAIN 1\n#define NO_ALPHA_TEST 1\n",
};

// Returns the shader's name, or 0 after printing the compiler's log to stderr.
GLuint Compile(GLenum kind, const char* source, const char* prefix) {
    GLuint s = gl.glCreateShader(kind);
    // GL joins the strings in order, so the prefix comes out ahead of the source.
    const char* parts[2] = {prefix ? prefix : "", source};
    gl.glShaderSource(s, 2, parts, nullptr);
    gl.glCompileShader(s);
    GLint ok = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: shader: %s\n", log);
        gl.glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlShaderSet::Build(Variant variant) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, nullptr);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, kVariantDefines[variant]);
    if (!vs || !fs) return false;
    GlProgram& p = program_[variant];
    p.name = gl.glCreateProgram();
    gl.glAttachShader(p.name, vs);
    gl.glAttachShader(p.name, fs);
    gl.glLinkProgram(p.name);
    // An attached shader is only marked for deletion here; it goes away together with the program.
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(p.name, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    // glUniform1i writes to the program in use, so this must come before the sampler is set to
    // texture unit 0. The program is still bound on return.
    gl.glUseProgram(p.name);
    p.transform = gl.glGetUniformLocation(p.name, "uTransform");
    p.halfPixel = gl.glGetUniformLocation(p.name, "uHalfPixel");
    p.hasTexture = gl.glGetUniformLocation(p.name, "uHasTexture");
    p.colorOp = gl.glGetUniformLocation(p.name, "uColorOp");
    p.alphaOp = gl.glGetUniformLocation(p.name, "uAlphaOp");
    p.alphaTest = gl.glGetUniformLocation(p.name, "uAlphaTest");
    p.alphaFunc = gl.glGetUniformLocation(p.name, "uAlphaFunc");
    p.alphaRef = gl.glGetUniformLocation(p.name, "uAlphaRef");
    gl.glUniform1i(gl.glGetUniformLocation(p.name, "uTexture"), 0);
    return true;
}


const GlProgram& GlShaderSet::For(Variant variant) {
    // A failed variant is not tried again, so a broken shader costs one attempt and not one per
    // draw.
    if (!program_[variant].name && !failed_[variant] && !Build(variant)) failed_[variant] = true;
    if (failed_[variant]) variant = VARIANT_GENERAL;  // does the same, only slower
    return program_[variant];
}

void GlShaderSet::Delete() {
    for (GlProgram& p : program_)
        if (p.name) gl.glDeleteProgram(p.name);
}

}  // namespace platform::gfx::detail
