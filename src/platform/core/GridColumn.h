#pragma once
// A column of a grid: the field it shows, its width in characters, its title and its display
// format. Plain data, so that the core's descriptors can name the columns of a window's grid.
#include <QString>

struct GridColumn {
    QString field{};
    int width = 10;       // characters
    QString title{};
    QString format{};     // ",0.00", ",0." (numbers) or "dd/mm/yyyy" (dates); empty shows the value
};
