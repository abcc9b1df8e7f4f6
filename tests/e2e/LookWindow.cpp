// Reads pixels of a window as the X server shows it: one grab of the rectangle that
// holds the points asked for, far cheaper than a screenshot of the whole window.
//   quorvel-e2e-look WINDOW_ID X Y [X Y ...]   (window pixels, top-left origin)
// Prints "r g b" for each point, one line each; "-1 -1 -1" for one outside the window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The bits of a channel mask, scaled to 0..255.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: quorvel-e2e-look WINDOW_ID X Y [X Y ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quorvel-e2e-look: cannot open the display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "quorvel-e2e-look: no window %s\n", argv[1]);
        return 1;
    }
    std::vector<int> xs, ys;
    for (int i = 2; i + 1 < argc; i += 2) {
        xs.push_back(std::atoi(argv[i]));
        ys.push_back(std::atoi(argv[i + 1]));
    }
    int x0 = attributes.width, y0 = attributes.height, x1 = -1, y1 = -1;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= attributes.width || ys[i] >= attributes.height)
            continue;
        x0 = std::min(x0, xs[i]);
        y0 = std::min(y0, ys[i]);
        x1 = std::max(x1, xs[i]);
        y1 = std::max(y1, ys[i]);
    }
    XImage* image = nullptr;
    if (x1 >= 0) {
        image = XGetImage(display, window, x0, y0, static_cast<unsigned>(x1 - x0 + 1),
                          static_cast<unsigned>(y1 - y0 + 1), AllPlanes, ZPixmap);
        if (image == nullptr) {
            std::fprintf(stderr, "quorvel-e2e-look: cannot read the window\n");
            XCloseDisplay(display);
            return 1;
        }
    }
    for (size_t i = 0; i < xs.size(); ++i) {
        if (image == nullptr || xs[i] < x0 || xs[i] > x1 || ys[i] < y0 || ys[i] > y1) {
            std::printf("-1 -1 -1\n");
            continue;
        }
        const unsigned long pixel = XGetPixel(image, xs[i] - x0, ys[i] - y0);
        std::printf("%d %d %d\n", channel(pixel, image->red_mask),
                    channel(pixel, image->green_mask), channel(pixel, image->blue_mask));
    }
    if (image != nullptr) XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
