// Checks a screenshot: it must not be blank, and given colour ranges must cover a plausible
// share of given regions (text drawn in a known colour over a known background).
//
// usage: tumble_shotcheck FILE [--min-stddev S] [--region NAME X0 Y0 X1 Y1 RMIN GMIN BMIN RMAX GMAX BMAX MINFRAC MAXFRAC]...
// Region corners are fractions of the image (0..1, origin top-left); colours 0..255; the share
// of matching pixels must lie in [MINFRAC, MAXFRAC]. Exit 0 when every check passes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/platform/ImageFiles.h"

namespace {

struct Region {
    std::string name;
    float x0, y0, x1, y1;
    int lo[3], hi[3];
    float minFrac, maxFrac;
};

double LumaStdDev(const engine::Image& img) {
    double sum = 0, sq = 0;
    const size_t n = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    for (size_t i = 0; i < n; ++i) {
        const double l = 0.299 * img.rgba[i * 4] + 0.587 * img.rgba[i * 4 + 1] + 0.114 * img.rgba[i * 4 + 2];
        sum += l;
        sq += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

float Share(const engine::Image& img, const Region& r) {
    const int x0 = static_cast<int>(r.x0 * static_cast<float>(img.width)), x1 = static_cast<int>(r.x1 * static_cast<float>(img.width));
    const int y0 = static_cast<int>(r.y0 * static_cast<float>(img.height)), y1 = static_cast<int>(r.y1 * static_cast<float>(img.height));
    long hit = 0, total = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
            bool in = true;
            for (int k = 0; k < 3; ++k) in = in && p[k] >= r.lo[k] && p[k] <= r.hi[k];
            hit += in ? 1 : 0;
            ++total;
        }
    return total ? static_cast<float>(hit) / static_cast<float>(total) : 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tumble_shotcheck FILE [--min-stddev S] [--region ...]\n");
        return 2;
    }
    double minStdDev = 10.0;
    std::vector<Region> regions;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--min-stddev" && i + 1 < argc) {
            minStdDev = std::atof(argv[++i]);
        } else if (a == "--region" && i + 13 < argc) {
            Region r;
            r.name = argv[++i];
            r.x0 = static_cast<float>(std::atof(argv[++i]));
            r.y0 = static_cast<float>(std::atof(argv[++i]));
            r.x1 = static_cast<float>(std::atof(argv[++i]));
            r.y1 = static_cast<float>(std::atof(argv[++i]));
            for (int& v : r.lo) v = std::atoi(argv[++i]);
            for (int& v : r.hi) v = std::atoi(argv[++i]);
            r.minFrac = static_cast<float>(std::atof(argv[++i]));
            r.maxFrac = static_cast<float>(std::atof(argv[++i]));
            regions.push_back(r);
        } else {
            std::fprintf(stderr, "tumble_shotcheck: bad argument %s\n", a.c_str());
            return 2;
        }
    }
    engine::Image img;
    if (!engine::ImageFiles::LoadPng(argv[1], img) || img.width == 0) {
        std::fprintf(stderr, "tumble_shotcheck: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    const double sd = LumaStdDev(img);
    std::printf("%s: %dx%d, luminance std-dev %.1f (min %.1f)\n", argv[1], img.width, img.height, sd, minStdDev);
    if (sd < minStdDev) ++failures;
    for (const Region& r : regions) {
        const float share = Share(img, r);
        const bool ok = share >= r.minFrac && share <= r.maxFrac;
        std::printf("  %-12s %.4f of the region matches (want %.4f..%.4f) %s\n", r.name.c_str(), share, r.minFrac, r.maxFrac,
                    ok ? "ok" : "FAIL");
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
