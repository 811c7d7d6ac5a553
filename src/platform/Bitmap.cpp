/*
 * Manages a bitmap's pixel buffer, size and resolution. Each canvas is built for its own bitmap
 * and stays with it, so assignment and Swap leave Surface alone.
 */
#include "platform/Bitmap.h"

#include "platform/Canvas.h"
#include "platform/Errors.h"

namespace {
constexpr std::uint32_t WhitePixel = 0xFFFFFFFFu;
}

Bitmap::Bitmap() : Surface(std::make_unique<Canvas>(*this)) {}

Bitmap::Bitmap(int width, int height) : Bitmap() { SetSize(width, height); }

Bitmap::Bitmap(const Bitmap& other)
    : DotsPerInch(other.DotsPerInch),
      W(other.W),
      H(other.H),
      Data(other.Data),
      Surface(std::make_unique<Canvas>(*this)) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    W = other.W;
    H = other.H;
    Data = other.Data;
    DotsPerInch = other.DotsPerInch;
  }
  return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int width, int height) {
  // The product is formed in 64 bits: 65535 × 65535 passes both side checks but would overflow an
  // int.
  if (width < 0 || height < 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
      std::int64_t(width) * height > MaxBitmapPixels)
    throw PictureError("Ein Bild von " + std::to_string(width) + " × " + std::to_string(height) +
                       " Pixeln ist zu groß.");
  // Allocated before any member changes, so a failed allocation leaves the bitmap as it was.
  decltype(Data) fresh(std::size_t(width) * std::size_t(height), WhitePixel);
  Data.swap(fresh);
  W = width;
  H = height;
}

void Bitmap::Swap(Bitmap& other) noexcept {
  std::swap(W, other.W);
  std::swap(H, other.H);
  Data.swap(other.Data);
  std::swap(DotsPerInch, other.DotsPerInch);
}
