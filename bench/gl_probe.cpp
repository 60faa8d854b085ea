// The bare GL probe: the floor under the game's rendered frame and window memory. A 540x960
// SDL window with an OpenGL 3.3 core context and no engine, drawing a field of lit boxes
// (about 29k triangles in 301 draws unless told otherwise, each draw with its own matrix
// and colour, depth tested) as fast as it can for the given seconds. It prints what the
// game's --bench window run prints, so scripts/bench sets the two side by side:
//   bench: rendered_frame_us median M p99 P mean A
//   bench: peak_rss_mib R
//
//   gl_probe [SECONDS [TRIANGLES [DRAWS]]]     defaults 20, 29000, 301
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Locations 0 and 1 must match the attribute pointers set in main. The normal passes through
// unrotated, which holds because Mvp only translates and projects.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
out vec3 n;
void main() { n = normal; gl_Position = mvp * vec4(position, 1.0); })";

// Brightness runs from 0.35 for a face turned away from the light to about 1 for one facing it. An
// upward normal gives 0.35 + 0.65 * 0.8 = 0.87.
const char* kFragment = R"(#version 330 core
in vec3 n;
uniform vec3 color;
out vec4 outColor;
void main() { outColor = vec4(color * (0.35 + 0.65 * max(dot(normalize(n), vec3(0.4, 0.8, 0.45)), 0.0)), 1.0); })";

GLuint Compile(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// One indexed mesh of `boxes` boxes (4 corners and 2 triangles a face) in a row along x, as
// the game's meshes are drawn.
struct BoxRow {
    // Six floats a vertex; the division by 6 in Boxes and the stride in main both depend on this
    // layout.
    std::vector<float> vertices;  // position, normal
    std::vector<unsigned> indices;
};

// Each face gets its own four corners, so normals stay flat: 24 vertices and 36 indices a box.
// Boxes are 0.08 wide and start 0.12 apart, leaving gaps of 0.04.
BoxRow Boxes(int boxes) {
    BoxRow row;
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int b = 0; b < boxes; ++b) {
        float x0 = static_cast<float>(b) * 0.12f;
        for (const auto& f : faces) {
            int axis = f[0] != 0 ? 0 : f[1] != 0 ? 1 : 2;  // the face's normal axis
            // The other two axes in cyclic order, which the corner signs then span. For a y face,
            // axis 1, u is 2 and w is 0.
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            // Taken before the face's corners are appended, so it is the index of the first of
            // them.
            auto base = static_cast<unsigned>(row.vertices.size() / 6);
            for (const auto& c : corners) {
                float p[3];
                p[axis] = f[axis] * 0.04f;
                p[u] = c[0] * 0.04f;
                p[w] = c[1] * 0.04f;
                row.vertices.insert(row.vertices.end(), {p[0] + x0, p[1], p[2], f[0], f[1], f[2]});
            }
            // Two triangles sharing the diagonal from corner 0 to corner 2. With base 4 the
            // indices are 4, 5, 6, 4, 6, 7.
            for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) row.indices.push_back(base + k);
        }
    }
    return row;
}

// A column-major perspective-times-translation matrix looking down -z.
void Mvp(float tx, float ty, float tz, float* m) {
    // A vertical field of view of 60 degrees, so f is about 1.732. Dividing by the aspect of
    // 0.5625 makes the x scale about 3.079, which keeps boxes square in the tall window.
    const float f = 1.0f / std::tan(0.5f * 60.0f * 3.14159265f / 180.0f), aspect = float(kWidth) / kHeight;
    const float near = 0.1f, far = 200.0f;
    // Each group of four is a column. The -1 puts -z into w for the perspective divide, and depth
    // maps z = -0.1 to -1 and z = -200 to 1.
    float p[16] = {f / aspect,
                   0,
                   0,
                   0,
                   0,
                   f,
                   0,
                   0,
                   0,
                   0,
                   (far + near) / (near - far),
                   -1,
                   0,
                   0,
                   2 * far * near / (near - far),
                   0};
    // A translation on the right changes only the last column, so the first three are kept as
    // copied. With tz = -6, m[15] becomes 6.
    std::copy(p, p + 16, m);
    // times a translation
    for (int r = 0; r < 4; ++r) m[12 + r] = p[r] * tx + p[4 + r] * ty + p[8 + r] * tz + p[12 + r];
}

