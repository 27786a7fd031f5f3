#include "view/ChartTileCache.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace tembra {

namespace {

// The column or row of a tile holding a chart pixel (rounded down also left of and above the
// chart's origin, where a centred chart leaves the workspace).
int TileIndex(int pixel) {
    return pixel >= 0 ? pixel / CChartTileCache::kTileSize
                      : -((-pixel - 1) / CChartTileCache::kTileSize) - 1;
}

// A rectangle of the window's pixels in an image's own pixels.
QRectF Scaled(const QRect& rect, qreal ratio) {
    return QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
}

} // namespace

std::uint64_t CChartTileCache::TileId(int column, int row, const QPoint& origin) {
    constexpr int kBias = 1 << 27;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << 28) - 1;
    const auto phase = static_cast<std::uint64_t>((origin.x() & 7) * 8 + (origin.y() & 7));
    return phase << 56 | (static_cast<std::uint64_t>(column + kBias) & kMask) << 28 |
           (static_cast<std::uint64_t>(row + kBias) & kMask);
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
    }
}

void CChartTileCache::Clear() {
    m_tiles.clear();
    m_bytes = 0;
}

void CChartTileCache::Forget(const QRect& windowRect, const QPoint& origin) {
    const QRect chart = windowRect.normalized().translated(-origin);
    // Every phase of the origin holds the same chart pixels.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        Tile& tile = it->second;
        if (tile.valid.intersects(chart)) {
            tile.valid -= chart;
        }
        if (tile.valid.isEmpty()) {
            m_bytes -= static_cast<std::size_t>(tile.image.sizeInBytes());
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
}

QRegion CChartTileCache::CopyInto(QImage& image, const QRegion& region, const QPoint& origin) {
    QRegion missing = region;
    const QRegion chart = region.translated(-origin);
    QPainter painter;
    ForEachTileIn(chart.boundingRect(), [&](int column, int row) {
        const auto found = m_tiles.find(TileId(column, row, origin));
        if (found == m_tiles.end()) {
            return;
        }
        Tile& tile = found->second;
        const QRegion held = tile.valid.intersected(chart);
        if (held.isEmpty()) {
            return;
        }
        if (!painter.isActive()) {
            painter.begin(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        }
        const QPoint corner = TileRect(column, row).topLeft();
        for (const QRect& r : held) {
            painter.drawImage(QPointF(r.topLeft() + origin), tile.image,
                              Scaled(r.translated(-corner), tile.image.devicePixelRatio()));
        }
        missing -= held.translated(origin);
        tile.used = ++m_clock;
    });
    return missing;
}

void CChartTileCache::Keep(const QImage& image, const QRect& rect, const QPoint& origin) {
    const qreal ratio = image.devicePixelRatio();
    const QRect drawn =
        rect.intersected(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()));
    const QRect chart = drawn.translated(-origin);
    ForEachTileIn(chart, [&](int column, int row) {
        const QRect area = TileRect(column, row);
        const QRect part = area.intersected(chart);
        Tile& tile = m_tiles[TileId(column, row, origin)];
        if (tile.image.isNull()) {
            const int side = qCeil(kTileSize * ratio);
            tile.image = QImage(side, side, image.format());
            tile.image.setDevicePixelRatio(ratio);
            m_bytes += static_cast<std::size_t>(tile.image.sizeInBytes());
        }
        QPainter painter(&tile.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(part.topLeft() - area.topLeft()), image,
                          Scaled(part.translated(origin), ratio));
        painter.end();
        tile.valid += part;
        tile.used = ++m_clock;
    });
    Evict();
}

void CChartTileCache::Evict() {
    if (m_bytes <= kMaxBytes) {
        return;
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ages;
    ages.reserve(m_tiles.size());
    for (const auto& [id, tile] : m_tiles) {
        ages.emplace_back(tile.used, id);
    }
    // The oldest used go first, until the rest fit.
    std::sort(ages.begin(), ages.end());
    for (std::size_t i = 0; i < ages.size() && m_bytes > kMaxBytes; ++i) {
        const auto found = m_tiles.find(ages[i].second);
        m_bytes -= static_cast<std::size_t>(found->second.image.sizeInBytes());
        m_tiles.erase(found);
    }
}

} // namespace tembra
