/*
 * Compares a drawn image with a reference PNG kept at tests/<folder>/data/<name> under the source
 * tree, or writes that reference instead when TEMBRA_UPDATE_IMAGES is 1. When TEMBRA_KEEP_IMAGES
 * names a folder, each drawn image is also saved there.
 */
#include "support/qt/ReferenceImage.h"
#include "support/SourceTree.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tembra::test {

// Only the exact text "1" turns updating on; any other value compares.
bool UpdateReferenceImages() {
    const char* update = std::getenv("TEMBRA_UPDATE_IMAGES");
    return update != nullptr && std::string(update) == "1";
}

void ExpectLooksLike(const QImage& image, const ReferenceImage& reference) {
    const QString path = QString::fromStdString(tembra::test::SourceDir().string()) + "/tests/" +
                         QString::fromUtf8(reference.folder) + "/data/" +
                         QString::fromUtf8(reference.name);
    // The copy is saved before updating or comparing, so it is kept even when the comparison
    // fails.
    if (const char* keep = std::getenv("TEMBRA_KEEP_IMAGES")) {
        image.save(QString::fromUtf8(keep) + "/" + QString::fromUtf8(reference.name), "PNG");
    }
    if (UpdateReferenceImages()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
        ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return;
    }
    QImage expected(path);
    ASSERT_FALSE(expected.isNull())
        << path.toStdString() << " is missing: run with TEMBRA_UPDATE_IMAGES=1 to write it";
    // Both images become RGB32 so each scan line reads as QRgb values, whatever format the file or
    // the drawing had.
    expected = expected.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = image.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), drawn.size()) << path.toStdString();
    constexpr int kChannelTolerance = 8;
    long differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            // A pixel differs when any one channel is off by more than 8: red 100 against 108
            // passes, against 109 counts.
            if (std::abs(qRed(a[x]) - qRed(b[x])) > kChannelTolerance ||
                std::abs(qGreen(a[x]) - qGreen(b[x])) > kChannelTolerance ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > kChannelTolerance) {
                ++differing;
            }
        }
    }
    // The share of differing pixels: 50 of a 100 by 100 image gives 0.005.
    const double share =
        static_cast<double>(differing) / (static_cast<double>(drawn.width()) * drawn.height());
    EXPECT_LE(share, reference.shareTolerance)
        << differing << " pixels differ from " << path.toStdString();
}

} // namespace tembra::test
