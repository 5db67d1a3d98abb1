// Paints the built-in source picture: two grey glass hearts and a rose on a dark background,
// 341 x 293 points with red = green = blue. Run as `make_source_picture OUT.bmp`.
//
// Each object is an implicit shape with a distance-like field: the field's value gives soft,
// anti-aliased edges, and its gradient gives the normal that the glass and petal shading use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <numbers>

#include "vcl/core/bmp.h"
#include "vcl/core/files.h"

namespace {

constexpr int width = 341;
constexpr int height = 293;
constexpr double background = 14.0;
constexpr double knee = 176.0;
constexpr double headroom = 46.0;

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A small, repeatable grain so that smooth shading spreads over neighbouring grey values.
double grain(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0 - 0.5;
}

// The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 = 0, as a field that is negative inside;
// dividing by the gradient's length makes it roughly a distance in the heart's units.
double heart_field(double x, double y) {
  const double a = x * x + y * y - 1;
  const double f = a * a * a - x * x * y * y * y;
  const double dfx = 6 * x * a * a - 2 * x * y * y * y;
  const double dfy = 6 * y * a * a - 3 * x * x * y * y;
  return f / std::max(std::hypot(dfx, dfy), 1e-3);
}

struct Heart {
  double cx, cy, size, tilt;

  // Heart coordinates of picture point (px, py): y up, unit size.
  void local(double px, double py, double& x, double& y) const {
    const double dx = (px - cx) / size;
    const double dy = (cy - py) / size;
    x = dx * std::cos(tilt) - dy * std::sin(tilt);
    y = dx * std::sin(tilt) + dy * std::cos(tilt);
  }

  // Coverage (0 to 1) and grey value of the glass at the point.
  double shade(double px, double py, double& coverage) const {
    double x, y;
    local(px, py, x, y);
    const double d = heart_field(x, y) * size;  // in points, negative inside
    coverage = 1 - smoothstep(-1.0, 1.0, d);
    if (coverage <= 0)
      return 0;
    const double depth = std::clamp(-d / (size * 0.55), 0.0, 1.0);
    // Thick glass is darker in the middle and bright where it turns away (the rim).
    const double rim = std::pow(1 - depth, 5.0);
    const double body = 52 + 30 * (0.5 + 0.5 * y) * (1 - depth) + 18 * depth * (0.5 - 0.5 * x);
    // The light comes from the upper left: a long highlight and a small hot spot.
    const double hx = x + 0.42, hy = y - 0.38;
    const double streak = std::exp(-(hx * hx * 9 + hy * hy * 40 + hx * hy * 24));
    const double spot = std::exp(-((x + 0.5) * (x + 0.5) + (y - 0.55) * (y - 0.55)) * 160);
    // Light passing through leaves a caustic near the lower right.
    const double cx2 = x - 0.25, cy2 = y + 0.35;
    const double caustic = std::exp(-(cx2 * cx2 + cy2 * cy2) * 22);
    return body + 115 * rim + 120 * streak + 255 * spot + 55 * caustic;
  }
};

struct Rose {
  double cx, cy, radius;

