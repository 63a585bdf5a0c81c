// The application icon, MAINICON: images of 16, 32 and 128 pixels square.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

inline constexpr std::array<int, 3> kApplicationIconSizes{16, 32, 128};

// One image of the icon; a null image for a size it does not have.
QImage ApplicationIconImage(int size);

// Every image of the icon; needs the GUI connection.
QIcon ApplicationIcon();
