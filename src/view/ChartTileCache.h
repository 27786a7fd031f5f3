// The picture of a chart window's chart kept between paints, in square tiles of the window's
// pixels, each held at the screen's device pixel ratio like the window's image:
// a paint of a part of the window where the chart did not change copies the tiles' pixels
// instead of drawing the chart again (a scroll back, the whole window shown again).
//
// The tiles lie in the chart's own pixels: a window pixel less the point where the chart's
// logical origin lies in the window (the scroll position and the centring), so that they serve
// wherever the window is scrolled to. The fill patterns are 8 x 8 pixels aligned with the window,
// so a tile serves only a window whose origin lies at the same place modulo 8 as where it was
// drawn. Each tile keeps which of its pixels it holds. The window forgets the tiles of every part
// it is told changed, and all of them once the chart's geometry or the look of the window
// changed (Key). Only the chart is kept: feedback and marks drawn between paints are not.
#pragma once

#include "platform/Types.h"
#include "render/DrawCacheKey.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tembra {

class CChartTileCache {
public:
    // The tiles' side in pixels, and the bytes the tiles' pixels take at most (the oldest used
    // go first): whatever the zoom, the places of the chart a user scrolls over, some screens of
    // a large window.
    static constexpr int kTileSize = 256;
    static constexpr std::size_t kMaxBytes = std::size_t{96} << 20;

    // What the tiles' pixels were drawn under, apart from the chart objects, whose changes the
    // window names: the layout's geometry and display options, the whole changes of the document
    // and the colour of the workspace around the page.
    struct Key {
        DrawCacheKey layout;
        COLORREF workspace = 0;
        CSize total;
        // The window's device pixel ratio: the tiles hold the screen's pixels.
        double ratio = 1;
        bool operator==(const Key&) const = default;
    };

    // Forgets every tile when the key is not the one the tiles were drawn under.
    void UseKey(const Key& key);
    // Forgets every tile.
    void Clear();
    // Forgets what the tiles hold of a rectangle of the window (any part of it may lie outside
    // the window), the chart's origin lying at origin.
    void Forget(const QRect& windowRect, const QPoint& origin);
    // Copies into the window's image what the tiles hold of the region, the chart's origin lying
    // at origin; returns the part of the region they do not hold.
    QRegion CopyInto(QImage& image, const QRegion& region, const QPoint& origin);
    // Keeps the image's pixels of the rectangle, drawn with the chart's origin at origin.
    void Keep(const QImage& image, const QRect& rect, const QPoint& origin);

    std::size_t TileCount() const { return m_tiles.size(); }
    // The bytes the tiles' pixels take.
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Tile {
        QImage image;
        // The chart pixels the tile holds.
        QRegion valid;
        std::uint64_t used = 0;
    };
    // The tile of a column and row of the chart's pixels and of a phase of the origin.
    static std::uint64_t TileId(int column, int row, const QPoint& origin);
    static QRect TileRect(int column, int row);
    template <class Visit> static void ForEachTileIn(const QRect& chartRect, Visit visit);
    void Evict();

    std::unordered_map<std::uint64_t, Tile> m_tiles;
    std::size_t m_bytes = 0;
    Key m_key;
    std::uint64_t m_clock = 0;
};

} // namespace tembra