  // Rings of petals from the outside in, each ring turned against the one under it; a bud
  // winds in a spiral at the centre.
  double shade(double px, double py, double& coverage) const {
    const double dx = (px - cx) / radius;
    const double dy = (py - cy) / radius;
    const double r = std::hypot(dx, dy);
    const double theta = std::atan2(dy, dx);
    coverage = 0;
    double value = 0;
    constexpr int rings = 5;
    for (int k = 0; k < rings; ++k) {
      const double ring_radius = 1.0 - 0.17 * k;
      const int petals = 5;
      const double sector = 2 * std::numbers::pi / petals;
      const double turned = theta + 0.63 * k + 10 * std::numbers::pi;
      const double u = turned / sector - std::floor(turned / sector);
      const double edge = ring_radius * (0.8 + 0.2 * std::sin(std::numbers::pi * u));
      const double c = 1 - smoothstep(edge - 0.025, edge + 0.025, r);
      if (c <= 0)
        continue;
      // A petal is lit on its curled lip, darker in its creases and where the next ring
      // overlaps it.
      const double lip = smoothstep(0.55, 1.0, r / edge);
      const double crease = std::pow(std::sin(std::numbers::pi * u), 0.6);
      const double next_edge = ring_radius - 0.17;
      const double shadow =
          k + 1 < rings ? 1 - 0.6 * std::exp(-std::max(r - next_edge, 0.0) * 14) : 1;
      const double petal = (48 + 70 * crease + 95 * lip * crease) * shadow + 18 * k;
      value = value + (petal - value) * c;
      coverage = std::max(coverage, c);
    }
    if (r < 0.2) {
      const double spiral = theta / (2 * std::numbers::pi) + 1.6 * std::log(std::max(r, 0.01));
      const double phase = spiral - std::floor(spiral);
      value = 70 + 110 * std::pow(phase, 1.5) * smoothstep(0.0, 0.1, phase);
    }
    return value;
  }
};

// A stem with two leaves under the rose, drawn as thick soft curves.
double stem_shade(double px, double py, double& coverage) {
  double best = 1e9, lit = 0;
  for (int i = 0; i <= 60; ++i) {
    const double t = i / 60.0;
    const double sx = 176 + 18 * std::sin(t * 2.6);
    const double sy = 112 + 150 * t;
    const double d = std::hypot(px - sx, py - sy);
    if (d < best) {
      best = d;
      lit = (px - sx) / 3.2;
    }
  }
  coverage = 1 - smoothstep(2.2, 3.4, best);
  double leaf_cover = 0, leaf_value = 0;
  for (const double side : {-1.0, 1.0}) {
    const double lx = px - (181 + side * 20), ly = py - (190 + side * 16);
    const double a = 0.6 * side;
    const double u = lx * std::cos(a) + ly * std::sin(a);
    const double v = -lx * std::sin(a) + ly * std::cos(a);
    const double e = (u * u) / (22.0 * 22.0) + (v * v) / (8.0 * 8.0);
    const double c = 1 - smoothstep(0.85, 1.1, e);
    if (c > leaf_cover) {
      leaf_cover = c;
      // The vein runs along the leaf; each half is lit a little differently.
      leaf_value = 58 + 30 * (v > 0 ? 1 : 0.4) * (1 - e) + 38 * std::exp(-v * v * 2.0);
    }
  }
  const double stem_value = 62 + 34 * (1 - std::abs(lit));
  if (leaf_cover > coverage) {
    coverage = leaf_cover;
    return leaf_value;
  }
  return stem_value;
}

double blend(double under, double over, double coverage) {
  return under + (over - under) * coverage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  const Heart hearts[] = {{92, 168, 70, 0.22}, {262, 176, 62, -0.24}};
  const Rose rose{178, 84, 50};

  vcl::Rgb24Image image{width, height, {}};
  image.bgr.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // A soft light behind the objects fades into the flat background.
      const double glow =
          70 * std::exp(-(std::pow((px - 178) / 150, 2) + std::pow((py - 150) / 125, 2)) * 1.1);
      double grey = background + std::max(glow - 19.0, 0.0);
      double coverage;
      const double stem = stem_shade(px, py, coverage);
      grey = blend(grey, stem, coverage);
      for (const Heart& heart : hearts) {
        const double glass = heart.shade(px, py, coverage);
        // Glass lets some of what is behind it show through.
        grey = blend(grey, 0.82 * glass + 0.18 * grey, coverage);
      }
      const double petals = rose.shade(px, py, coverage);
      grey = blend(grey, petals, coverage);
      if (grey > background + 0.5)
        grey += 3 * grain(x, y);
      // Highlights roll off softly instead of clipping to flat white.
      if (grey > knee)
        grey = knee + headroom * (1 - std::exp(-(grey - knee) / headroom));
      const auto value = static_cast<std::uint8_t>(std::clamp(std::lround(grey), 0L, 255L));
      image.bgr.insert(image.bgr.end(), {value, value, value});
    }
  }
  try {
    vcl::write_file(argv[1], vcl::encode_bmp(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
