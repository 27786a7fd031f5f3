/*
 * CZukeiString is a text shape. Unframed, it draws its text once inside the anchor rectangle;
 * framed (box, rounded box, ellipse, triangles, arrows or diamond), it wraps the text into lines
 * inside the frame. Serialize stores the text attributes as one fixed block, then the text and
 * font; archives at kFrameVersion or newer add the frame fields, the edit rectangles and the
 * wrapped lines. m_lines caches the wrapping. LayoutLines rebuilds it when m_update is set on
 * screen and on every print or preview, and SetWidth, DrawTracking and Clone set m_update. The
 * optional edit control m_edit holds a view rectangle and a 100% rectangle, which FitEditRects
 * keeps in step with the frame.
 */
#include "shapes/ZukeiString.h"

#include "model/ByteField.h"
#include "model/DataHeader.h"
#include "model/DcUtility.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "render/StyledDraw.h"
#include "render/StyledDrawColors.h"
#include "render/TextFit.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string_view>

namespace tembra {

IMPLEMENT_SERIAL(CZukeiString, CZukei2, 1)

// The 12 bytes of the text attributes the shape stores.
struct ZukeiStringFields {
    static constexpr ByteField<CZukeiString> kFields[] = {
        Field<&CZukeiString::m_textAttr, &CTextAttr::m_fontHeigh>(0),
        Field<&CZukeiString::m_textAttr, &CTextAttr::m_fontWidth>(2),
        Field<&CZukeiString::m_textAttr, &CTextAttr::m_form>(4),
        Field<&CZukeiString::m_textAttr, &CTextAttr::m_color>(6),
        Field<&CZukeiString::m_textAttr, &CTextAttr::m_attrb>(10),
    };
};
// Checks at compile time that every field, at its offset, fits the block size Serialize reads and
// writes.
static_assert(FitsBlock(ZukeiStringFields::kFields, CZukeiString::kTextAttrSize));

namespace {

// The tag letters in CP932: 災, 対, 目, 実; the fifth tag has no letter.
constexpr std::string_view kTagLetters[] = {"", "\x8D\xD0", "\x91\xCE", "\x96\xDA", "\x8E\xC0", ""};

// The fill that keeps the text box white behind an edit window.
constexpr int kHatchWhite = 100;

// On the screen the text is laid out in device pixels with point fonts; printing, the preview
// and the embedded picture lay out in logical units every time.
bool OnScreen(const IZukeiView& view) {
    return view.GetPageLayout().GetOutputMode() == OutputMode::Screen;
}

int Trunc(double v) {
    // Truncates toward zero: −2.7 gives −2.
    return static_cast<int>(std::trunc(v));
}

// The paragraphs of a text: every CR LF ends one; an empty text has one empty paragraph, a text
// ending in CR LF none after it. A lone CR or LF is an ordinary character.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    // Example: "a\r\n\r\nb" gives "a", "" and "b". The results are views into text, which must
    // outlive them.
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            if (start < text.size() || paragraphs.empty()) {
                paragraphs.push_back(text.substr(start));
            }
            return paragraphs;
        }
        paragraphs.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// The outline points of the frame kinds that are polygons, on (l, t, r, b) with the signed
// width and height; divisions truncate toward zero.
int FramePoints(WORD kind, const CRect& r, std::array<CPoint, 7>& p) {
    // Seven slots hold the largest outline. Kinds drawn some other way return 0.
    const LONG l = r.left;
    const LONG t = r.top;
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    switch (kind) {
    case kZukeiDelta1:
        p[0] = {l, t};
        p[1] = {r.right, t};
        p[2] = {l + w / 2, r.bottom};
        return 3;
    case kZukeiDelta2:
        p[0] = {l, t};
        p[1] = {l, r.bottom};
        p[2] = {r.right, t + h / 2};
        return 3;
    case kZukeiArrow1:
        // Example from (0,0) with w 120 and h 90: the shaft runs over x 30 to 90, the head starts
        // at y 60, and the tip is at (60, 90).
        p[0] = {l + w / 4, t};
        p[1] = {l + 3 * w / 4, t};
        p[2] = {l + 3 * w / 4, t + 2 * h / 3};
        p[3] = {r.right, t + 2 * h / 3};
        p[4] = {l + w / 2, r.bottom};
        p[5] = {l, t + 2 * h / 3};
        p[6] = {l + w / 4, t + 2 * h / 3};
        return 7;
    case kZukeiArrow2:
        p[0] = {r.right, t + h / 2};
        p[1] = {l + 2 * w / 3, t};
        p[2] = {l + 2 * w / 3, t + h / 4};
        p[3] = {l, t + h / 4};
        p[4] = {l, t + 3 * h / 4};
        p[5] = {l + 2 * w / 3, t + 3 * h / 4};
        p[6] = {l + 2 * w / 3, r.bottom};
        return 7;
    case kZukeiDiamond:
        p[0] = {l, t + h / 2};
        p[1] = {l + w / 2, r.bottom};
        p[2] = {r.right, t + h / 2};
        p[3] = {l + w / 2, t};
        return 4;
    default:
        return 0;
    }
}

} // namespace

