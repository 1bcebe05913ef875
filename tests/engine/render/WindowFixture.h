#pragma once
// Window tests need a display with OpenGL. Without one a test runs itself
// again under xvfb-run (Mesa's software renderer) and passes or fails with
// that run; without xvfb-run it is skipped.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

namespace window_test {

inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

inline bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs `command` under xvfb-run, or directly when there is a display; the exit code.
inline int RunWithDisplay(const std::string& command) {
    // Mesa's and X's own allocations are not this game's leaks.
    std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
    std::string full = HasDisplay() ? env + command
                                    : env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + command;
    const int status = std::system(full.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a test body: without a display, reruns just this test under xvfb-run and ends.
#define TYCOON_REQUIRE_DISPLAY()                                                                              \
    do {                                                                                                      \
        if (!window_test::HasDisplay()) {                                                                     \
            if (!window_test::HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run (scripts/install-deps)"; \
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();                       \
            const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();               \
            ASSERT_EQ(window_test::RunWithDisplay("'" + self + "' --gtest_filter=" + info->test_suite_name() + \
                                                  "." + info->name()),                                        \
                      0);                                                                                     \
            return;                                                                                           \
        }                                                                                                     \
    } while (0)

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// An RGBA image, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    static Picture Load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
        if (data) {
            p.pixels.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }
    // (x, y) with y counted from the top.
    Rgb At(int x, int y) const {
        const unsigned char* q = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {q[0], q[1], q[2]};
    }
    // Pixels within `tolerance` of `c` in the box [x0, x1) x [y0, y1).
    int Count(Rgb c, int x0, int y0, int x1, int y1, int tolerance = 12) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), c, tolerance) ? 1 : 0;
        return n;
    }
    static bool Near(Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace window_test
