#include "formats/MeshFile.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numeric>

namespace {

// A model file larger than this is refused before it is read (5,000,000 triangles of ASCII STL
// take about 1.3 GB).
constexpr std::uint64_t MaxMeshFileBytes = std::uint64_t(2) << 30;

[[noreturn]] void Fail(const std::string& name, const std::string& detail) {
  throw MeshFileError("Das 3D-Modell „" + name + "“ kann nicht gelesen werden: " + detail);
}

[[noreturn]] void FailAt(const std::string& name, std::size_t line, const std::string& detail) {
  Fail(name, "Zeile " + std::to_string(line) + ": " + detail);
}

void CheckCount(const std::string& name, std::size_t triangles) {
  if (triangles > MaxMeshTriangles)
    Fail(name, "es hat " + std::to_string(triangles) + " Dreiecke, mehr als die erlaubten " +
                   std::to_string(MaxMeshTriangles) + ".");
}

// The lines of a text, each with its number (from 1) and cut into words at blanks and tabs. A
// line ends at '\n'; a '\r' before it belongs to no word.
class tLines {
public:
  explicit tLines(std::string_view text) : Text(text) {}

  bool Next() {
    if (Pos >= Text.size()) return false;
    const std::size_t end = std::min(Text.find('\n', Pos), Text.size());
    std::string_view line = Text.substr(Pos, end - Pos);
    Pos = end + 1;
    ++LineNo;
    Words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i > start) Words.push_back(line.substr(start, i - start));
    }
    return true;
  }
  std::size_t Line() const { return LineNo; }
  std::vector<std::string_view> Words;

private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
  std::string_view Text;
  std::size_t Pos = 0;
  std::size_t LineNo = 0;
};

// A word as a finite number; false for anything else (also "nan" and "inf").
bool ReadNumber(std::string_view word, double& value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Three finite numbers from words[first ..]; a missing or bad one fails naming the line.
tMeshPoint ReadPoint(const std::vector<std::string_view>& words, std::size_t first, const std::string& name,
                     std::size_t line) {
  if (words.size() < first + 3)
    FailAt(name, line, "„" + std::string(words.front()) + "“ braucht drei Koordinaten.");
  tMeshPoint p;
  for (std::size_t k = 0; k < 3; ++k)
    if (!ReadNumber(words[first + k], p[k]))
      FailAt(name, line, "„" + std::string(words[first + k]) + "“ ist keine endliche Zahl.");
  return p;
}

bool ZeroArea(const tMeshPoint& a, const tMeshPoint& b, const tMeshPoint& c) {
  const long double ux = (long double)b[0] - a[0], uy = (long double)b[1] - a[1],
                    uz = (long double)b[2] - a[2];
  const long double vx = (long double)c[0] - a[0], vy = (long double)c[1] - a[1],
                    vz = (long double)c[2] - a[2];
  return uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0;
}

// Makes equal points one (the first of them by index keeps its place in the order of first
// appearance) and renumbers the triangles. Fails when no triangle is left.
void Weld(tMeshData& data, const std::string& name) {
  if (data.Triangles.empty()) Fail(name, "es enthält kein Dreieck.");
  const std::size_t n = data.Points.size();
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0U);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return data.Points[a] < data.Points[b]; });
  // The first index of each run of equal points stands for the run.
  std::vector<std::uint32_t> first(n);
  for (std::size_t k = 0; k < n; ++k)
    first[order[k]] =
        k > 0 && data.Points[order[k]] == data.Points[order[k - 1]] ? first[order[k - 1]] : order[k];
  // Keep only the points that triangles use, in the order of their first use.
  std::vector<std::uint32_t> newIndex(n, UINT32_MAX);
  std::vector<tMeshPoint> points;
  for (tMeshTriangle& t : data.Triangles)
    for (std::uint32_t& p : t.P) {
      const std::uint32_t rep = first[p];
      if (newIndex[rep] == UINT32_MAX) {
        newIndex[rep] = std::uint32_t(points.size());
        points.push_back(data.Points[rep]);
      }
      p = newIndex[rep];
    }
  data.Points = std::move(points);
}

// Adds the triangle unless its area is zero.
void AddTriangle(tMeshData& data, const tMeshTriangle& t) {
  if (ZeroArea(data.Points[t.P[0]], data.Points[t.P[1]], data.Points[t.P[2]])) {
    ++data.Skipped;
    return;
  }
  data.Triangles.push_back(t);
}

// A corner of an OBJ face, "p", "p/t", "p//n" or "p/t/n", as 0-based point and normal indices
// (-1 for no normal). A negative index counts back from the last one read so far.
struct tCorner {
  std::uint32_t P;
  std::int32_t N;
};

