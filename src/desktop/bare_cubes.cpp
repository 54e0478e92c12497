/*
 * Opens an SDL window with an OpenGL context and draws a ground slab and 500 cubes from one shared
 * vertex buffer. The constructor runs Impl::open(), which makes the context, the program and the
 * buffer in that order; its result is what ok() reports. draw() derives the camera from a frame
 * counter, then sets place, size and colour as uniforms before each draw call. drawFrame() and
 * saveScreenshot() both go through draw(), so either one advances the camera, and both skip it if
 * open() failed.
 */
#include "desktop/bare_cubes.h"

#include <SDL.h>

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <stb/stb_image_write.h>

#include <cmath>
#include <vector>

#include "desktop/shaders.h"

namespace desktop {
namespace {

#if defined(__ANDROID__)
constexpr bool kGles = true;
#else
constexpr bool kGles = false;
#endif

// Normals pass through unscaled: boxes are stretched only along the axes, so a face's normal keeps
// its direction whatever uSize is.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform vec3 uPlace;  // position
uniform vec3 uSize;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vWorld = aPos * uSize + uPlace;
    vNormal = aNormal;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// The fog colour equals the clear colour in draw(), so far ground fades into the sky without an
// edge. At 100 units d is 1.2 and fog is exp(-1.44), leaving about 0.24 of the lit colour.
const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uColor;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = normalize(vec3(0.4, 0.8, 0.3));
    vec3 col = uColor * (0.3 + 0.7 * max(dot(n, toSun), 0.0));
    float d = length(vWorld - uCamPos) * 0.012;
    float fog = exp(-d * d);
    fragColor = vec4(mix(vec3(0.7, 0.8, 0.9), col, fog), 1.0);
}
)";

// OpenGL's own conventions (right-handed, looking down -Z), column-major.
void perspective(float fovYDeg, float aspect, float n, float f, float* m) {
    // Cotangent of half the vertical angle: 60 degrees gives about 1.73. With m[10] and m[14],
    // view depth -n lands on -1 and -f on +1 after the divide by w.
    const float t = 1.0f / std::tan(fovYDeg * 0.5f * 3.14159265f / 180.0f);
    for (int i = 0; i < 16; ++i) m[i] = 0;
    m[0] = t / aspect;
    m[5] = t;
    m[10] = (f + n) / (n - f);
    m[11] = -1;
    m[14] = 2 * f * n / (n - f);
}
// Builds the world-to-view matrix for an eye looking towards at. The two points must differ in x
// or z: looking straight up or down gives r no length, and it is divided by that length.
void lookAt(const float* eye, const float* at, float* m) {
    float fw[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    float l = std::sqrt(fw[0] * fw[0] + fw[1] * fw[1] + fw[2] * fw[2]);
    for (float& v : fw) v /= l;
    float r[3] = {-fw[2], 0, fw[0]};  // forward x up(0,1,0)
    l = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= l;
    r[2] /= l;
    const float u[3] = {r[1] * fw[2] - r[2] * fw[1], r[2] * fw[0] - r[0] * fw[2], r[0] * fw[1] - r[1] * fw[0]};
    const float rows[3][3] = {{r[0], r[1], r[2]}, {u[0], u[1], u[2]}, {-fw[0], -fw[1], -fw[2]}};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) m[c * 4 + row] = (row == 3 && c == 3) ? 1.0f : 0.0f;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) m[c * 4 + row] = rows[row][c];
        // Moves the eye to the origin: the translation is the eye's position turned into view axes
        // and negated.
        m[12 + row] = -(rows[row][0] * eye[0] + rows[row][1] * eye[1] + rows[row][2] * eye[2]);
    }
}
// out = a * b in column-major order, so b applies to a vector first. out must be a separate array,
// since a and b are still read while it is filled.
void multiply(const float* a, const float* b, float* out) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