CZukeiString::CZukeiString() {
    CZukeiString::SetKind();
    m_textAttr.m_fontHeigh = 1;
    m_textAttr.m_fontWidth = 1;
    try {
        // On failure m_edit stays null, and every use below checks for that.
        m_edit = std::make_unique<CZukeiStringEdit>();
    } catch (const std::bad_alloc&) {
        // Without the control the shape is drawn and stored as ever; it cannot be typed into.
    }
}

CZukeiString::~CZukeiString() = default;

// ---- Storage ----------------------------------------------------------------------------------

void CZukeiString::Serialize(CArchive& ar) {
    CZukei2::Serialize(ar);
    // The attribute block comes right after the base class's data in both directions.
    SerializeFields<kTextAttrSize, CZukeiString>(ar, ZukeiStringFields::kFields, *this);
    // Only archives at kFrameVersion or newer carry the frame part; older ones take the defaults
    // below.
    const bool framePart = ArchiveVersion(ar) >= kFrameVersion;
    if (ar.IsStoring()) {
        ar << m_text;
        LogFont16::Store(ar, m_font);
        if (!framePart) {
            return;
        }
        ar << m_frameKind << m_styleNo << m_frameTag;
        // Without the control, empty rectangles are stored so the stream layout stays the same.
        ar << (m_edit != nullptr ? m_edit->GetViewRect() : CRect());
        ar << (m_edit != nullptr ? m_edit->GetRect100() : CRect());
        // The cached wrapped lines are stored as a count followed by each line.
        ar.WriteCount(static_cast<DWORD>(m_lines.size()));
        for (const std::string& line : m_lines) {
            ar << line;
        }
        return;
    }

    ar >> m_text;
    m_font = LogFont16::Load(ar);
    CRect viewRect;
    CRect rect100;
    // Cleared first so that an older archive leaves no stale lines behind.
    m_lines.clear();
    if (framePart) {
        ar >> m_frameKind >> m_styleNo >> m_frameTag;
        ar >> viewRect >> rect100;
        const DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            std::string line;
            ar >> line;
            m_lines.push_back(std::move(line));
        }
    } else {
        // Older files know no frame: what a new shape has.
        m_frameKind = 0;
        m_styleNo = 0;
        m_frameTag = 0;
    }
    // The loaded rectangles are dropped when there is no control to hold them.
    if (m_edit != nullptr) {
        m_edit->SetViewRect(viewRect);
        m_edit->SetRect100(rect100);
    }
}

CZukeiString::DrawnLayout CZukeiString::TakeLayout() {
    DrawnLayout layout;
    // swap moves the cached lines out and leaves m_lines empty. The edit rectangles are cleared
    // too. PutLayout puts back exactly what this removed.
    layout.lines.swap(m_lines);
    if (m_edit != nullptr) {
        layout.viewRect = m_edit->GetViewRect();
        layout.rect100 = m_edit->GetRect100();
        m_edit->SetViewRect(CRect());
        m_edit->SetRect100(CRect());
    }
    return layout;
}

void CZukeiString::PutLayout(DrawnLayout layout) {
    m_lines = std::move(layout.lines);
    if (m_edit != nullptr) {
        m_edit->SetViewRect(layout.viewRect);
        m_edit->SetRect100(layout.rect100);
    }
}

// ---- Editing ----------------------------------------------------------------------------------

CZukeiStringEdit* CZukeiString::GetEditWnd() const {
    // Returns the control only while its window exists.
    return m_edit != nullptr && m_edit->GetWnd() != nullptr ? m_edit.get() : nullptr;
}

void CZukeiString::BeginEdit(IZukeiEditHost* parent) {
    if (m_edit != nullptr) {
        m_edit->BeginEdit(*this, parent);
    }
}