std::int64_t ObjIndex(std::string_view word, std::string_view part, std::size_t current, std::size_t total,
                      const char* what, const std::string& name, std::size_t line) {
  long long i = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, i);
  if (part.empty() || ec != std::errc() || ptr != end)
    FailAt(name, line, "„" + std::string(word) + "“ ist keine Ecke einer Fläche.");
  if (i == 0) FailAt(name, line, "der Index 0 gibt es nicht (die Zählung beginnt bei 1).");
  // Positive indices may name any point of the file; negative ones count back from here.
  const long long index = i > 0 ? i - 1 : (long long)current + i;
  const std::size_t limit = i > 0 ? total : current;
  if (index < 0 || (unsigned long long)index >= limit)
    FailAt(name, line,
           "der Index " + std::to_string(i) + " liegt außerhalb der " + std::to_string(limit) + " " + what +
               ".");
  return index;
}

tCorner ObjCorner(std::string_view word, std::size_t points, std::size_t totalPoints, std::size_t normals,
                  std::size_t totalNormals, const std::string& name, std::size_t line) {
  const std::size_t slash1 = word.find('/');
  const std::string_view p = word.substr(0, slash1);
  tCorner c{std::uint32_t(ObjIndex(word, p, points, totalPoints, "Punkte", name, line)), -1};
  if (slash1 == std::string_view::npos) return c;
  const std::size_t slash2 = word.find('/', slash1 + 1);
  if (slash2 == std::string_view::npos) return c;  // "p/t": the texture index is not used
  const std::string_view n = word.substr(slash2 + 1);
  if (!n.empty()) c.N = std::int32_t(ObjIndex(word, n, normals, totalNormals, "Normalen", name, line));
  return c;
}

}  // namespace

tMeshData ParseObj(std::string_view text, const std::string& name) {
  // First pass: the counts, so the triangles are counted before memory is taken for them.
  std::size_t totalPoints = 0, totalNormals = 0, triangles = 0;
  {
    tLines lines(text);
    while (lines.Next()) {
      if (lines.Words.empty()) continue;
      const std::string_view w = lines.Words.front();
      if (w == "v") ++totalPoints;
      if (w == "vn") ++totalNormals;
      if (w == "f" && lines.Words.size() >= 4) triangles += lines.Words.size() - 3;
    }
  }
  CheckCount(name, triangles);
  if (totalPoints > UINT32_MAX || totalNormals > INT32_MAX) Fail(name, "es hat zu viele Punkte.");

  tMeshData data;
  data.Points.reserve(totalPoints);
  data.Normals.reserve(totalNormals);
  data.Triangles.reserve(triangles);
  tLines lines(text);
  std::vector<tCorner> corners;
  while (lines.Next()) {
    const auto& words = lines.Words;
    if (words.empty() || words.front().front() == '#') continue;
    const std::string_view w = words.front();
    if (w == "v") {
      data.Points.push_back(ReadPoint(words, 1, name, lines.Line()));
    } else if (w == "vn") {
      data.Normals.push_back(ReadPoint(words, 1, name, lines.Line()));
    } else if (w == "f") {
      corners.clear();
      for (std::size_t k = 1; k < words.size() && words[k].front() != '#'; ++k)
        corners.push_back(ObjCorner(words[k], data.Points.size(), totalPoints, data.Normals.size(),
                                    totalNormals, name, lines.Line()));
      if (corners.size() < 3) FailAt(name, lines.Line(), "eine Fläche braucht mindestens drei Ecken.");
      // A face with a normal at every corner keeps them; otherwise it has none.
      const bool normals =
          std::all_of(corners.begin(), corners.end(), [](const tCorner& c) { return c.N >= 0; });
      // Polygons are fanned from their first corner.
      for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        const tCorner& a = corners[0];
        const tCorner& b = corners[k];
        const tCorner& c = corners[k + 1];
        tMeshTriangle t{{a.P, b.P, c.P}, {-1, -1, -1}};
        if (normals) t.N = {a.N, b.N, c.N};
        data.Triangles.push_back(t);
      }
    }
    // Every other statement (vt, o, g, s, usemtl, mtllib, l, p, ...) says nothing about the surface.
  }
  // Only now are the points a face may name ahead of their line all known.
  std::erase_if(data.Triangles, [&](const tMeshTriangle& t) {
    const bool zero = ZeroArea(data.Points[t.P[0]], data.Points[t.P[1]], data.Points[t.P[2]]);
    data.Skipped += zero ? 1 : 0;
    return zero;
  });
  Weld(data, name);
  return data;
}

