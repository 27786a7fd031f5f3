// The drawing shapes of the chart: creating them by the settings' style, the shape list in
// drawing order and the selection of shapes, deleting, moving, copying, resizing and reordering
// them with undo, and keeping them in place when rows or date columns are deleted or inserted.
#include "document/ChartShapes.h"
#include "document/ChartViewLayout.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "document/state/ObjectFactory.h"
#include "model/ChartPos.h"
#include "model/ConfigOperation.h"
#include "model/Utility.h"
#include "platform/Document.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"
#include "shapes/Zukei2.h"
#include "shapes/Zukei3.h"
#include "shapes/ZukeiArc.h"
#include "shapes/ZukeiArrow1.h"
#include "shapes/ZukeiArrow2.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiBox2.h"
#include "shapes/ZukeiCircle.h"
#include "shapes/ZukeiDelta1.h"
#include "shapes/ZukeiDelta2.h"
#include "shapes/ZukeiDiamond.h"
#include "shapes/ZukeiEllipse.h"
#include "shapes/ZukeiFan.h"
#include "shapes/ZukeiLine.h"
#include "shapes/ZukeiPolyLine.h"
#include "shapes/ZukeiPolygon.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiUser.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// The drawing style of a framed text.
constexpr short kTextStyle = 14;

// The shapes the drawing styles create, by style number; style 14 is the text that a frame
// surrounds (its kind becomes 18 once it is framed).
using ZukeiMaker = std::unique_ptr<CZukei> (*)();
// Each instantiation default-constructs one shape type and hands it back as the base pointer, so
// every row of the style table below has the same function type; a failed allocation throws
// std::bad_alloc, which CreateZukei catches.
template <class T> std::unique_ptr<CZukei> Make() {
    return std::make_unique<T>();
}
struct ZukeiStyle {
    ZukeiMaker make;
    WORD kind;
};
// Indexed by the settings' style number, 0 to 16 (17 rows), so CreateZukei must check the style
// against std::size of this table before indexing. Rows 14 and 16 make the same CZukeiString type
// and differ only in the kind word.
constexpr ZukeiStyle kZukeiStyles[] = {
    {&Make<CZukeiLine>, kZukeiLine},           // 0 直線
    {&Make<CZukeiPolyLine>, kZukeiPolyLine},   // 1 連続直線
    {&Make<CZukeiPolygon>, kZukeiPolygon},     // 2 多角形
    {&Make<CZukeiBox>, kZukeiBox},             // 3 四角
    {&Make<CZukeiBox2>, kZukeiBox2},           // 4 角丸四角
    {&Make<CZukeiCircle>, kZukeiCircle},       // 5 円
    {&Make<CZukeiEllipse>, kZukeiEllipse},     // 6 楕円
    {&Make<CZukeiArc>, kZukeiArc},             // 7 円弧
    {&Make<CZukeiFan>, kZukeiFan},             // 8 扇型
    {&Make<CZukeiDelta1>, kZukeiDelta1},       // 9 三角(上下)
    {&Make<CZukeiDelta2>, kZukeiDelta2},       // 10 三角(左右)
    {&Make<CZukeiArrow1>, kZukeiArrow1},       // 11 矢印(↑↓)
    {&Make<CZukeiArrow2>, kZukeiArrow2},       // 12 矢印(←→)
    {&Make<CZukeiDiamond>, kZukeiDiamond},     // 13 菱形
    {&Make<CZukeiString>, kZukeiFramedString}, // 14 framed text
    {&Make<CZukeiUser>, kZukeiUser},           // 15 user shape
    {&Make<CZukeiString>, kZukeiString},       // 16 plain text
};

// The outlines that can frame a text: the shape kinds of the frame styles.
bool IsFrameKind(WORD kind) {
    // Both ranges are compared by value, so every kind whose value lies between Box and Ellipse,
    // or between Delta1 and Diamond, counts as a frame outline.
    return (kind >= kZukeiBox && kind <= kZukeiEllipse) ||
           (kind >= kZukeiDelta1 && kind <= kZukeiDiamond);
}