// ---- Layout -----------------------------------------------------------------------------------

CRect CZukeiString::GetTextRect(const IZukeiView& view, const CRect& frame) const {
    const double pen = GetPenWidth(view);
    const double z = view.GetPageLayout().GetZoom() / 100.0;
    // The margin is the pen width × 0.1 / 25.4 × 72 at the current zoom, rounded, plus 15 at that
    // zoom, rounded. Pen 5 at zoom 100 gives 1 + 15 = 16.
    const int m = Trunc(pen * 0.1 / 25.4 * 72.0 * z + 0.5) + Trunc(z * 15.0 + 0.5);
    int left = m;
    int right = m;
    int top = m;
    int bottom = m;
    const LONG w = std::abs(frame.Width());
    const LONG h = std::abs(frame.Height());
    switch (m_frameKind) {
    case kZukeiBox2: {
        // A rounded box adds GetBoxRay() × zoom / 20, rounded, on every side.
        const int e = Trunc(GetBoxRay() * z / 20.0 + 0.5);
        left += e;
        right += e;
        top += e;
        bottom += e;
        break;
    }
    case kZukeiCircle:
    case kZukeiEllipse: {
        // The corners of the rectangle that the round outline cuts off.
        int a = 0;
        int b = 0;
        if (w > h) {
            const double d = w / 2.0;
            a = Trunc(d - d / std::sqrt(2.0));
            b = Trunc((d - d / std::sqrt(2.0)) * h / w);
        } else if (h > 0) {
            const double d = h / 2.0;
            b = Trunc(d - d / std::sqrt(2.0));
            a = Trunc((d - d / std::sqrt(2.0)) * w / h);
        }
        left += a;
        right += a;
        top += b;
        bottom += b;
        break;
    }
    case kZukeiDelta1:
        // Each outlined kind cuts the fractions of the frame its FramePoints outline leaves empty.
        // For the first triangle that is a quarter of the width on each side and half the height
        // on the apex side.
        left += w / 4;
        right += w / 4;
        bottom += h / 2;
        break;
    case kZukeiDelta2:
        right += w / 2;
        top += h / 4;
        bottom += h / 4;
        break;
    case kZukeiArrow1:
        left += w / 4;
        right += w / 4;
        bottom += h / 6;
        break;
    case kZukeiArrow2:
        right += w / 6;
        top += h / 4;
        bottom += h / 4;
        break;
    case kZukeiDiamond:
        left += w / 4;
        right += w / 4;
        top += h / 4;
        bottom += h / 4;
        break;
    default:
        break;
    }

    CRect box = frame;
    // When the margins meet or exceed the width, the box collapses to zero width rather than
    // turning inside out. This works for either orientation.
    if (left + right < w) {
        if (box.left <= box.right) {
            box.left += left;
            box.right -= right;
        } else {
            box.right += left;
            box.left -= right;
        }
    } else {
        box.right = box.left;
    }
    if (top + bottom < h) {
        // The top is the edge with the larger y.
        if (box.top >= box.bottom) {
            box.top -= top;
            box.bottom += bottom;
        } else {
            box.bottom -= top;
            box.top += bottom;
        }
    } else {
        box.bottom = box.top;
    }
    NormalizeLogRect(box);
    return box;
}

CRect CZukeiString::GetTextRect100(const IZukeiView& view) const {
    const CPageLayout& layout = view.GetPageLayout();
    // At 100% the view itself serves. Otherwise a copy of the layout is reset to 100% and measured
    // through a temporary view, leaving the shown layout untouched.
    if (layout.GetZoom() == 100) {
        return GetTextRect(view, GetDeviceRect(view));
    }
    CPageLayout copy = layout;
    copy.SetZoomPercent(0);
    copy.ResetZoom();
    copy.RecalcLayout();
    const CZukeiLayoutView atFull(copy);
    return GetTextRect(atFull, GetDeviceRect(atFull));
}

