// The picture of a chart window's chart kept between paints, in square tiles of the window
// image's own pixels (the screen's, at its device pixel ratio): a paint of a part of the window
// where the chart did not change copies the tiles' pixels one to one instead of drawing the chart
// again (a scroll back, the whole window shown again).
//
// The tiles lie in the chart's own image pixels: an image pixel less the one where the chart's
// pixels begin for the place of its origin (DeviceGrid.h), so that they serve wherever the window
// is scrolled to within the phase of the origin they were drawn at; the tiles of each phase are
// apart. Each tile keeps which of its pixels it holds. The window forgets the tiles of every part
// it is told changed, and all of them once the chart's geometry, the look of the window or the
// device pixel ratio changed (Key). Only the chart is kept: feedback and marks drawn between
// paints are not.
#pragma once

#include "platform/Types.h"
#include "render/DrawCacheKey.h"
#include "view/DeviceGrid.h"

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
    // The tiles' side in image pixels, and the bytes the tiles' pixels take at most (the oldest
    // used go first): whatever the zoom, the places of the chart a user scrolls over, some
    // screens of a large window.
    static constexpr int kTileSize = 256;
    static constexpr std::size_t kMaxBytes = std::size_t{96} << 20;

    // What the tiles' pixels were drawn under, apart from the chart objects, whose changes the
    // window names: the layout's geometry and display options, the whole changes of the document,
    // the colour of the workspace around the page and the device pixel ratio.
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
    // The grid of the window's image the tiles are kept in (the key's ratio).
    const CDeviceGrid& Grid() const { return m_grid; }
    // Forgets what the tiles hold of a rectangle of the window (any part of it may lie outside
    // the window) and of every image pixel it takes in, the chart's origin lying at origin.
    void Forget(const QRect& windowRect, const QPoint& origin);
    // Copies into the window's image what the tiles hold of the image pixels the region of the
    // window takes in, the chart's origin lying at origin; returns the part of the window to
    // draw afresh for the image pixels they do not hold.
    QRegion CopyInto(QImage& image, const QRegion& region, const QPoint& origin);
    // Keeps the image pixels a rectangle of the window takes in, drawn with the chart's origin at
    // origin.
    void Keep(const QImage& image, const QRect& rect, const QPoint& origin);

    std::size_t TileCount() const { return m_tiles.size(); }
    // The bytes the tiles' pixels take.
    std::size_t Bytes() const { return m_bytes; }

private:
    // A tile: its phase of the origin and its column and row of the chart's image pixels.
    struct TileId {
        QPoint phase;
        int column = 0;
        int row = 0;
        bool operator==(const TileId&) const = default;
    };
    struct TileIdHash {
        std::size_t operator()(const TileId& id) const;
    };
    struct Tile {
        QImage image;
        // The chart's image pixels the tile holds.
        QRegion valid;
        std::uint64_t used = 0;
    };
    // Where the chart's image pixels begin for an origin, and its phase.
    struct Origin {
        QPoint phase;
        QPoint image;
    };
    Origin Place(const QPoint& origin) const;
    static QRect TileRect(int column, int row);
    template <class Visit> static void ForEachTileIn(const QRect& chartRect, Visit visit);
    void Evict();

    std::unordered_map<TileId, Tile, TileIdHash> m_tiles;
    std::size_t m_bytes = 0;
    Key m_key;
    CDeviceGrid m_grid{1.0};
    std::uint64_t m_clock = 0;
};

} // namespace tembra