// Rows and dates the shapes may reach: the bottom of the last row, the end of the calendar.
constexpr double kLastRowBottom = kLastChartRow + 1.0;
// One day past the last calendar date, so a shape may reach the close of the last day;
// InsertZukeiColumns uses it as the far limit of a move.
CTime CalendarEnd() {
    return GetMaxDate() + kOneDay;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

WORD CChartShapes::GetFrameKind(int frameStyle) {
    // A frame style maps to the kind one above it. A negative style, or one whose kind is not a
    // frame outline, falls back to the box kind; for example, style -1 gives kind 0 but fails the
    // frameStyle >= 0 test and yields kZukeiBox.
    const auto kind = static_cast<WORD>(frameStyle + 1);
    return frameStyle >= 0 && IsFrameKind(kind) ? kind : static_cast<WORD>(kZukeiBox);
}

// An invalid frame style is replaced by kDefaultFrameStyle before anything is set. Of the
// settings' text attributes, only form, flags and colour are copied; every other field of the
// text's own attributes stays as it was.
void CChartShapes::FrameText(CZukeiString& text, short frameStyle) const {
    const CConfigZukei& settings = m_syokiSet.GetZukei();
    if (frameStyle < 0 || !IsFrameKind(static_cast<WORD>(frameStyle + 1))) {
        frameStyle = kDefaultFrameStyle;
    }
    // The qualified call runs the CDataHeader version of SetKind, not any override in the text
    // class.
    text.CDataHeader::SetKind(kZukeiFramedString);
    text.SetStyleNo(frameStyle);
    text.SetFrameKind(GetFrameKind(frameStyle));
    text.SetFont(settings.GetLogFont());
    CTextAttr attr = text.GetTextAttr();
    attr.m_form = settings.GetTextAttr().m_form;
    attr.m_attrb = settings.GetTextAttr().m_attrb;
    attr.m_color = settings.GetTextAttr().m_color;
    text.SetTextAttr(attr);
}

// An out-of-range style and a failed allocation end the same way: a message box and null. On
// success, the shape is put on the factory's current layer and takes the settings' attributes.
std::unique_ptr<CZukei> CChartShapes::CreateZukei() {
    const CZukeiAttr& attr = m_syokiSet.GetZukei().GetAttr();
    std::unique_ptr<CZukei> shape;
    // A valid style is 0 to 16 inclusive, the 17 rows of kZukeiStyles.
    if (attr.m_style >= 0 && attr.m_style < static_cast<short>(std::size(kZukeiStyles))) {
        try {
            shape = kZukeiStyles[static_cast<std::size_t>(attr.m_style)].make();
        } catch (const std::bad_alloc&) {
            shape.reset();
        }
    }
    if (shape == nullptr) {
        AfxMessageBox(kNoZukeiDataMessage);
        return nullptr;
    }
    shape->SetLayer(static_cast<WORD>(m_factory.GetCurrentLayer()));
    shape->SetAttr(attr);
    // Only style 14 is framed. The static_cast holds because row 14 of the table makes a
    // CZukeiString; style 16 keeps the plain-text kind.
    if (attr.m_style == kTextStyle) {
        FrameText(static_cast<CZukeiString&>(*shape), m_nZukeiFrameStyle);
    }
    return shape;
}

// The text is always framed with the default frame style, whatever style the settings name. It is
// recorded as new in the undo history through its raw pointer, while the caller receives
// ownership.
std::unique_ptr<CZukeiString> CChartShapes::CreateTextZukei(std::string_view faceName) {
    std::unique_ptr<CZukeiString> text;
    try {
        text = std::make_unique<CZukeiString>();
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kNoZukeiDataMessage);
        return nullptr;
    }
    text->SetLayer(static_cast<WORD>(m_factory.GetCurrentLayer()));
    CZukeiAttr attr = m_syokiSet.GetZukei().GetAttr();
    attr.m_style = kTextStyle;
    text->SetAttr(attr);
    FrameText(*text, kDefaultFrameStyle);
    const int paper = m_syokiSet.GetPageSetting().GetPaper();
    // The paper code is compared by value, so only codes from kPaperA4 to kPaperA1 get a font
    // sized for the paper; other papers keep the font that FrameText set.
    if (paper >= kPaperA4 && paper <= kPaperA1) {
        LOGFONT font;
        EnumFontFaces(font, faceName, PaperTextHeight(paper), 0);
        text->SetFont(font);
    }
    m_undo.AddNew(text.get());
    return text;
}

