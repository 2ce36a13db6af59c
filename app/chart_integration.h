// Joins the frame and the chart windows: the chart classes and their creation, the
// hooks through which a chart marks the group, refreshes the frame's menus and
// asks for the panels, and the Graph menu's state from the active chart.
#pragma once

struct ChartMenuState;

// Installs the chart window's hooks and the frame's chart creator (idempotent).
void InstallChartIntegration();

// Sets "&Parameters...", the drawing-style items and Daily/Weekly/Monthly from a
// chart's state.
void ApplyGraphMenuState(const ChartMenuState& state);
