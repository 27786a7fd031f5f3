// The standard layout as the editor shows and prints it: its A4 header at 100 % in a window of
// 1024 x 600 pixels, compared with a reference picture, and its page written as a PDF.
//
// After a deliberate change of what the view draws, write the picture anew with
// TEMBRA_UPDATE_IMAGES=1 and look at it before committing it (data/README.md).
#include "layout_editor/LayoutPrint.h"
#include "layout_editor/LayoutViewWnd.h"
#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/MarquellDoc.h"
#include "platform/FontCatalog.h"
#include "platform/qt/QtFontCatalog.h"
#include "support/SourceTree.h"

#include "EditorFixture.h"
#include "support/qt/ReferenceImage.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace marquell {
namespace {

namespace fs = std::filesystem;

using test::RunTool;

// The share of the picture's 2 x 2 pixel blocks (on even pixels) that hold one colour, among
// the blocks where the picture changes (unlike the block to their right or below): 1 for a
// picture scaled up from half its size, well below for one drawn in its own pixels.
double ShareOfSingleColourBlocks(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto block = [&image](int x, int y) {
        return std::array<QRgb, 4>{image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1),
                                   image.pixel(x + 1, y + 1)};
    };
    int changing = 0;
    int single = 0;
    for (int y = 0; y + 3 < image.height(); y += 2) {
        for (int x = 0; x + 3 < image.width(); x += 2) {
            const std::array<QRgb, 4> here = block(x, y);
            if (here == block(x + 2, y) && here == block(x, y + 2)) {
                continue;
            }
            ++changing;
            if (std::all_of(here.begin(), here.end(), [&](QRgb c) { return c == here[0]; })) {
                ++single;
            }
        }
    }
    return changing == 0 ? 0.0 : static_cast<double>(single) / changing;
}

class RenderTest : public test::EditorFixture {
protected:
    RenderTest() {
        m_previousFonts = tembra::SetFontCatalog(&m_fonts);
        app.ReadProfile();
        doc.SetServices(&app, nullptr);
        const fs::path master = fs::path(tembra::test::DataDir()) / "MASTER01.LYT";
        EXPECT_TRUE(doc.OnOpenDocument(master.string()));
        window = std::make_unique<CLayoutViewWnd>(doc, app);
        window->resize(1024, 600);
        window->View().OnInitialUpdate();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~RenderTest() override {
        window.reset();
        tembra::SetFontCatalog(m_previousFonts);
    }

    tembra::CQtFontCatalog m_fonts;
    const tembra::IFontCatalog* m_previousFonts = nullptr;
    CAppSettings app;
    CMarquellDoc doc;
    std::unique_ptr<CLayoutViewWnd> window;
};

TEST_F(RenderTest, TheStandardLayoutsA4HeaderAt100Percent) {
    ASSERT_EQ(window->View().GetZoomPercent(), 100);
    // The header with its margins is wider than the window: it scrolls across, not down.
    EXPECT_TRUE(window->horizontalScrollBar()->isVisible());
    EXPECT_EQ(window->horizontalScrollBar()->maximum(),
              window->View().GetTotalDeviceSize().cx - window->viewport()->width());
    const QImage image = window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    tembra::test::ExpectLooksLike(image, {"layout_editor", "master01_a4_header.png", 0.001});
}

// On a screen of pixel ratio 2 (its own CTest entry runs under QT_SCALE_FACTOR=2) the page is
// drawn in the screen's pixels, as sharp as the widgets beside it, not scaled up from half of
// them.
TEST_F(RenderTest, AtPixelRatioTwoThePageIsDrawnInTheScreensPixels) {
    if (window->viewport()->devicePixelRatioF() != 2) {
        GTEST_SKIP() << "runs on a screen of ratio 2 (QT_SCALE_FACTOR=2)";
    }
    const QImage shown = window->viewport()->grab().toImage();
    EXPECT_EQ(shown.size(), window->viewport()->size() * 2) << "twice the pixels of the window";
    const double share = ShareOfSingleColourBlocks(shown);
    // The page's lines fall on whole units of the window and stay blocks of one colour; its
    // texts do not, unless they were scaled up.
    EXPECT_LT(share, 0.9) << "blocks of one colour where the page changes: " << share;
}

TEST_F(RenderTest, ThePageIsWrittenAsAPdfOfOnePage) {
    const QString path = QString::fromStdString(paths.Dir().File("master01.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(PrintLayoutToPdf(path, printer, window->View()));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(
        RunTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QString::fromUtf8("工事名"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("承認"))) << text.toStdString();
}

} // namespace
} // namespace marquell
