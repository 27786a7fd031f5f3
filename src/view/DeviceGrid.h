// The pixels of a chart window's image against the window's own pixels at a device pixel ratio
// (1.25, 1.5, 2 …): which image pixels a part of the window takes in, and which moves of the chart
// move its picture by whole image pixels. The chart is drawn in the window's pixels (the device
// context's integer coordinates) and the painter scales them by the ratio, so at a ratio that is
// no whole number a window pixel's edge falls inside an image pixel, which then shows what lies on
// both sides of it.
//
// A paint of a part of the window draws every image pixel the part takes in, also in part
// (Cover); what it draws of an image pixel that reaches over the part's edge is right when the
// chart around the part is drawn with it and kept to those pixels (the window's DrawChart).
//
// The chart drawn at two places of its origin shows the same pixels, moved, where the move is a
// whole number of image pixels and keeps the fill patterns (8 x 8 window pixels, aligned with the
// window) on their squares: a multiple of Period() window pixels. The origins one such move apart
// are of one phase; the kept tiles of the chart serve the origins of their own phase.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>

namespace tembra {

class CDeviceGrid {
public:
    explicit CDeviceGrid(double ratio);

    double Ratio() const { return m_ratio; }

    // The image pixels a rectangle or region of the window's pixels takes in, in part or whole.
    QRect Cover(const QRect& window) const;
    QRegion Cover(const QRegion& window) const;
    // The window pixels a rectangle or region of image pixels lies on, in part or whole.
    QRect WindowCover(const QRect& image) const;
    QRegion WindowCover(const QRegion& image) const;

    // The window pixels of the shortest move of the chart that keeps its picture (a multiple of
    // the fill patterns' 8); 0 at a ratio where no move of a reasonable length does: there only
    // the origin the picture was drawn at shows it.
    int Period() const { return m_period; }
    // Whether a move of the chart by so many window pixels moves its picture by whole image
    // pixels with the fill patterns on their squares.
    bool IsPictureStep(const QPoint& by) const;

    // One coordinate of the chart's origin in the window: its phase (the origins of one phase
    // show the same picture, moved) and the image pixel from which the tiles of that phase count
    // the chart's pixels.
    struct Place {
        int phase = 0;
        long long image = 0;
    };
    Place PlaceOf(int origin) const;
    // The image pixels a rectangle of the chart's own pixels (a window rectangle less the
    // origin) takes in where the origin is of the phase, counted from that phase's image pixel.
    QRect ChartCover(const QRect& chart, const QPoint& phase) const;

private:
    // The first image pixel at or left of a window coordinate, and the first at or right of it.
    int Floor(long long window) const;
    int Ceil(long long window) const;

    double m_ratio;
    int m_period = 0;
    // The image pixels of one period.
    long long m_periodPixels = 0;
};

} // namespace tembra
