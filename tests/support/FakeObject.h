#pragma once
// A scene object for the scene view's tests: a rectangle of pixels that it picks, a handle at
// its top-left corner, and a log of what the view asked of it.
#include "core/RayObject.h"

#include <string>
#include <vector>

class FakeObject : public tRayObject {
public:
  FakeObject(std::vector<std::string>* log, int left, int top, int right, int bottom,
             std::int32_t kind = KindSphere)
      : Log(log), L(left), T(top), R(right), B(bottom) {
    Kind = kind;
  }
  ~FakeObject() override {
    if (Log) Log->push_back("free " + std::to_string(Id));
  }

  void Draw() override {
    if (Log) Log->push_back("draw " + std::to_string(Id));
    if (FailDraw) throw std::runtime_error("draw failed");
    ViewOpt->Canvas->Rectangle(L, T, R, B);
  }
  void DrawSelected() override {
    if (Log) Log->push_back("handles " + std::to_string(Id));
    DrawHandle(L, T, *ViewOpt->Canvas);
  }
  bool HitTest(std::int32_t x, std::int32_t y) override { return x >= L && x < R && y >= T && y < B; }
  bool Drag(std::int32_t x, std::int32_t y, std::int32_t phase) override {
    if (Log) Log->push_back("drag " + std::to_string(Id) + " " + std::to_string(phase));
    if (phase == DragPress) {
      if (HandleHit(L, T, x, y)) DragState = 1;
      Modified = true;  // as every object's press marks it, handle or not
    }
    if (phase == DragRelease && DragState) {
      R += x - L;
      B += y - T;
      L = x;
      T = y;
      DragState = 0;
    }
    if (phase == DragMove) ViewOpt->Canvas->SetPixel(x, y, 0x0000FF);
    return DragState != 0;
  }

  std::vector<std::string>* Log;
  int L, T, R, B;
  bool FailDraw = false;
};