CRect CZukeiString::GetFittedTextRect(const IZukeiView& view, const CRect& frame) const {
    // Frames without a tag use the per-kind insets. Tagged frames get one plain margin on every
    // side.
    if (m_frameTag == kTagNone) {
        return GetTextRect(view, frame);
    }
    CRect box = frame;
    NormalizeLogRect(box);
    const double z = view.GetPageLayout().GetZoom() / 100.0;
    const int w = std::abs(box.Width());
    const int h = std::abs(box.top - box.bottom);
    // The standard margin, at most a tenth of the frame's smaller side: none on a frame less than
    // ten units across, whose characters' own side bearings keep them off its lines.
    const int standard =
        Trunc(GetPenWidth(view) * 0.1 / 25.4 * 72.0 * z + 0.5) + Trunc(z * 15.0 + 0.5);
    // Example: standard 16 on an 80 × 120 frame gives min(16, 8) = 8.
    const int m = std::min(standard, std::min(w, h) / 10);
    // A zero-sized frame falls back to GetTextRect.
    if (w == 0 || h == 0) {
        return GetTextRect(view, frame);
    }
    box.left += m;
    box.right -= m;
    // y grows upward: the top is the larger value.
    if (box.top >= box.bottom) {
        box.top -= m;
        box.bottom += m;
    } else {
        box.top += m;
        box.bottom -= m;
    }
    return box;
}

void CZukeiString::LayoutLines(const IZukeiView& view, CDC& dc, int limit,
                               const LOGFONT& font) const {
    CFont measure;
    // The measuring font is created the same way DrawLines creates the font it shows, so measured
    // widths match drawn widths.
    if (OnScreen(view)) {
        measure.CreatePointFontIndirect(&font, &dc);
    } else {
        measure.CreateFontIndirect(&font);
    }
    CFont* old = dc.SelectObject(&measure);
    const auto extent = [&dc](std::string_view text) {
        return static_cast<int>(std::abs(dc.GetTextExtent(text).cx));
    };

    m_lines.clear();
    std::vector<std::size_t> starts; // the character starts of a paragraph, and its end
    for (const std::string_view paragraph : Paragraphs(m_text)) {
        // A paragraph that fits whole becomes one line without being split into characters.
        if (extent(paragraph) <= limit) {
            m_lines.emplace_back(paragraph);
            continue;
        }
        starts.clear();
        // Character starts follow Sjis::CharLength, so a double-byte character is never split
        // across lines.
        for (std::size_t i = 0; i < paragraph.size(); i += Sjis::CharLength(paragraph, i)) {
            starts.push_back(i);
        }
        starts.push_back(paragraph.size());
        const std::size_t chars = starts.size() - 1;
        const auto span = [&](std::size_t from, std::size_t to) {
            return paragraph.substr(starts[from], starts[to] - starts[from]);
        };
        // Each line takes the most characters that fit, found by doubling and then halving the
        // step, so that a long paragraph is measured a few times a line rather than once a
        // character. A character too wide for the box stands alone.
        for (std::size_t first = 0; first < chars;) {
            // Every line holds at least one character, so the loop always advances even when one
            // character is wider than limit.
            std::size_t fits = first + 1;
            if (extent(span(first, fits)) <= limit) {
                // The step grows 1, 2, 4 and so on until a span overflows; a binary search then
                // runs between fits and over. With 10 characters of which 7 fit: 2 and 4 fit, 8
                // overflows, then 6 and 7 fit, so the line holds 7.
                std::size_t step = 1;
                std::size_t over = chars + 1;
                while (fits < chars) {
                    const std::size_t next = std::min(fits + step, chars);
                    if (extent(span(first, next)) > limit) {
                        over = next;
                        break;
                    }
                    fits = next;
                    step *= 2;
                }
                // If the growth loop reached the end without overflowing, over is still chars + 1
                // and no search is needed.
                while (over != chars + 1 && over - fits > 1) {
                    const std::size_t mid = fits + (over - fits) / 2;
                    (extent(span(first, mid)) <= limit ? fits : over) = mid;
                }
            }
            m_lines.emplace_back(span(first, fits));
            first = fits;
        }
    }
    dc.SelectObject(old);
}

// ---- The shape interface ----------------------------------------------------------------------

void CZukeiString::SetWidth(short width) {
    CZukei::SetWidth(width);
    // The pen width changes the text margins, so the wrapping must be rebuilt.
    m_update = TRUE;
}

void CZukeiString::SetKind() {
    CDataHeader::SetKind(kZukeiString);
}

void CZukeiString::SetPoint(const CDatePos& pos, const IZukeiView& view, int index) {
    // Circle frames keep the drag square.
    if (m_frameKind == kZukeiCircle) {
        SetSquarePoint(pos, view, index);
    } else {
        CZukei2::SetPoint(pos, view, index);
    }
    // For framed text, the edit rectangles follow each new point.
    if (IsFramed()) {
        FitEditRects(view);
    }
}