// Only outline shapes (CZukei2) of a frame kind that are in the shape list can be turned into a
// framed text. The text takes the shape's place in the list, and the old shape goes to the undo
// history or, when no change is recorded, to the removal.
CZukeiString* CChartShapes::ConvertToTextZukei(CZukei* shape) {
    const auto* outline = DynamicDowncast<CZukei2>(shape);
    if (outline == nullptr || !IsFrameKind(shape->GetKind())) {
        return nullptr;
    }
    OwnedObList<CDataHeader>& shapes = m_objects.GetZukeiList();
    const POSITION pos = shapes.Find(shape);
    if (pos == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CZukeiString> text;
    try {
        text = std::make_unique<CZukeiString>();
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kNoZukeiDataMessage);
        return nullptr;
    }
    // The shape's header, attributes, page and anchors, as a framed text of its outline.
    static_cast<CDataHeader&>(*text) = *shape;
    shape->CopyAttrTo(*text);
    CZukeiAttr attr = text->GetAttr();
    attr.m_style = kTextStyle;
    text->SetAttr(attr);
    text->CopyAnchorsFrom(*outline);
    text->SetLayer(static_cast<WORD>(m_factory.GetCurrentLayer()));
    // Framed by the shape's own outline, whatever its style word says.
    FrameText(*text, shape->GetStyle());
    // These two lines overwrite what FrameText set, because FrameText may have swapped an invalid
    // style for the default frame.
    text->SetFrameKind(shape->GetKind());
    text->SetStyleNo(shape->GetStyle());
    text->Deselect();

    // The old shape's selection entry is dropped before the swap, so no selection entry is left
    // pointing at a shape that has left the list.
    DeselectZukei(shape);
    CZukeiString* made = text.release(); // the shape list's now
    shapes.SetAt(pos, made);
    m_notifier.RedrawObject(made);
    // Undo puts the shape back in the text's place.
    if (m_undo.AddChange(shape, made) == 0) {
        m_removal.Discard(shape);
    }
    return made;
}

// ---- The list -----------------------------------------------------------------------------------

POSITION CChartShapes::AddZukei(CZukei* shape, BOOL redraw) {
    // Appending at the tail puts the shape last in drawing order, in front of the others. The
    // document is marked changed whether or not it is redrawn.
    const POSITION pos = m_objects.GetZukeiList().AddTail(shape);
    m_notifier.MarkChanged();
    if (redraw) {
        m_notifier.RedrawObject(shape);
    }
    return pos;
}

POSITION CChartShapes::AddZukeiHead(CZukei* shape, BOOL redraw) {
    const POSITION pos = m_objects.GetZukeiList().AddHead(shape);
    m_notifier.MarkChanged();
    if (redraw) {
        m_notifier.RedrawObject(shape);
    }
    return pos;
}

// The shape is detached, not deleted: ownership passes to the caller. An entry that is not a shape
// is left in the list, and null is returned.
CZukei* CChartShapes::RemoveZukeiAt(POSITION pos) {
    CZukei* shape = AsZukei(m_objects.GetZukeiList().GetAt(pos));
    if (shape == nullptr) {
        return nullptr;
    }
    // The caller may delete it: no selection entry may outlive it.
    if (const POSITION selected = m_objects.GetSelList().Find(shape)) {
        m_objects.GetSelList().RemoveAt(selected);
    }
    m_objects.GetZukeiList().RemoveAt(pos);
    return shape;
}

CZukei* CChartShapes::RemoveZukei(CZukei* shape) {
    if (shape == nullptr || shape->GetType() != kTypeZukei) {
        return nullptr;
    }
    return RemoveZukeiAt(m_objects.GetZukeiList().Find(shape));
}

// The position always advances. An entry that is not a shape comes back as null, so callers must
// skip nulls rather than stop on them.
CZukei* CChartShapes::GetNextZukei(POSITION& pos) const {
    return AsZukei(m_objects.GetZukeiList().GetNext(pos));
}

CZukei* CChartShapes::GetPrevZukei(POSITION& pos) const {
    return AsZukei(m_objects.GetZukeiList().GetPrev(pos));
}

// ---- Selection ----------------------------------------------------------------------------------

void CChartShapes::AddSelZukei(CZukei* shape) {
    m_selection.AddSel(shape);
}

