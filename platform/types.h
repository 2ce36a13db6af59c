// Basic types shared by the platform layer and the program: window handles,
// message parameters, rectangles. No toolkit header is included here.
#pragma once
#include <cstdint>

struct Window;                 // a window of the platform's message system (opaque)
using WindowHandle = Window*;  // 0 / nullptr means "no window"

using MsgParam = std::intptr_t;   // wParam and lParam: pointer-sized
using MsgResult = std::intptr_t;  // result of a window procedure

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are exclusive
};

struct Point {
    std::int32_t x = 0, y = 0;
};
