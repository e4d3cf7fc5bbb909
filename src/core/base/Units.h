#pragma once

// Lengths on paper are whole tenths of a millimetre; the card and its items are screen
// pixels at the main window's pixels per inch. These are the only conversions between them.
namespace Units {

// truncate(t × ppi / 254 + 0.5)
int tenthsToPixels(int tenths, int ppi);
// truncate(p / ppi × 254 + 0.5)
int pixelsToTenths(int pixels, int ppi);
// A printer length in device pixels as tenths, truncated (the card's size).
int deviceToTenths(int devicePixels, int dpi);
// The same, rounded to the nearest tenth (the size shown to the user).
int deviceToTenthsRounded(int devicePixels, int dpi);
// Windows' cell height for a point size: MulDiv(points, ppi, 72).
int pointsToPixels(int points, int ppi);

} // namespace Units
