/*
 * Writes a bitmap as BMP bytes in Base64 behind a fixed prefix, and reads such text back.
 * EmbedPicture runs EncodeBmp, then Base64; DecodeEmbeddedPicture goes the other way, checking the
 * prefix before FromBase64 and calling DecodeBmp last. Faulty Base64 raises InputError before any
 * byte reaches DecodeBmp.
 */
#include "scene/EmbeddedPicture.h"

#include "formats/BmpFile.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr const char* Prefix = "data:image/bmp;base64,";
constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    // n bytes fill n + 1 characters and the rest is padding: the single byte 0x4D gives the
    // sextets 19 and 16, so "TQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? Alphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict: groups of four, padding only at the end.
std::vector<std::uint8_t> FromBase64(const std::string& text, std::size_t begin) {
  const auto bad = [] { throw InputError("Das eingebettete Bild ist kein gültiges Base64."); };
  // begin must not lie past the end, or the unsigned difference wraps; the caller's prefix check
  // sees to that.
  if ((text.size() - begin) % 4 != 0) bad();
  std::vector<std::uint8_t> bytes;
  bytes.reserve((text.size() - begin) / 4 * 3);
  for (std::size_t i = begin; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // In earlier groups Sextet refuses "=". "TQ=Q" counts one pad, so its third character still
    // goes to Sextet and fails.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int v = k < 4 - std::size_t(pad) ? Sextet(text[i + k]) : 0;
      if (v < 0) bad();
      group = group << 6 | std::uint32_t(v);
    }
    bytes.push_back(std::uint8_t(group >> 16));
    if (pad < 2) bytes.push_back(std::uint8_t(group >> 8));
    if (pad < 1) bytes.push_back(std::uint8_t(group));
  }
  return bytes;
}
}  // namespace

// The media type is not looked at, so a data URI of another type gets DecodeEmbeddedPicture's
// message instead of being taken for a file name.
bool IsEmbeddedPicture(const std::string& text) { return text.rfind("data:", 0) == 0; }

std::string EmbedPicture(const Bitmap& picture) { return Prefix + Base64(EncodeBmp(picture)); }

Bitmap DecodeEmbeddedPicture(const std::string& text) {
  const std::string prefix = Prefix;
  if (text.rfind(prefix, 0) != 0)
    throw InputError("Ein eingebettetes Bild muss mit „" + prefix + "“ beginnen.");
  const std::vector<std::uint8_t> bytes = FromBase64(text, prefix.size());
  return DecodeBmp(bytes.data(), bytes.size());
}