void CZukeiString::SetSquarePoint(const CDatePos& pos, const IZukeiView& view, int index) {
    // Each corner takes the date and row under its device point.
    const auto place = [&](const CPoint& point, int anchor) {
        CDatePos at;
        at.point = point;
        at.date = XToDate(view, point.x);
        at.row = YToRow(view, point.y);
        CZukei2::SetPoint(at, view, anchor);
    };
    if (index == 1) {
        // The first point records whether the square grows from its centre.
        m_fromCenter = (pos.flags & CDatePos::kFlagFromCenter) != 0;
        place(pos.point, 1);
        return;
    }
    // Any index other than 1 and 2 is ignored.
    if (index != 2) {
        return;
    }
    const CPoint& start = pos.dragStart;
    const LONG dx = pos.point.x - start.x;
    const LONG dy = pos.point.y - start.y;
    // The side is the larger of |dx| and |dy|, keeping each sign: dx 30 and dy −10 give a size of
    // (30, −30).
    const LONG side = std::max(std::abs(dx), std::abs(dy));
    const CPoint size(dx >= 0 ? side : -side, dy >= 0 ? side : -side);
    // From the centre, the opposite corner is mirrored through start, giving a square of side
    // twice the drag around the first point.
    place(m_fromCenter ? start - size : start, 1);
    place(start + size, 2);
}

void CZukeiString::FitEditRects(const IZukeiView& view) {
    if (m_edit != nullptr) {
        m_edit->SetViewRect(GetTextRect(view, GetDeviceRect(view)));
        m_edit->SetRect100(GetTextRect100(view));
    }
}

void CZukeiString::DrawFrame(const IZukeiView& view, CDC& dc, const CRect& rect,
                             const ZukeiPen& pen) const {
    const int type = pen.type == 0xFFFF ? -1 : pen.type;
    switch (m_frameKind) {
    case kZukeiBox:
        DrawStyledRect(&dc, rect, type, pen.width, pen.color, pen.hatch, pen.brushColor, pen.rop,
                       OPAQUE);
        return;
    case kZukeiBox2: {
        const int ray = Zoom(view, GetBoxRay());
        DrawStyledRoundRect(&dc, rect, CPoint(ray, -ray), type, pen.width, pen.color, pen.hatch,
                            pen.brushColor, pen.rop, OPAQUE);
        return;
    }
    case kZukeiCircle:
    case kZukeiEllipse:
        DrawStyledEllipse(&dc, rect, type, pen.width, pen.color, pen.hatch, pen.brushColor, pen.rop,
                          OPAQUE);
        return;
    default: {
        std::array<CPoint, 7> points;
        // Only the polygon kinds have outline points; any other kind draws nothing here.
        const int count = FramePoints(m_frameKind, rect, points);
        if (count > 0) {
            DrawStyledShape(&dc, points.data(), count, type, pen.width, pen.color, pen.hatch,
                            pen.brushColor, pen.rop, OPAQUE);
        }
        return;
    }
    }
}

void CZukeiString::DrawTag(const IZukeiView& view, CDC& dc, const CPoint& corner) const {
    // The tag is drawn only for a selected shape in a layout that shows selection, and only for an
    // index inside the letter table.
    if (IsSelected() == 0 || !view.GetPageLayout().ShowsSelection() ||
        m_frameTag >= std::size(kTagLetters)) {
        return;
    }
    const std::string_view letter = kTagLetters[m_frameTag];
    if (letter.empty()) {
        return;
    }
    LOGFONT font;
    font.lfHeight = Zoom(view, kTagFontHeight);
    font.lfCharSet = m_font.lfCharSet;
    font.SetFaceName(m_font.FaceName());
    // The text is aligned at its right and top, kTagOffset from the frame's corner on both axes.
    DrawStyledText(&dc, corner.x - kTagOffset, corner.y - kTagOffset, &font, kTagColor, letter,
                   TA_RIGHT | TA_TOP, R2_COPYPEN, TRANSPARENT);
}

