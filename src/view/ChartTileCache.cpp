/*
 * Keeps the chart's painted image pixels between paints in tiles keyed by the origin's phase,
 * column and row. Each tile carries the region of pixels it holds and a use stamp from m_clock.
 * Keep copies freshly drawn pixels in, CopyInto copies held pixels back out and returns what is
 * left to draw, Forget cuts changed areas out of every tile, and UseKey clears all of them on a
 * new key. m_bytes follows the tiles' image sizes so that Evict can drop the least recently used
 * ones.
 */
#include "view/ChartTileCache.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tembra {

namespace {

// The column or row of a tile holding a chart pixel (rounded down also left of and above the
// chart's first pixel, where a centred chart leaves the workspace).
int TileIndex(int pixel) {
    // Floor division, also for negatives: 255 gives 0, 256 gives 1, -1 gives -1, -256 gives -1 and
    // -257 gives -2.
    return pixel >= 0 ? pixel / CChartTileCache::kTileSize
                      : -((-pixel - 1) / CChartTileCache::kTileSize) - 1;
}

// Copies a rectangle of an image's pixels as they are into another image of the same format,
// its corner at the point given: no scaling, no blending.
void CopyPixels(QImage& to, const QPoint& at, const QImage& from, const QRect& rect) {
    // Both images must share one format whose depth is whole bytes, and both rectangles must lie
    // inside their images: nothing is clipped or converted.
    const int bytesPerPixel = from.depth() / 8;
    const auto width =
        static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(bytesPerPixel);
    for (int y = 0; y < rect.height(); ++y) {
        std::memcpy(to.scanLine(at.y() + y) + static_cast<std::ptrdiff_t>(at.x()) * bytesPerPixel,
                    from.constScanLine(rect.y() + y) +
                        static_cast<std::ptrdiff_t>(rect.x()) * bytesPerPixel,
                    width);
    }
}

// The image's own pixels.
QRect PixelRect(const QImage& image) {
    return QRect(QPoint(0, 0), image.size());
}

} // namespace

std::size_t CChartTileCache::TileIdHash::operator()(const TileId& id) const {
    // The phase is hashed with the column and row, so tiles at the same place in different phases
    // stay apart.
    return qHashMulti(0, id.phase.x(), id.phase.y(), id.column, id.row);
}

CChartTileCache::Origin CChartTileCache::Place(const QPoint& origin) const {
    const CDeviceGrid::Place x = m_grid.PlaceOf(origin.x());
    const CDeviceGrid::Place y = m_grid.PlaceOf(origin.y());
    return {QPoint(x.phase, y.phase), QPoint(static_cast<int>(x.image), static_cast<int>(y.image))};
}