// A shape that is already selected is skipped, so the selection list never gets a second entry for
// it.
void CChartShapes::SelectZukeiAt(POSITION pos) {
    CZukei* shape = AsZukei(m_objects.GetZukeiList().GetAt(pos));
    if (shape == nullptr || shape->IsSelected() != 0) {
        return;
    }
    shape->Select();
    AddSelZukei(shape);
}

// Works only in the shape mode, and only on shapes whose layer is shown; hidden and locked layers
// keep their selection as it was.
void CChartShapes::SelectAllZukei() {
    if (m_operation.GetMode() != COperationState::kModeZukei) {
        return;
    }
    OwnedObList<CDataHeader>& shapes = m_objects.GetZukeiList();
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        const CDataHeader* shape = shapes.GetNext(pos);
        if (m_objects.GetLayerState(shape) == CLayerSet::kShown) {
            SelectZukeiAt(current);
        }
    }
}

void CChartShapes::DeselectZukei(CZukei* shape) {
    if (const POSITION pos = m_objects.GetSelList().Find(shape)) {
        m_selection.UnselectAt(pos, TRUE);
    }
}

// Of the selection, only the shape entries are redrawn.
void CChartShapes::UpdateAllZukeiViews() {
    for (POSITION pos = m_objects.GetSelList().GetHeadPosition(); pos != nullptr;) {
        CDataHeader* object = m_objects.GetSelList().GetNext(pos);
        if (object->GetType() == kTypeZukei) {
            m_notifier.RedrawObject(object);
        }
    }
}

// ---- Deletion -----------------------------------------------------------------------------------

template <class Doomed> void CChartShapes::DeleteZukeiWhere(Doomed doomed) {
    OwnedObList<CDataHeader>& shapes = m_objects.GetZukeiList();
    std::unordered_set<const CDataHeader*> going;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const CDataHeader* shape = shapes.GetNext(pos);
        if (doomed(*shape)) {
            going.insert(shape);
        }
    }
    if (going.empty()) {
        return;
    }
    // Their selection entries go first (in one pass); their selected flags stay, so that undo
    // selects them again.
    OwnedObList<CDataHeader>& selection = m_objects.GetSelList();
    // The position is saved before GetNext advances it, so that removing the saved entry leaves
    // the walk's next position valid. The shape-list loop below relies on the same pattern.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        if (going.count(selection.GetNext(pos)) != 0) {
            selection.RemoveAt(current);
        }
    }
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CDataHeader* shape = shapes.GetNext(pos);
        if (going.count(shape) != 0) {
            m_notifier.RedrawObject(shape);
            m_removal.Remove(shapes, current);
        }
    }
}

void CChartShapes::DeleteSelectedZukei() {
    DeleteZukeiWhere([](const CDataHeader& shape) { return shape.IsSelected() != 0; });
}

void CChartShapes::RemoveAllZukei() {
    DeleteZukeiWhere([](const CDataHeader&) { return true; });
}

// The layer number is checked against the layer count before the layer state is read, so shapes
// with an out-of-range layer are never deleted here.
void CChartShapes::RemoveShownZukei() {
    DeleteZukeiWhere([this](const CDataHeader& shape) {
        return shape.GetLayer() < CLayerSet::kLayerCount &&
               m_objects.GetLayerState(&shape) == CLayerSet::kShown;
    });
}

// ---- Moving, copying, resizing, order -----------------------------------------------------------