void CZukeiString::Draw(const IZukeiView& view, CDC& dc, int mode) const {
    if (!IsFramed()) {
        DrawPlain(view, dc);
        return;
    }
    const CRect rect = GetDeviceRect(view);
    // A null rectangle means the shape is fixed to another page.
    if (rect.IsRectNull()) {
        return; // fixed on another page
    }
    CRect corners = rect;
    NormalizeLogRect(corners);
    const CPageLayout& layout = view.GetPageLayout();
    // While the shape is being edited, the frame is filled white and no text is drawn; the edit
    // window shows the text instead.
    if (m_editState != 0 && IsSelected() != 0) {
        // The edit window shows the text; the box behind it stays white.
        ZukeiPen pen = GetPenBrushAttr(layout, mode);
        pen.hatch = kHatchWhite;
        DrawFrame(view, dc, rect, pen);
        if (!view.IsTextSuppressed()) {
            DrawTag(view, dc, corners.TopLeft());
        }
        return;
    }
    // The shape the view is editing is skipped entirely, so nothing paints over its edit window.
    if (view.GetEditingZukei() == this) {
        return;
    }
    DrawFrame(view, dc, rect, GetPenBrushAttr(layout, mode));
    if (view.IsTextSuppressed()) {
        return;
    }
    // The tag appears only on screen, never in print or preview.
    if (OnScreen(view)) {
        DrawTag(view, dc, corners.TopLeft());
    }
    // A frame with no width or height, or an empty text, draws no lines.
    if (rect.Width() != 0 && rect.Height() != 0 && !m_text.empty()) {
        DrawLines(view, dc, rect);
    }
}

void CZukeiString::DrawPlain(const IZukeiView& view, CDC& dc) const {
    const CRect rect = GetDeviceRect(view);
    if (rect.Width() == 0 || rect.Height() == 0) {
        return;
    }
    LOGFONT font = m_font;
    font.lfHeight = Zoom(view, font.lfHeight);
    font.lfWidth = Zoom(view, font.lfWidth);
    if ((m_textAttr.m_attrb & kAttrBold) != 0) {
        font.lfWeight = FW_BOLD;
    }
    // Signed arithmetic: y grows upwards and a character height is negative.
    const LONG height = rect.Height();
    LONG y = rect.top;
    // Bottom, top, otherwise centred. Height −100 with lfHeight −20 centres at top − 40.
    if ((m_textAttr.m_attrb & kAttrBottom) != 0) {
        y += height - font.lfHeight;
    } else if ((m_textAttr.m_attrb & kAttrTop) == 0) {
        y += (height - font.lfHeight) / 2;
    }
    const LONG width = rect.Width();
    // The width is estimated as lfWidth times the byte count, so this alignment treats every byte
    // as one cell of that width.
    const LONG textWidth = font.lfWidth * static_cast<LONG>(m_text.size());
    LONG x = rect.left;
    // m_form 1 centres the text, 2 aligns it right, and any other value aligns it left.
    if (m_textAttr.m_form == 1) {
        x += (width - textWidth) / 2;
    } else if (m_textAttr.m_form == 2) {
        x += width - textWidth;
    }
    DrawStyledText(&dc, x, y, &font, m_textAttr.m_color, m_text, TA_LEFT | TA_TOP, R2_COPYPEN,
                   TRANSPARENT);
}

