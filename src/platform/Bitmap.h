#pragma once
// A picture of 32-bit pixels, the surface every drawing of the program ends up on.
//
// Colours (TColor) are 24-bit values with red in the low byte, green in the middle byte and
// blue in the high byte. The pixel buffer itself is stored row by row from the top, each pixel
// as 0xFFRRGGBB, so that a widget can show it directly as a 32-bit RGB image.
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// Largest bitmap the program makes: each side at most this many pixels ...
constexpr std::int64_t MaxBitmapSide = 65535;
// ... and at most this many pixels in all.
constexpr std::int64_t MaxBitmapPixels = 1000000000;

class Canvas;

class Bitmap {
public:
  Bitmap();                       // 0 x 0
  Bitmap(int width, int height);  // white all over
  Bitmap(const Bitmap& other);    // copies the pixels and the resolution; own canvas
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap();

  int Width() const { return W; }
  int Height() const { return H; }
  bool Empty() const { return W == 0 || H == 0; }

  // A bitmap that gets a new size is white all over (also when the size does not change).
  // Raises PictureError for a negative size or one above the limits above, before allocating.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, H); }
  void SetHeight(int height) { SetSize(W, height); }

  // Exchanges pixels, size and resolution with other; each keeps its own canvas. Hands a large
  // drawing on without a copy.
  void Swap(Bitmap& other) noexcept;

  // Colour of a pixel; a pixel outside the bitmap answers white.
  TColor Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= W || y >= H) return clWhite;
    return FromArgb(Data[std::size_t(y) * std::size_t(W) + std::size_t(x)]);
  }
  // Sets one pixel; outside the bitmap nothing happens.
  void SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    Data[std::size_t(y) * std::size_t(W) + std::size_t(x)] = ToArgb(color);
  }

  // Rows from the top, Width() pixels each, every pixel 0xFFRRGGBB.
  const std::uint32_t* Bits() const { return Data.data(); }
  std::uint32_t* Bits() { return Data.data(); }

  // Resolution written into picture files, in dots per inch (0 = unknown).
  double DotsPerInch = 0;

  Canvas& GetCanvas() { return *Surface; }

  static std::uint32_t ToArgb(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
  static TColor FromArgb(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
  }

private:
  int W = 0;
  int H = 0;
  std::vector<std::uint32_t, tLargeAllocator<std::uint32_t>> Data;
  std::unique_ptr<Canvas> Surface;
};
