#pragma once
// The outline of a mesh mirror's shadow on a plane paper, for its footprint (Footprint.h):
// polygons in paper coordinates, each piece's border counter-clockwise and each hole's clockwise,
// every ring starting at its lowest u (then v), the rings in the order of their first points.
#include "objects/MeshShape.h"
#include "print/Sheet.h"

#include <vector>

// The rings of the shadow of shape, whose points lie at points on the paper (in the shape's order),
// reach at most reach from mid (the middle of their extent): the convex outline of the points for
// a convex mesh or a shadow without area (a flat mesh seen edge on), the union of the triangles'
// shadows otherwise.
std::vector<std::vector<tPaperPoint>> MeshShadowRings(const tMeshShape& shape,
                                                      std::vector<tPaperPoint> points, const tPaperPoint& mid,
                                                      long double reach);