QRect CChartTileCache::TileRect(int column, int row) {
    return QRect(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
}

template <class Visit> void CChartTileCache::ForEachTileIn(const QRect& chartRect, Visit visit) {
    if (chartRect.isEmpty()) {
        return;
    }
    for (int row = TileIndex(chartRect.top()); row <= TileIndex(chartRect.bottom()); ++row) {
        for (int column = TileIndex(chartRect.left()); column <= TileIndex(chartRect.right());
             ++column) {
            visit(column, row);
        }
    }
}

void CChartTileCache::UseKey(const Key& key) {
    if (!(key == m_key)) {
        Clear();
        m_key = key;
        m_grid = CDeviceGrid(key.ratio);
    }
}

void CChartTileCache::Clear() {
    m_tiles.clear();
    m_bytes = 0;
}

void CChartTileCache::Forget(const QRect& windowRect, const QPoint& origin) {
    // Normalized so a rectangle given with negative size still counts; less the origin, it is in
    // the chart's own window pixels, which every phase shares.
    const QRect chart = windowRect.normalized().translated(-origin);
    // The image pixels the rectangle takes in lie at other places of the tiles in each phase.
    std::vector<std::pair<QPoint, QRect>> covers;
    // Each phase present needs the cover counted from its own image pixel; this works it out once
    // per phase and reuses it for that phase's other tiles.
    const auto coverIn = [&](const QPoint& phase) {
        const auto found = std::find_if(covers.begin(), covers.end(),
                                        [&](const auto& c) { return c.first == phase; });
        if (found != covers.end()) {
            return found->second;
        }
        covers.emplace_back(phase, m_grid.ChartCover(chart, phase));
        return covers.back().second;
    };
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        Tile& tile = it->second;
        const QRect cover = coverIn(it->first.phase);
        if (tile.valid.intersects(cover)) {
            tile.valid -= cover;
        }
        // A tile left holding nothing is dropped and its bytes taken off the total; erase hands
        // back the next entry, so the loop does not step past it.
        if (tile.valid.isEmpty()) {
            m_bytes -= static_cast<std::size_t>(tile.image.sizeInBytes());
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
}

QRegion CChartTileCache::CopyInto(QImage& image, const QRegion& region, const QPoint& origin) {
    // The window region widened to every image pixel it touches and clipped to the image; only
    // these are looked up.
    const QRegion wanted = m_grid.Cover(region).intersected(PixelRect(image));
    const Origin place = Place(origin);
    const QRegion chart = wanted.translated(-place.image);
    QRegion copied;
    ForEachTileIn(chart.boundingRect(), [&](int column, int row) {
        const auto found = m_tiles.find(TileId{place.phase, column, row});
        if (found == m_tiles.end()) {
            return;
        }
        Tile& tile = found->second;
        const QRegion held = tile.valid.intersected(chart);
        if (held.isEmpty()) {
            return;
        }
        const QPoint corner = TileRect(column, row).topLeft();
        for (const QRect& r : held) {
            // held is in chart pixels: adding place.image gives the window image's pixel, and
            // subtracting the tile's corner gives the tile's own.
            CopyPixels(image, r.topLeft() + place.image, tile.image, r.translated(-corner));
        }
        copied += held;
        tile.used = ++m_clock;
    });
    // The rest goes back to window pixels, widened outward, so any window pixel touching an image
    // pixel that was not copied is drawn again.
    return m_grid.WindowCover(wanted - copied.translated(place.image));
}

void CChartTileCache::Keep(const QImage& image, const QRect& rect, const QPoint& origin) {
    const Origin place = Place(origin);
    const QRect chart = m_grid.Cover(rect).intersected(PixelRect(image)).translated(-place.image);
    ForEachTileIn(chart, [&](int column, int row) {
        const QRect area = TileRect(column, row);
        const QRect part = area.intersected(chart);
        // operator[] adds an empty tile when none exists; its new image starts uninitialised, and
        // only pixels inside valid are ever copied out of it.
        Tile& tile = m_tiles[TileId{place.phase, column, row}];
        if (tile.image.isNull()) {
            tile.image = QImage(kTileSize, kTileSize, image.format());
            m_bytes += static_cast<std::size_t>(tile.image.sizeInBytes());
        }
        CopyPixels(tile.image, part.topLeft() - area.topLeft(), image,
                   part.translated(place.image));
        tile.valid += part;
        tile.used = ++m_clock;
    });
    Evict();
}

void CChartTileCache::Evict() {
    if (m_bytes <= kMaxBytes) {
        return;
    }
    std::vector<std::pair<std::uint64_t, TileId>> ages;
    ages.reserve(m_tiles.size());
    for (const auto& [id, tile] : m_tiles) {
        ages.emplace_back(tile.used, id);
    }
    // The oldest used go first, until the rest fit.
    std::sort(ages.begin(), ages.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ages.size() && m_bytes > kMaxBytes; ++i) {
        const auto found = m_tiles.find(ages[i].second);
        // Every id in ages came from m_tiles and only this loop erases, so find always succeeds.
        m_bytes -= static_cast<std::size_t>(found->second.image.sizeInBytes());
        m_tiles.erase(found);
    }
}

} // namespace tembra