namespace {

float FloatAt(const char* p) {
  std::uint32_t bits = std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
                       std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

tMeshData ParseBinaryStl(std::string_view bytes, std::size_t count, const std::string& name) {
  tMeshData data;
  data.Points.reserve(3 * count);
  data.Triangles.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const char* rec = bytes.data() + 84 + 50 * k + 12;  // after the facet's normal
    tMeshTriangle t{{0, 0, 0}, {-1, -1, -1}};
    for (std::size_t c = 0; c < 3; ++c) {
      tMeshPoint p;
      for (std::size_t i = 0; i < 3; ++i) {
        p[i] = FloatAt(rec + 12 * c + 4 * i);
        if (!std::isfinite(p[i]))
          Fail(name, "Dreieck " + std::to_string(k + 1) + ": eine Koordinate ist keine endliche Zahl.");
      }
      t.P[c] = std::uint32_t(data.Points.size());
      data.Points.push_back(p);
    }
    AddTriangle(data, t);
  }
  return data;
}

tMeshData ParseAsciiStl(std::string_view text, const std::string& name) {
  std::size_t facets = 0;
  {
    tLines lines(text);
    while (lines.Next())
      if (!lines.Words.empty() && lines.Words.front() == "facet") ++facets;
  }
  CheckCount(name, facets);
  tMeshData data;
  data.Points.reserve(3 * facets);
  data.Triangles.reserve(facets);
  tLines lines(text);
  std::size_t facet = 0;  // the number of the facet being read, 0 between facets
  std::size_t corners = 0;
  tMeshTriangle t{{0, 0, 0}, {-1, -1, -1}};
  while (lines.Next()) {
    const auto& words = lines.Words;
    if (words.empty()) continue;
    const std::string_view w = words.front();
    if (w == "facet") {
      if (facet != 0) FailAt(name, lines.Line(), "das Dreieck " + std::to_string(facet) + " endet nicht.");
      facet = data.Triangles.size() + data.Skipped + 1;
      corners = 0;
    } else if (w == "vertex") {
      if (facet == 0) FailAt(name, lines.Line(), "„vertex“ steht außerhalb eines Dreiecks.");
      if (corners == 3)
        FailAt(name, lines.Line(), "das Dreieck " + std::to_string(facet) + " hat mehr als drei Ecken.");
      t.P[corners++] = std::uint32_t(data.Points.size());
      data.Points.push_back(ReadPoint(words, 1, name, lines.Line()));
    } else if (w == "endfacet") {
      if (facet == 0) FailAt(name, lines.Line(), "„endfacet“ steht außerhalb eines Dreiecks.");
      if (corners != 3)
        FailAt(name, lines.Line(),
               "das Dreieck " + std::to_string(facet) + " hat " + std::to_string(corners) +
                   " Ecken statt drei.");
      AddTriangle(data, t);
      facet = 0;
    }
    // "solid", "outer loop", "endloop", "endsolid" and the facet's normal are not needed.
  }
  if (facet != 0)
    FailAt(name, lines.Line(), "die Datei endet mitten im Dreieck " + std::to_string(facet) + ".");
  return data;
}

bool StartsWithSolid(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
    ++i;
  return bytes.substr(i, 5) == "solid";
}

}  // namespace

tMeshData ParseStl(std::string_view bytes, const std::string& name) {
  // Binary when the size is that of the count in the header; ASCII when it begins with "solid"
  // (which a binary header may too, so the size decides first).
  std::size_t count = 0;
  if (bytes.size() >= 84)
    count = std::size_t(std::uint8_t(bytes[80])) | std::size_t(std::uint8_t(bytes[81])) << 8 |
            std::size_t(std::uint8_t(bytes[82])) << 16 | std::size_t(std::uint8_t(bytes[83])) << 24;
  const bool binary = bytes.size() >= 84 && bytes.size() == 84 + 50 * count;
  tMeshData data;
  if (!binary && StartsWithSolid(bytes)) {
    data = ParseAsciiStl(bytes, name);
  } else {
    if (bytes.size() < 84) Fail(name, "die Datei ist zu kurz für eine STL-Datei.");
    CheckCount(name, count);
    const std::size_t room = (bytes.size() - 84) / 50;
    // Bytes beyond the last triangle are left alone; too few of them are not.
    if (count > room)
      Fail(name, "sie nennt " + std::to_string(count) + " Dreiecke, hat aber nur Platz für " +
                     std::to_string(room) + ".");
    data = ParseBinaryStl(bytes, count, name);
  }
  Weld(data, name);
  return data;
}

tMeshData ReadMeshFile(const std::string& path) {
  std::string ending = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  if (ending != ".obj" && ending != ".stl")
    Fail(path, "nur OBJ- und STL-Dateien (.obj, .stl) lassen sich laden.");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    Fail(path, (errno == ENOENT ? std::string("die Datei gibt es nicht") : FileErrorReason(errno)) + ".");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) Fail(path, "die Datei lässt sich nicht lesen.");
  if (std::uint64_t(size) > MaxMeshFileBytes) Fail(path, "die Datei ist zu groß.");
  in.seekg(0, std::ios::beg);
  std::string bytes(std::size_t(size), '\0');
  if (!in.read(bytes.data(), size)) Fail(path, "die Datei lässt sich nicht lesen.");
  return ending == ".obj" ? ParseObj(bytes, path) : ParseStl(bytes, path);
}
