// A term placed with the mouse in the running program: the text typed in the main frame's term
// combo goes onto the process clicked in the term mode, shows on the chart window, and joins the
// combo's history.
#include "ShellFixture.h"

#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/Sjis.h"
#include "render/KouteiLabels.h"
#include "shell/ChartViewWindow.h"
#include "shell/YogoBar.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTest>

namespace tembra {
namespace {

class TermClickTest : public test::ShellFixture {
protected:
    // A straight process of the chart at least two days long; null when there is none.
    static CKoutei* StraightProcess(CTembraDoc& doc) {
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc.GetState().GetNextObj(pos);
            if (object->GetType() == kTypeKoutei && object->GetKind() == kKindKoutei) {
                auto* candidate = static_cast<CKoutei*>(object);
                if (candidate->GetStartRow() == candidate->GetEndRow() &&
                    candidate->GetEndTime() - candidate->GetStartTime() >= CTimeSpan(2, 0, 0, 0) &&
                    candidate->IsRelationLine() == 0) {
                    return candidate;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(TermClickTest, AClickInTheTermModeAttachesTheCombosText) {
    test::TempDir files;
    const std::filesystem::path sample = test::CopyOfSample(files, "sample.tbr");
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    CTembraDoc* doc = app->OpenDocumentFile(sample.string());
    ASSERT_NE(doc, nullptr);
    auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    CTembraViewWnd& pane = *window->Frame()->ActivePane();
    CTembraView& view = pane.View();

    // A straight process of the sample, its middle scrolled into the window.
    CKoutei* process = StraightProcess(*doc);
    ASSERT_NE(process, nullptr);
    const int row = process->GetStartRow();
    const int termsBefore = process->GetYogoCount();
    const CTime middle =
        process->GetStartTime() +
        CTimeSpan((process->GetEndTime() - process->GetStartTime()).GetDays() / 2, 0, 0, 0);
    const CPoint logical = view.GetLayout().DateRowToPoint(middle, row);
    view.KeepPointAt(logical, CPoint(300, 300));
    QApplication::processEvents();
    QPoint at;
    {
        std::unique_ptr<CDC> dc = pane.GetClientDC();
        view.OnPrepareDC(dc.get());
        CPoint device = logical;
        dc->LPtoDP(&device);
        at = QPoint(device.x, device.y);
    }
    ASSERT_TRUE(pane.viewport()->rect().contains(at));

    doc->GetState().GetSyokiSet().GetChart().GetYogoAttr().m_form = kYogoPlaceMiddle;
    doc->GetState().GetOperation().SetYogoAttach(0xFF);
    doc->GetState().GetOperation().SetMode(COperationState::kModeYogo);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpDraw);
    QComboBox* combo = Frame().YogoBar()->YogoCombo();
    combo->setEditText(QString::fromUtf8("基礎工事"));
    QApplication::processEvents();
    const QImage before = pane.BackingImage().copy();

    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();

    // The process is now a copy carrying the term.
    CKoutei* carrying = nullptr;
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc->GetState().GetNextObj(pos);
        if (object->GetType() == kTypeKoutei && object->GetKind() == kKindKoutei &&
            static_cast<CKoutei*>(object)->GetYogoCount() == termsBefore + 1 &&
            static_cast<CKoutei*>(object)->GetStartRow() == row) {
            carrying = static_cast<CKoutei*>(object);
        }
    }
    ASSERT_NE(carrying, nullptr);
    int index = -1;
    for (int i = 0; i < carrying->GetYogoCount(); ++i) {
        if (carrying->GetYogo(i)->GetText() == Sjis::FromUtf8("基礎工事")) {
            index = i;
        }
    }
    ASSERT_GE(index, 0);
    EXPECT_EQ(doc->GetState().GetOperation().GetState(), 0);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("基礎工事"));

    // Its label shows where the layout puts it.
    CRect label;
    {
        std::unique_ptr<CDC> dc = pane.GetClientDC();
        view.OnPrepareDC(dc.get());
        label = GetYogoRect(*carrying, view.GetLayout(), dc.get(), index);
        dc->LPtoDP(&label);
        label.NormalizeRect();
    }
    const QImage after = pane.BackingImage();
    int changed = 0;
    for (int y = std::max<int>(label.top, 0); y < std::min<int>(label.bottom, after.height());
         ++y) {
        for (int x = std::max<int>(label.left, 0); x < std::min<int>(label.right, after.width());
             ++x) {
            changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 20) << "the text of the label is drawn";
}

// A click picks a term by its text as it is now: lengthened since the last click, a click past
// the old end takes it; shortened again, the same click leaves it.
TEST_F(TermClickTest, AClickPicksATermByItsTextAsItIsNow) {
    test::TempDir files;
    const std::filesystem::path sample = test::CopyOfSample(files, "sample.tbr");
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    CTembraDoc* doc = app->OpenDocumentFile(sample.string());
    ASSERT_NE(doc, nullptr);
    auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    CTembraViewWnd& pane = *window->Frame()->ActivePane();
    CTembraView& view = pane.View();
    QWidget* port = pane.viewport();

    CKoutei* process = StraightProcess(*doc);
    ASSERT_NE(process, nullptr);
    const std::string shortText = "AB";
    const std::string longText(30, 'W');
    auto made = std::make_unique<CYogo>();
    made->SetText(shortText);
    made->SetDateKind(kYogoOnLine);
    made->GetAttr().m_fontHeigh = 1;
    made->GetAttr().m_fontWidth = 1;
    made->GetAttr().m_form = kYogoPlaceStart;
    CYogo* term = made.get();
    ASSERT_TRUE(process->AddYogo(made, TRUE));
    const int index = process->GetYogoCount() - 1;
    view.KeepPointAt(
        view.GetLayout().DateRowToPoint(process->GetStartTime(), process->GetStartRow()),
        CPoint(300, 300));
    doc->GetState().GetNotifier().Tell(ChartChange::Whole);
    doc->GetState().GetOperation().SetMode(COperationState::kModeYogo);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    QApplication::processEvents();

    const auto label = [&] {
        std::unique_ptr<CDC> dc = pane.GetClientDC();
        view.OnPrepareDC(dc.get());
        CRect r = GetYogoRect(*process, view.GetLayout(), dc.get(), index);
        dc->LPtoDP(&r);
        r.NormalizeRect();
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    };
    const QRect shortRect = label();
    term->SetText(longText);
    const QRect longRect = label();
    term->SetText(shortText);
    ASSERT_TRUE(port->rect().contains(longRect));
    // A point on the long text, well past the end of the short one.
    const QPoint past = shortRect.right() < longRect.center().x()
                            ? QPoint(longRect.right() - 4, longRect.center().y())
                            : QPoint(longRect.left() + 4, longRect.center().y());
    ASSERT_FALSE(shortRect.adjusted(-12, -12, 12, 12).contains(past));
    const auto selected = [&] { return process->IsYogoSelected(index) != 0; };
    const auto click = [&](const QPoint& at) {
        QTest::mouseMove(port, at);
        QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    };

    // Picked by its short text, then let go, so that the last pick measured it short.
    click(shortRect.center());
    ASSERT_TRUE(selected());
    click(shortRect.center());
    ASSERT_FALSE(selected());

    struct Step {
        const std::string* text;
        bool picked;
    };
    for (const Step& step : {Step{&longText, true}, Step{&shortText, false}}) {
        SCOPED_TRACE(step.text->size());
        term->SetText(*step.text);
        click(past);
        EXPECT_EQ(selected(), step.picked);
        if (doc->GetState().GetOperation().GetState() != 0) {
            // A click on nothing opens a band; a right click closes it.
            QTest::mouseClick(port, Qt::RightButton, Qt::NoModifier, past);
            QApplication::processEvents();
        }
    }
}

} // namespace
} // namespace tembra
