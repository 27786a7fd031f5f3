// The preview of the sample chart's header, split diagonally by its item columns and date
// rows, compared with its reference picture.
#include "render/ui/AreaNameSheet.h"
#include "support/SourceTree.h"

#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "model/Koumoku.h"
#include "render/ui/AreaNameP2.h"
#include "render/ui/AreaNamePreviewButton.h"
#include "support/TempDir.h"
#include "support/qt/DialogControls.h"
#include "support/qt/ReferenceImage.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace tembra {
namespace {

TEST(AreaNamePreviewImageTest, TheSampleHeaderSplitDiagonally) {
    CAppState state;
    // SetAppState hands back the state it replaces, which is put back after the inner block, once
    // the document and sheet declared there are gone.
    CAppState* previous = SetAppState(&state);
    {
        test::TempDir files;
        const std::filesystem::path sample = files.File("sample.tbr");
        // The document opens a copy of the sample placed in a temporary directory rather than the
        // sample in the data directory.
        std::filesystem::copy_file(std::filesystem::path(tembra::test::DataDir()) / "sample.tbr",
                                   sample);
        CTembraDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(sample.string()));
        // Declared by value, so the style, split and line changes below go to this local set and
        // not to the document.
        CAreaNameSet names = doc.GetState().GetSyokiSet().GetChart().GetAreaNameSet();
        names.SetStyle(CAreaNameSet::kStyleSlant);
        names.SetBunkatuOpt(CAreaNameSet::kSplitByColumns | CAreaNameSet::kSplitByRows);
        names.FindSlant(1)->SetLineType(-1); // drawn dotted
        // The sheet gets the item column count through a pointer, so it needs a variable of its
        // own here.
        int columns = doc.GetState().GetKoumokuTable().GetLevelCount();
        CAreaNameSheet sheet(&names, doc.GetState().GetSyokiSet().GetDateRowCount(), &columns,
                             LOGFONT(), QStringLiteral("sheet"), nullptr);
        sheet.show();
        // Picking the second cell entry before grabbing ties the reference picture to that
        // selection.
        test::Control<QListWidget>(*sheet.ExtendedPage(), CAreaNameP2::IDC_CELLS)->setCurrentRow(1);
        auto* preview =
            test::Control<CAreaNamePreviewButton>(*sheet.ExtendedPage(), CAreaNameP2::IDC_PREVIEW);
        const QImage image = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        test::ExpectLooksLike(image, {"render_ui", "area_name_preview_slant.png", 0.01});
    }
    SetAppState(previous);
}

} // namespace
} // namespace tembra
