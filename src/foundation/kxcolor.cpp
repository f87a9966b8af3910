/*
 * Converts a colour to integer hue, lightness and saturation and shifts it in those terms. An
 * adjustment takes the three values, moves each by its percentage and rebuilds the channels. Hue
 * is a circle of 255 steps, with red at 0, green at 85 and blue at 170.
 */
#include "foundation/kxcolor.h"

#include <algorithm>

namespace {

constexpr int kMax = 255;
constexpr int kGreyHue = 170;

int HueToComponent(int m1, int m2, int h) {
  if (h < 0) h += kMax;
  if (h > kMax) h -= kMax;
  if (h < 42) return m1 + ((m2 - m1) * h + 21) / 42;
  if (h < 127) return m2;
  if (h < 170) return m1 + ((m2 - m1) * (170 - h) + 21) / 42;
  return m1;
}

// A positive percentage covers that share of the way to 255, a negative one of the way to 0: 100
// becomes 177 at 50 and 50 at -50.
int Move(int v, int percent) {
  double r = percent > 0 ? v + percent * (kMax - v) / 100.0 : v * (percent + 100) / 100.0;
  return static_cast<int>(r);
}

}  // namespace

void KxColor::GetHLS(int& h, int& l, int& s) const {
  int r = Red(), g = Green(), b = Blue();
  int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  l = ((mx + mn) * kMax + kMax) / (2 * kMax);
  // Grey leaves here, as d would be 0 in the divisions below; its hue is blue's, so raising only
  // the saturation tints a mid-grey blue.
  if (mx == mn) {
    s = 0;
    h = kGreyHue;
    return;
  }
  int d = mx - mn;
  if (l <= kMax / 2)
    s = (d * kMax + (mx + mn) / 2) / (mx + mn);
  else
    s = (d * kMax + (2 * kMax - mx - mn) / 2) / (2 * kMax - mx - mn);
  int rd = ((mx - r) * 42 + d / 2) / d;
  int gd = ((mx - g) * 42 + d / 2) / d;
  int bd = ((mx - b) * 42 + d / 2) / d;
  if (r == mx)
    h = bd - gd;
  else if (g == mx)
    h = 85 + rd - bd;
  else
    h = 170 + gd - rd;
  if (h < 0) h += kMax;
  if (h > kMax) h -= kMax;
}

void KxColor::AdjustHLS(int hue, int lightness, int saturation) {
  int h, l, s;
  GetHLS(h, l, s);
  h = Move(h, hue);
  l = Move(l, lightness);
  s = Move(s, saturation);
  int r, g, b;
  if (s == 0) {
    r = g = b = l;
  } else {
    int m2 = l <= kMax / 2 ? (l * (kMax + s) + 127) / kMax : l + s - (l * s + 127) / kMax;
    int m1 = 2 * l - m2;
    r = (HueToComponent(m1, m2, h + 85) * kMax + 127) / kMax;
    g = (HueToComponent(m1, m2, h) * kMax + 127) / kMax;
    b = (HueToComponent(m1, m2, h - 85) * kMax + 127) / kMax;
  }
  *this = KxColor(std::clamp(r, 0, kMax), std::clamp(g, 0, kMax), std::clamp(b, 0, kMax));
}