void CZukeiString::DrawLines(const IZukeiView& view, CDC& dc, const CRect& rect) const {
    const CPageLayout& layout = view.GetPageLayout();
    const bool screen = OnScreen(view);
    // SaveDC and RestoreDC undo the switch to MM_TEXT and the text settings made below.
    const int saved = dc.SaveDC();
    CRect box = GetFittedTextRect(view, rect);
    LOGFONT font = m_font;
    font.lfWidth = layout.Zoom(font.lfWidth);
    if ((m_textAttr.m_attrb & kAttrBold) != 0) {
        font.lfWeight = FW_BOLD;
    }

    CPoint origin;
    CFont shown;
    if (screen) {
        // Device pixels from here on, measured from the page's top-left corner.
        origin = CPoint(layout.GetPageRect().left, layout.GetHeader() != nullptr
                                                       ? layout.GetHeaderRect().top
                                                       : layout.GetBodyRect().top);
        dc.LPtoDP(&origin);
        dc.LPtoDP(&box);
        // CreatePointFontIndirect reads lfHeight in tenths of a point, hence the × 10.
        font.lfHeight = static_cast<LONG>(
            std::lround(LogicalToPoints(&dc, layout.Zoom(m_font.lfHeight)) * 10.0));
        if (font.lfWidth != 0) {
            // A width of its own (a narrowed plan text) in device pixels, as the text is laid out
            // and drawn there.
            CPoint ends[2] = {CPoint(0, 0), CPoint(font.lfWidth, 0)};
            dc.LPtoDP(ends, 2);
            font.lfWidth = std::max<LONG>(1, std::abs(ends[1].x - ends[0].x));
        }
        dc.SetMapMode(MM_TEXT);
        // On screen the lines are rewrapped only when m_update is set. Printing always rewraps and
        // sets m_update, so the next screen draw rewraps with the screen font.
        if (m_update) {
            LayoutLines(view, dc, std::abs(box.Width()), font);
            m_update = FALSE;
        }
        shown.CreatePointFontIndirect(&font, &dc);
    } else {
        font.lfHeight = layout.Zoom(font.lfHeight);
        LayoutLines(view, dc, std::abs(box.Width()), font);
        m_update = TRUE;
        shown.CreateFontIndirect(&font);
    }
    CFont* old = dc.SelectObject(&shown);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    // Down the box: positive on the device, negative where y grows upwards.
    const int step = screen ? metrics.tmHeight : -metrics.tmHeight;
    const int height = box.bottom - box.top;
    const int count = static_cast<int>(m_lines.size());
    int y = box.top - origin.y;
    int shownLines = count;
    // A box shorter than one line shows nothing. When not every line fits, those that fit are
    // counted with a tenth of a line to spare: height 99 with step 20 gives trunc(4.95 + 0.1) = 5.
    if (std::abs(height) < std::abs(step)) {
        shownLines = 0;
    } else if (std::abs(height) < std::abs(step) * count) {
        // The lines that fit, with a tenth of a line to spare.
        shownLines = std::min(count, Trunc(static_cast<double>(height) / step + 0.1));
    } else if ((m_textAttr.m_attrb & kAttrBottom) != 0) {
        y += height - step * count;
    } else if ((m_textAttr.m_attrb & kAttrTop) == 0) {
        y += (height - step * count) / 2;
    }

    // In Win32 a set TMPF_FIXED_PITCH bit marks a variable-pitch font, as the name here says.
    const bool variablePitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
    const int boxWidth = std::abs(box.Width());
    const TextMeasure extent = [&dc](std::string_view text) {
        return static_cast<int>(std::abs(dc.GetTextExtent(text).cx));
    };
    for (int i = 0; i < shownLines; ++i) {
        // Copied because tagged frames may shorten the line or end it in a mark.
        std::string line = m_lines[static_cast<std::size_t>(i)];
        if (m_frameTag != kTagNone) {
            // A plan frame's text that has no room shows where it was shortened: its last line
            // shown ends in the mark, a line wider than the box is shortened, never cut.
            line = i + 1 == shownLines && shownLines < count
                       ? EndedWithMark(line, boxWidth, extent)
                       : ShortenedToFit(line, boxWidth, extent);
        }
        // Empty lines only advance y, which also keeps the division by line.size() below away from
        // zero.
        if (line.empty()) {
            y += step;
            continue;
        }
        const int lineWidth = std::abs(dc.GetTextExtent(line).cx);
        int x = box.left - origin.x;
        if (m_textAttr.m_form == 1) {
            x += (boxWidth - lineWidth) / 2;
        } else if (m_textAttr.m_form == 2) {
            x += boxWidth - lineWidth;
        }
        // For the preview, each line gets a fixed-pitch font whose width is the line's measured
        // width averaged over its bytes.
        if (layout.GetOutputMode() == OutputMode::Preview && variablePitch) {
            // A metafile keeps the measured width only with a fixed pitch of it.
            LOGFONT fixed = font;
            fixed.lfWidth =
                static_cast<LONG>(std::lround(static_cast<double>(lineWidth) / line.size()));
            fixed.lfPitchAndFamily =
                static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | FIXED_PITCH);
            DrawStyledText(&dc, x, y, &fixed, m_textAttr.m_color, line, TA_LEFT | TA_TOP,
                           R2_COPYPEN, TRANSPARENT);
        } else if (screen) {
            // On screen the point font is already selected in MM_TEXT, so the text is written
            // directly.
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.SetBkMode(TRANSPARENT);
            // Matched as every other chart colour is: black text on the black background would
            // vanish inside its box.
            dc.SetTextColor(styled::MatchColor(&dc, m_textAttr.m_color));
            dc.TextOut(x, y, line);
        } else {
            DrawStyledText(&dc, x, y, &font, m_textAttr.m_color, line, TA_LEFT | TA_TOP, R2_COPYPEN,
                           TRANSPARENT);
        }
        y += step;
    }
    dc.SelectObject(old);
    dc.RestoreDC(saved);
}