void CChartShapes::MoveSelectedZukei(const IZukeiView& view, const CPoint& delta,
                                     const CTimeSpan& span, double rows, int mode) {
    // Both modes run in one transaction, giving one undo step. In copy mode, clones are made and
    // the originals stay put; in any other mode, each selected shape moves itself.
    OwnedObList<CDataHeader>& selection = m_objects.GetSelList();
    if (selection.IsEmpty()) {
        return;
    }
    const CEditTransaction edit(m_undo, ChartChange::Shapes);
    if (mode == COperationState::kOpCopy) {
        // From the last selected: each moved clone takes its original's selection entry and
        // goes to the front; the originals stay where they are, deselected.
        for (POSITION pos = selection.GetTailPosition(); pos != nullptr;) {
            const POSITION current = pos;
            CZukei* shape = AsZukei(selection.GetPrev(pos));
            if (shape == nullptr) {
                continue;
            }
            std::unique_ptr<CZukei> clone = shape->Clone();
            if (clone == nullptr) {
                continue; // no copy of this one: it stays selected
            }
            clone->MoveAnchors(view, delta, span, rows);
            clone->Select();
            // The clone joins the shape list while its unique_ptr still owns it; the list's raw
            // pointer becomes the only owner at the release below.
            AddZukei(clone.get(), TRUE);
            CZukei* made = clone.release(); // the shape list's now
            selection.SetAt(current, made);
            shape->Deselect();
            // A text being edited loses its edit state when it is deselected.
            if (auto* text = DynamicDowncast<CZukeiString>(shape)) {
                text->ClearEditState();
            }
            m_notifier.RedrawObject(shape);
            // Recording the clone as new means undo removes it again.
            m_undo.AddNew(made);
        }
        return;
    }
    m_selection.ForEachSelected([&](POSITION, CDataHeader* object) {
        CZukei* shape = AsZukei(object);
        if (shape == nullptr) {
            return;
        }
        // The clone holds the shape as it was, for the undo record. A shape that cannot be cloned
        // is not moved at all. Redrawing the clone first refreshes the old place, then the moved
        // shape is redrawn at the new one.
        std::unique_ptr<CZukei> before = shape->Clone();
        if (before == nullptr) {
            return;
        }
        m_notifier.RedrawObject(before.get());
        shape->MoveAnchors(view, delta, span, rows);
        m_notifier.RedrawObject(shape);
        // A nonzero return means the history took ownership of the clone; otherwise the unique_ptr
        // deletes it when it goes out of scope.
        if (m_undo.AddChange(before.get(), shape) != 0) {
            before.release(); // the history's now
        }
    });
}

// Resizing follows the same clone, redraw and record steps as a move, in one undo step for the
// whole selection.
void CChartShapes::ResizeSelectedZukei(const IZukeiView& view, const CPoint& delta, int handle,
                                       const CRect& ref, const CDatePos& pos) {
    if (m_objects.GetSelList().IsEmpty()) {
        return;
    }
    const CEditTransaction edit(m_undo, ChartChange::Shapes);
    m_selection.ForEachSelected([&](POSITION, CDataHeader* object) {
        CZukei* shape = AsZukei(object);
        if (shape == nullptr) {
            return;
        }
        std::unique_ptr<CZukei> before = shape->Clone();
        if (before == nullptr) {
            return;
        }
        m_notifier.RedrawObject(before.get());
        shape->ResizeAnchors(view, delta, handle, ref, pos);
        m_notifier.RedrawObject(shape);
        if (m_undo.AddChange(before.get(), shape) != 0) {
            before.release();
        }
    });
}

// A list of zero or one shape has nothing to reorder. For example, to the front with A, B
// (selected), C: B is appended (A, B, C, B), its old entry is removed (A, C, B), and the walk then
// meets C, the stop, and ends.
void CChartShapes::ChangeZukeiOrder(ZukeiOrder order) {
    const bool toFront = order == ZukeiOrder::ToFront;
    const CEditTransaction edit(m_undo, ChartChange::Shapes);
    OwnedObList<CDataHeader>& shapes = m_objects.GetZukeiList();
    if (shapes.GetHeadPosition() == shapes.GetTailPosition()) {
        return;
    }
    // Each selected shape met goes to the far end it is walked towards; the walk ends at the
    // end where it began, so what was moved is not met again and keeps its order.
    const POSITION stop = toFront ? shapes.GetTailPosition() : shapes.GetHeadPosition();
    for (POSITION pos = toFront ? shapes.GetHeadPosition() : shapes.GetTailPosition();
         pos != nullptr;) {
        const POSITION current = pos;
        CZukei* shape = AsZukei(toFront ? shapes.GetNext(pos) : shapes.GetPrev(pos));
        // The stop is tested before any removal, so a selected shape at the stop is moved once,
        // and its new entry at that same end is never reached.
        const bool last = current == stop;
        if (shape != nullptr && shape->IsSelected() != 0) {
            if (toFront) {
                AddZukei(shape, TRUE);
            } else {
                AddZukeiHead(shape, TRUE);
            }
            shapes.RemoveAt(current);
        }
        if (last) {
            break;
        }
    }
}

