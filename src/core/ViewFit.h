#pragma once
// "Alles zeigen": the zoom and centre that show everything the scene's objects draw, the light
// paths of its anamorphoses among it.
#include "core/SceneView.h"

// The share of the image's width and height left free on each side around the framed scene.
constexpr long double FitMargin = 0.05L;

// A rectangle of the scene's projection plane (y to the right, z upwards), in scene units.
struct tSceneRect {
  long double Y0 = 0, Z0 = 0, Y1 = 0, Z1 = 0;
  bool Empty = true;
};

// What the objects of view draw, each measured alone on an image of its own around the view's
// centre: one that reaches the image's edge is measured again zoomed out, eightfold each time, up
// to six times; one that reaches the edge even then reaches out without end (the trace of a plane)
// and counts for nothing, as does one that draws nothing. The view itself and its image stay as
// they are.
tSceneRect DrawnExtent(tView& view);

// Zooms and centres view on its DrawnExtent, measured twice (the second time at the zoom the first
// gave, so the frame is exact to a pixel or two): FitMargin is left on each side, and the fuller
// axis fills the rest. A scene that draws nothing goes back to the start: centre 0, 0 and
// StartScale. Redraws.
void ShowAll(tView& view);