// VmHWM is the kernel's high-water mark of resident memory in kB. stod skips the padding and stops
// at the unit, so 51200 kB gives 50. Without such a line the result is 0.
long PeakRssMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::lround(std::stod(line.substr(6)) / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    int triangles = argc > 2 ? std::atoi(argv[2]) : 29000;
    int draws = argc > 3 ? std::atoi(argv[3]) : 301;
    // atof and atoi give 0 for text that is not a number, so this rejects it too. It also keeps
    // draws from being a zero divisor below.
    if (seconds <= 0 || triangles <= 0 || draws <= 0) {
        std::fprintf(stderr, "usage: gl_probe [SECONDS [TRIANGLES [DRAWS]]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_probe: no video: %s\n", SDL_GetError());
        return 1;
    }
    // The attributes must be set before the window is created, as SDL picks its pixel format and
    // context from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("gl probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    // A failed window leaves the context null as well, so one check covers both. Creating the
    // context also makes it current for the GL calls that follow.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_probe: no GL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    // With vsync on, the swap would wait for the display and the times would show its refresh
    // rate, not the drawing cost.
    SDL_GL_SetSwapInterval(0);

    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    GLint mvpAt = glGetUniformLocation(program, "mvp"), colorAt = glGetUniformLocation(program, "color");

    // Twelve triangles a box. The defaults give 29000 / 301 = 96, so 8 boxes a draw and 28896
    // triangles a frame. The floor of one box means a small request can draw more than it asked
    // for.
    int boxesPerDraw = std::max(1, triangles / draws / 12);
    BoxRow mesh = Boxes(boxesPerDraw);
    GLuint vao = 0, buffers[2] = {};
    glGenVertexArrays(1, &vao);
    // Bound first because it records the index buffer and attribute setup below; a core profile
    // context needs one to draw.
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The pointer argument is a byte offset into the bound array buffer: positions start at 0,
    // normals at 12, with 24 bytes a vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, kWidth, kHeight);
    const auto indices = static_cast<GLsizei>(mesh.indices.size());

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    auto start = Clock::now();
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        // Events are drained before t0, so handling them is not timed. They are discarded: only
        // elapsed time ends the loop.
        while (SDL_PollEvent(&e)) {
        }
        auto t0 = Clock::now();
        double elapsed = std::chrono::duration<double>(t0 - start).count();
        if (elapsed >= seconds) break;
        glClearColor(0.55f, 0.75f, 0.95f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int d = 0; d < draws; ++d) {
            float m[16];
            float sway = 0.2f * std::sin(static_cast<float>(frame) * 0.05f + static_cast<float>(d));
            // Seven columns 0.6 apart, with a new row every seven draws by integer division. 301
            // draws fill 43 rows, from y = -3.0 to 3.3.
            Mvp(-2.0f + static_cast<float>(d % 7) * 0.6f + sway, -3.0f + static_cast<float>(d / 7) * 0.15f,
                -6.0f - static_cast<float>(d % 5) * 0.5f, m);
            // No transpose, since Mvp already writes columns.
            glUniformMatrix4fv(mvpAt, 1, GL_FALSE, m);
            glUniform3f(colorAt, 0.3f + 0.7f * static_cast<float>(d % 3) / 2, 0.5f,
                        0.9f - 0.1f * static_cast<float>(d % 4));
            glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
        }
        // The swap falls inside the timed span, so a frame's time includes presenting it.
        SDL_GL_SwapWindow(window);
        // The first second holds the shader builds, as the game's window run leaves it out.
        if (elapsed >= 1.0)
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // A run of one second or less collects no frames, so it prints only the memory line.
    if (!frames.empty()) {
        double mean = 0;
        for (double us : frames) mean += us / static_cast<double>(frames.size());
        std::sort(frames.begin(), frames.end());
        // Prints the triangles really drawn, not the number asked for. With 200 frames the sorted
        // picks are entries 100 and 198.
        std::printf("bench: rendered_frame_us median %ld p99 %ld mean %ld (%d triangles in %d draws)\n",
                    std::lround(frames[frames.size() / 2]),
                    std::lround(frames[std::min(frames.size() - 1, frames.size() * 99 / 100)]),
                    std::lround(mean), boxesPerDraw * 12 * draws, draws);
    }
    std::printf("bench: peak_rss_mib %ld\n", PeakRssMib());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