// Returns the first framed text, in list order, with the tag whose row span meets the band. The
// tests are: it covers the row line above `from`, it covers `to`, or it lies wholly between them.
// For example, with from 3 and to 5 (above 2), a text from row 2.5 to 4 matches by the third test.
CZukeiString* CChartShapes::FindTextZukei(WORD tag, int from, int to) const {
    const ObList<CDataHeader>& shapes = m_objects.GetZukeiList();
    const double above = from - 1.0;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        auto* text = DynamicDowncast<CZukeiString>(AsZukei(shapes.GetNext(pos)));
        if (text == nullptr || text->GetKind() != kZukeiFramedString ||
            text->GetFrameTag() != tag) {
            continue;
        }
        const double top = text->GetTopRow(0);
        const double bottom = text->GetBottomRow(0);
        if ((top <= above && above < bottom) || (top < to && to <= bottom) ||
            (above < top && bottom < to)) {
            return text;
        }
    }
    return nullptr;
}

// ---- Row and column edits -----------------------------------------------------------------------

const CPageLayout* CChartShapes::GetFirstViewLayout() const {
    // The first view that offers a chart layout wins. When there is none, EditZukeiBand returns
    // without changing anything.
    for (CView* view : m_document.GetViews()) {
        if (const auto* chart = dynamic_cast<const IChartViewLayout*>(view)) {
            if (const CPageLayout* layout = chart->GetChartLayout()) {
                return layout;
            }
        }
    }
    return nullptr;
}

// An arc-type shape (CZukei3) is measured by its curve as the view draws it; every other shape by
// its stored start and end dates and its top and bottom rows.
CChartShapes::ZukeiExtent CChartShapes::MeasureZukei(const CZukei& shape, const IZukeiView& view) {
    ZukeiExtent extent;
    if (const auto* arc = DynamicDowncast<CZukei3>(&shape)) {
        // The curve itself, as the view shows it.
        arc->GetArcExtent(view, &extent.start, &extent.end, &extent.top, &extent.bottom);
    } else {
        extent.start = shape.GetStartDate(0);
        extent.end = shape.GetEndDate(0);
        extent.top = shape.GetTopRow(0);
        extent.bottom = shape.GetBottomRow(0);
    }
    return extent;
}

// Runs in three passes: every shape is measured and decided, then the doomed shapes' selection
// entries go, then the deletions and moves are applied. Positions saved in the first pass stay
// usable because nothing is removed until the last pass.
template <class Decide> void CChartShapes::EditZukeiBand(bool movesFixed, Decide decide) {
    const CPageLayout* layout = GetFirstViewLayout();
    if (layout == nullptr) {
        return;
    }
    const CZukeiLayoutView view(*layout);
    OwnedObList<CDataHeader>& shapes = m_objects.GetZukeiList();

    // Fixed shapes move only when the user lets them switch to move mode.
    bool switchFixed = false;
    if (movesFixed) {
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            const CZukei* shape = AsZukei(shapes.GetNext(pos));
            // The question is asked at most once, as soon as any shape is not placed on the chart,
            // before any move is decided; a No keeps such shapes from moving but not from being
            // deleted.
            if (shape != nullptr && shape->GetPointMode() != kPlaceOnChart) {
                switchFixed =
                    AfxMessageBox(kFixedZukeiQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
                break;
            }
        }
    }

    // Every shape is measured before anything changes.
    std::vector<std::pair<POSITION, ZukeiEdit>> edits;
    std::unordered_set<const CDataHeader*> going;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        const CZukei* shape = AsZukei(shapes.GetNext(pos));
        if (shape == nullptr) {
            continue;
        }
        const ZukeiEdit edit = decide(MeasureZukei(*shape, view));
        if (edit.action == ZukeiEdit::kKeep) {
            continue;
        }
        if (edit.action == ZukeiEdit::kMove && shape->GetPointMode() != kPlaceOnChart &&
            !switchFixed) {
            continue;
        }
        edits.emplace_back(current, edit);
        if (edit.action == ZukeiEdit::kDelete) {
            going.insert(shape);
        }
    }
    if (!going.empty()) {
        OwnedObList<CDataHeader>& selection = m_objects.GetSelList();
        for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            if (going.count(selection.GetNext(pos)) != 0) {
                selection.RemoveAt(current);
            }
        }
    }

    for (const auto& [pos, edit] : edits) {
        CZukei* shape = AsZukei(shapes.GetAt(pos));
        if (edit.action == ZukeiEdit::kDelete) {
            m_notifier.RedrawObject(shape);
            m_removal.Remove(shapes, pos);
            continue;
        }
        std::unique_ptr<CZukei> before = shape->Clone();
        if (before == nullptr) {
            continue; // it stays where it is
        }
        m_notifier.RedrawObject(before.get());
        // A moved shape becomes placed on the chart, and its offsets are cleared before it is
        // moved by the band's span and rows.
        if (shape->GetPointMode() != kPlaceOnChart) {
            shape->SetPointMode(kPlaceOnChart);
        }
        shape->ResetOffsets();
        shape->MoveBy(edit.span, edit.rows);
        m_notifier.RedrawObject(shape);
        if (m_undo.AddChange(before.get(), shape) != 0) {
            before.release(); // the history's now
        }
    }
}