void CZukeiString::DrawMoving(const IZukeiView& view, CDC& dc, const CPoint& delta) const {
    // Only framed text shows move feedback.
    if (!IsFramed()) {
        return;
    }
    CRect rect = GetDeviceRect(view);
    if (rect.IsRectNull()) {
        return;
    }
    rect.OffsetRect(delta.x, delta.y);
    DrawFrame(view, dc, rect, GetPenBrushAttr(view.GetPageLayout(), kDrawFeedback));
}

void CZukeiString::DrawTracking(const IZukeiView& view, CDC& dc, const CPoint& delta, int handle,
                                const CRect& ref) const {
    if (!IsFramed()) {
        return;
    }
    CRect rect = GetDeviceRect(view);
    if (rect.IsRectNull()) {
        return;
    }
    // Resizing changes the width available for wrapping, so the lines are marked for rebuilding.
    ResizeRect(view, delta, handle, ref, rect);
    DrawFrame(view, dc, rect, GetPenBrushAttr(view.GetPageLayout(), kDrawFeedback));
    m_update = TRUE;
}

std::unique_ptr<CZukei> CZukeiString::Clone() const {
    try {
        auto copy = std::make_unique<CZukeiString>();
        if (m_edit != nullptr) {
            if (const CZukeiEditWnd* wnd = m_edit->GetWnd()) {
                // The text still being typed is written into this shape first, so the copy carries
                // it.
                m_text = wnd->GetWindowText(); // the edit in progress goes with the copy
            }
            if (copy->m_edit != nullptr) {
                m_edit->CopyTo(*copy->m_edit);
            }
        }
        // The header is assigned first; the fields below are copied one by one. m_editState 0
        // means the copy does not start out in editing.
        static_cast<CDataHeader&>(*copy) = *this;
        CopyAttrTo(*copy);
        copy->CopyAnchorsFrom(*this);
        copy->m_textAttr = m_textAttr;
        copy->m_text = m_text;
        copy->m_font = m_font;
        copy->m_styleNo = m_styleNo;
        copy->m_frameKind = m_frameKind;
        copy->m_update = TRUE;
        copy->m_editState = 0;
        copy->m_frameTag = m_frameTag;
        copy->m_lines = m_lines;
        return copy;
    } catch (const std::bad_alloc&) {
        ReportNoShapeData();
        // After an allocation failure the user is told and no copy is returned.
        return nullptr;
    }
}

CRect CZukeiString::GetResizedRect(const IZukeiView& view, const CPoint& delta, int handle,
                                   const CRect& ref) const {
    if (IsFramed()) {
        return CZukei2::GetResizedRect(view, delta, handle, ref);
    }
    // Unframed text takes its resized rectangle from ResizeRect alone.
    CRect rect;
    ResizeRect(view, delta, handle, ref, rect);
    return rect;
}

BOOL CZukeiString::HitTest(const IZukeiView& view, const CRect& probe, int mode) const {
    // Both rectangles as the device has them: y made absolute, normalised.
    const auto onDevice = [](const CRect& r) {
        // Taking the absolute value of each y turns the negative, upward-growing coordinates into
        // positive values before normalising. Touch and drag modes then need both rectangles
        // non-empty and strictly overlapping. Inside mode needs the shape within the probe, with
        // shared borders counting as inside.
        CRect d(r.left, std::abs(r.top), r.right, std::abs(r.bottom));
        NormalizeRect(d);
        return d;
    };
    const CRect rect = GetDeviceRect(view);
    if (rect.IsRectNull()) {
        return FALSE; // fixed on another page
    }
    const CRect shape = onDevice(rect);
    const CRect test = onDevice(probe);
    switch (mode) {
    case kHitTouch:
    case kHitDrag:
        return shape.left < shape.right && shape.top < shape.bottom && test.left < test.right &&
                       test.top < test.bottom && shape.left < test.right &&
                       test.left < shape.right && shape.top < test.bottom && test.top < shape.bottom
                   ? TRUE
                   : FALSE;
    case kHitInside:
        return test.left <= shape.left && shape.right <= test.right && test.top <= shape.top &&
                       shape.bottom <= test.bottom
                   ? TRUE
                   : FALSE;
    default:
        return FALSE;
    }
}

} // namespace tembra
