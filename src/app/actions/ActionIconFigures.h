#pragma once

#include "app/actions/ActionIcons.h"

#include <QtGlobal>

class QPainter;

// The side of the grid figures are drawn on.
inline constexpr qreal IconGrid = 32.0;

// Paints a recipe's figure and corner sign on a 32 × 32 grid; the painter's transform
// scales the grid to the size of the icon.
void PaintIconFigure(QPainter &painter, const TIconRecipe &recipe);