// Rows firstRow to lastRow form the band [first, end). For example, deleting rows 4 to 6 gives
// first 4 and end 7. A shape from row 9 to 10 moves up 3; one from 4.5 to 6.5 is deleted; one from
// 5 to 8 moves up 1, so its top lands on row 4. With ClearOnly, only deletions happen and no
// question is asked.
void CChartShapes::DeleteZukeiRows(BandRemoval removal, int firstRow, int lastRow) {
    const bool blankOnly = removal == BandRemoval::ClearOnly;
    const double first = firstRow;
    const double end = lastRow + 1.0;
    EditZukeiBand(!blankOnly, [&](const ZukeiExtent& e) {
        if (e.top < first) {
            return ZukeiEdit::Keep(); // above the band or across its upper edge
        }
        if (end <= e.top) {
            return blankOnly ? ZukeiEdit::Keep() : ZukeiEdit::Move(CTimeSpan(), first - end);
        }
        if (e.bottom <= end) {
            return ZukeiEdit::Delete();
        }
        return blankOnly ? ZukeiEdit::Keep() : ZukeiEdit::Move(CTimeSpan(), first - e.top);
    });
}

// Shapes starting at or below atRow move down by the inserted count, clipped so that no bottom
// passes the last row. For example, inserting rows 10 to 12 gives a count of 3, but a shape whose
// bottom is 1 above the limit moves only 1. A shape already at the limit stays.
void CChartShapes::InsertZukeiRows(int atRow, int lastRow) {
    const double at = atRow;
    const double count = lastRow + 1.0 - atRow;
    EditZukeiBand(true, [&](const ZukeiExtent& e) {
        if (e.top < at) {
            return ZukeiEdit::Keep();
        }
        const double rows = std::min(count, kLastRowBottom - e.bottom);
        return rows > 0 ? ZukeiEdit::Move(CTimeSpan(), rows) : ZukeiEdit::Keep();
    });
}

// This is the date form of DeleteZukeiRows: the band runs from fromDate up to, but not including,
// toDate. Later shapes shift back by the band's length, and shapes starting inside the band shift
// back to fromDate unless they fit in it, in which case they are deleted.
void CChartShapes::DeleteZukeiColumns(BandRemoval removal, const CTime& fromDate,
                                      const CTime& toDate) {
    const bool blankOnly = removal == BandRemoval::ClearOnly;
    EditZukeiBand(!blankOnly, [&](const ZukeiExtent& e) {
        if (e.start < fromDate) {
            return ZukeiEdit::Keep();
        }
        if (toDate <= e.start) {
            return blankOnly ? ZukeiEdit::Keep() : ZukeiEdit::Move(fromDate - toDate, 0.0);
        }
        if (e.end <= toDate) {
            return ZukeiEdit::Delete();
        }
        return blankOnly ? ZukeiEdit::Keep() : ZukeiEdit::Move(fromDate - e.start, 0.0);
    });
}

// Shapes starting on or after atDate move later by the inserted span, clipped so that no end
// passes CalendarEnd. A shape with no room left is kept where it is.
void CChartShapes::InsertZukeiColumns(const CTime& atDate, const CTime& toDate) {
    const CTime limit = CalendarEnd();
    EditZukeiBand(true, [&](const ZukeiExtent& e) {
        if (e.start < atDate) {
            return ZukeiEdit::Keep();
        }
        const CTimeSpan span = std::min(toDate - atDate, limit - e.end);
        return span > CTimeSpan() ? ZukeiEdit::Move(span, 0.0) : ZukeiEdit::Keep();
    });
}

} // namespace tembra