// The prefix goes in ahead of the body as one source. Compile errors are not read here; they
// surface as a failed link in open().
GLuint compile(GLenum type, const char* body) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {shaders::prefix(kGles), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

struct BareCubes::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    GLuint program = 0, vao = 0, vbo = 0;
    GLint viewProj = -1, place = -1, size = -1, color = -1, camPos = -1;
    int width, height, frame = 0;
    bool ok = false;

    Impl(int w, int h) : width(w), height(h) {}

    bool open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        // These attributes are read when the window and context are created, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            kGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window =
            SDL_CreateWindow("cubes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
        if (!window) return false;
        gl = SDL_GL_CreateContext(window);
        if (!gl) return false;
        SDL_GL_MakeCurrent(window, gl);
        // No waiting for the display, so its refresh rate does not cap the frame rate.
        SDL_GL_SetSwapInterval(0);

        program = glCreateProgram();
        GLuint v = compile(GL_VERTEX_SHADER, kVertex), f = compile(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        viewProj = glGetUniformLocation(program, "uViewProj");
        place = glGetUniformLocation(program, "uPlace");
        size = glGetUniformLocation(program, "uSize");
        color = glGetUniformLocation(program, "uColor");
        camPos = glGetUniformLocation(program, "uCamPos");

        // A unit cube: 6 faces of 2 triangles, position and normal per vertex.
        float verts[36 * 6];
        int k = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                const int u = (axis + 1) % 3, w = (axis + 2) % 3;
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (int c = 0; c < 6; ++c) {
                    float p[3], n[3] = {0, 0, 0};
                    p[axis] = 0.5f * float(sign);
                    // Swapping the two coordinates on negative faces reverses the winding, so
                    // every face is counter-clockwise seen from outside. Without it, face culling
                    // in draw() would drop the outer side of three faces.
                    p[u] = 0.5f * corners[c][sign > 0 ? 0 : 1];
                    p[w] = 0.5f * corners[c][sign > 0 ? 1 : 0];
                    n[axis] = float(sign);
                    for (float x : p) verts[k++] = x;
                    for (float x : n) verts[k++] = x;
                }
            }
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof verts, verts, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        return true;
    }

    // Also runs after open() stopped halfway: the GL deletes ignore names that are still 0. They
    // need the context, so it goes after them, and the window last.
    ~Impl() {
        if (gl) {
            glDeleteBuffers(1, &vbo);
            glDeleteVertexArrays(1, &vao);
            glDeleteProgram(program);
            SDL_GL_DeleteContext(gl);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void draw(bool swap = true) {
        // The camera sways above a 25 x 20 field of cubes on a ground slab, looking across it to the
        // fog: every pixel below the horizon is lit and fogged, as in a level.
        const float a = float(frame++) * 0.01f;
        const float eye[3] = {std::sin(a) * 4.0f, 6.0f, -12.0f}, at[3] = {0, 0, 30};
        float proj[16], view[16], vp[16];
        perspective(60.0f, float(width) / float(height), 0.3f, 500.0f, proj);
        lookAt(eye, at, view);
        multiply(proj, view, vp);
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glClearColor(0.7f, 0.8f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, vp);
        glUniform3f(camPos, eye[0], eye[1], eye[2]);
        glBindVertexArray(vao);
        glUniform3f(place, 0, -0.5f, 100);
        glUniform3f(size, 400, 1, 400);
        glUniform3f(color, 0.45f, 0.6f, 0.3f);
        glDrawArrays(GL_TRIANGLES, 0, 36);
        for (int i = 0; i < 500; ++i) {
            const int x = i % 25, z = i / 25;
            // Edges run from 1.5 to 3.5, less than the spacing of 4, so cubes never touch. For i =
            // 26, x and z are 1 and the edge is 2.5, centred at (-44, 1.25, 4).
            const float edge = 1.5f + float((i * 7) % 5) * 0.5f;
            glUniform3f(place, (float(x) - 12.0f) * 4.0f, edge * 0.5f, float(z) * 4.0f);
            glUniform3f(size, edge, edge, edge);
            glUniform3f(color, 0.3f + 0.1f * float(i % 7), 0.5f + 0.05f * float(i % 5), 0.4f + 0.08f * float(i % 3));
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        if (swap) SDL_GL_SwapWindow(window);
    }
};

BareCubes::BareCubes(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {
    impl_->ok = impl_->open();
}
BareCubes::~BareCubes() = default;
bool BareCubes::ok() const { return impl_->ok; }
void BareCubes::drawFrame() {
    if (impl_->ok) impl_->draw();
}
bool BareCubes::saveScreenshot(const std::string& path) {
    if (!impl_->ok) return false;
    const int w = impl_->width, h = impl_->height;
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    // Draws a new frame and holds back the swap, because the back buffer's contents are undefined
    // once swapped. The swap below then shows it.
    impl_->draw(false);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom, a PNG's at the top. The flag is global to the writer, so it
    // is put back for other callers.
    stbi_flip_vertically_on_write(1);
    const bool ok = stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
    stbi_flip_vertically_on_write(0);
    SDL_GL_SwapWindow(impl_->window);
    return ok;
}

std::string BareCubes::driverName() const {
    if (!impl_->ok) return {};
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " | " + (v ? v : "?");
}

}  // namespace desktop
