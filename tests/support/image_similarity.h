// How alike two pictures look: the structural similarity (SSIM) of their luminance, measured at
// the scale at which a player makes out shapes. Both pictures are first averaged over blocks of
// `block` x `block` pixels (per-pixel grain is noise to any SSIM by construction; what matters
// is whether a trunk or a figure can still be told from what stands around it), then compared in
// every 8 x 8 window of blocks with the usual constants, and the windows' mean is returned:
// 1 for equal pictures, near 0 for unrelated ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nw::test {

// `a` and `b` are RGBA, `width` x `height`, rows in the same order.
inline double StructuralSimilarity(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                                   int height, int block = 4) {
    const int w = width / block, h = height / block;
    constexpr int kWindow = 8;
    if (w < kWindow || h < kWindow || a.size() != b.size() ||
        a.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return 0;
    }
    auto reduce = [&](const std::vector<uint8_t>& p) {
        std::vector<double> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0);
        for (int y = 0; y < h * block; ++y) {
            for (int x = 0; x < w * block; ++x) {
                const uint8_t* px = &p[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                out[static_cast<size_t>(y / block) * static_cast<size_t>(w) + static_cast<size_t>(x / block)] +=
                    0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
            }
        }
        for (double& v : out) v /= block * block;
        return out;
    };
    const std::vector<double> x = reduce(a), y = reduce(b);
    // Summed-area tables of x, y, x², y² and xy give every window's moments in constant time.
    const size_t stride = static_cast<size_t>(w) + 1;
    std::vector<double> sx(stride * (static_cast<size_t>(h) + 1)), sy(sx.size()), sxx(sx.size()), syy(sx.size()),
        sxy(sx.size());
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const size_t at = static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i);
            const size_t s = (static_cast<size_t>(j) + 1) * stride + static_cast<size_t>(i) + 1;
            const double vx = x[at], vy = y[at];
            auto fill = [&](std::vector<double>& t, double v) { t[s] = v + t[s - 1] + t[s - stride] - t[s - stride - 1]; };
            fill(sx, vx);
            fill(sy, vy);
            fill(sxx, vx * vx);
            fill(syy, vy * vy);
            fill(sxy, vx * vy);
        }
    }
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const double n = kWindow * kWindow;
    double sum = 0;
    int windows = 0;
    for (int j = 0; j + kWindow <= h; ++j) {
        for (int i = 0; i + kWindow <= w; ++i) {
            const size_t a0 = static_cast<size_t>(j) * stride + static_cast<size_t>(i);
            const size_t a1 = a0 + kWindow, b0 = a0 + kWindow * stride, b1 = b0 + kWindow;
            auto box = [&](const std::vector<double>& t) { return t[b1] - t[a1] - t[b0] + t[a0]; };
            const double mx = box(sx) / n, my = box(sy) / n;
            const double vx = box(sxx) / n - mx * mx, vy = box(syy) / n - my * my, cov = box(sxy) / n - mx * my;
            sum += (2 * mx * my + c1) * (2 * cov + c2) / ((mx * mx + my * my + c1) * (vx + vy + c2));
            ++windows;
        }
    }
    return sum / windows;
}

}  // namespace nw::test
