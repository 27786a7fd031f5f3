/*
 * Keeps a chart's print header: its print options, the period and date texts, the layout's name
 * and kind, and the owned list of layout elements. ReadLayoutIntoHeader rebuilds the elements from
 * one paper's section of a layout file, and InitFromSettings resets options and texts before
 * calling it. Serialize writes and reads fields gated by the archive's file version. A file older
 * than 31000 is loaded by first building elements from the chart's layout, then reading the two
 * old fixed headers and moving their texts in with MigrateOldHeader. DrawElements draws the list
 * in order, filtered by each element's page area.
 */
#include "print/PrHeader.h"

#include "model/LayoutFile.h"
#include "model/Utility.h"
#include "platform/Document.h"
#include "platform/Sjis.h"
#include "print/PrLayout.h"
#include "print/PrNewLine.h"

#include <algorithm>
#include <iterator>

namespace tembra {

// Store and Load branch on ArchiveVersion(ar), not on this schema number.
IMPLEMENT_SERIAL(CPrHeader, CObject, 2)

namespace {

// File versions at which fields of the header appear.
constexpr int kVersionOptions = 21000;     // the options beyond "Select"
constexpr int kVersionHolidayLine = 21001; // "HolidayLine"
constexpr int kVersionTexts = 30000;       // period and creation-date texts
constexpr int kVersionElements = 31000;    // local layout, layout name, free elements
constexpr int kVersionZoom = 32000;        // "ZoomPrinting", "CrossType", "ArcRay"
constexpr int kVersionWeekend = 40000;     // Saturday and Sunday colours
constexpr int kVersionLayoutKind = 51000;  // layout kind
constexpr int kVersionHatch = 52000;       // "Hatch"
constexpr int kVersionDots = 53000;        // the dotted ruled lines
// Store and Load use these same thresholds, so each field is written and read under the same
// version test.
constexpr int kVersionDotFlag32 = 56000;   // "KeisenDotFlag" as 32 bits

// The shading mode whose own colour files before 32000 keep.
constexpr short kAmikakeOwnColor = 3;

// The title input area of a safety-and-health plan layout.
constexpr std::string_view kTitleInputName = "010001";

// Used only by ReadLayoutIntoHeader for layouts of kind 1: these inputs keep the file's text over
// the text typed into the old header.
bool IsKeptFileText(std::string_view name) {
    static constexpr std::string_view names[] = {"070002", "070003", "070006", "070007", "070008",
                                                 "080002", "080003", "080006", "090002", "090018"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The rectangle of an element line: y negated, then moved to the margin corner unless it is all
// zero (an element that is never drawn).
CRect ElementRect(const CRect& fileRect, const CPoint& offset) {
    // Example: a file rect (100, 50, 300, 80) becomes (100, -50, 300, -80). With offset (10, -5)
    // it then becomes (90, -45, 290, -75). A rect of all zeros is left at zero.
    CRect rect(fileRect.left, -fileRect.top, fileRect.right, -fileRect.bottom);
    if (!rect.IsRectNull()) {
        rect.OffsetRect(-offset.x, -offset.y);
    }
    return rect;
}

std::unique_ptr<CPrNewText> MakeText(const LayoutTextEntry& e, int kind, const CPoint& offset) {
    LOGFONT font;
    // The face name, the negated file font height and the font width fill the LOGFONT that the new
    // text takes.
    EnumFontFaces(font, std::string_view(e.faceName), -e.fontHeight, e.fontWidth);
    return std::make_unique<CPrNewText>(kind, e.area, ElementRect(e.rect, offset), font, e.color,
                                        e.name, e.contents, e.vCenter, e.hCenter);
}

// The rect is normalized first, so an inverted area is judged by its size. Elements of an empty
// area are not drawn.
bool IsAreaShown(const CRect& area) {
    CRect r = area;
    NormalizeRect(r);
    return !r.IsRectEmpty();
}

// The old titles of the name-plate fields hold an ideographic space; the layouts name their
// input areas without it.
std::string OldFieldName(const std::string& title, bool second) {
    struct Rename {
        const char* from;
        const char* to;
    };
    static const Rename common[] = {{"設　計", "設計"}, {"監　理", "監理"}, {"構　造", "構造"}};
    // These renames apply only to fields of the second old header. In header 1 a field titled
    // "承認印１" fills input "承認印４"; in header 0 it keeps its title and fills "承認印１".
    static const Rename secondOnly[] = {{"承認印１", "承認印４"}, {"承認印２", "承認印５"}};
    for (const Rename& r : common) {
        // The UTF-8 literals are converted to CP932 before each comparison with the loaded title.
        // A title that matches nothing is returned unchanged.
        if (title == Sjis::FromUtf8(r.from)) {
            return Sjis::FromUtf8(r.to);
        }
    }
    if (second) {
        for (const Rename& r : secondOnly) {
            if (title == Sjis::FromUtf8(r.from)) {
                return Sjis::FromUtf8(r.to);
            }
        }
    }
    return title;
}

} // namespace

// Every old field code starts at 0, so MigrateOldHeader skips fields that no file has filled.
CPrHeader::CPrHeader() {
    SetSelect(0);
    for (CPrHeaderBase& old : m_oldHeaders) {
        for (CPrElement& e : old.m_titles) {
            e.m_code = 0;
        }
        for (CPrElement& e : old.m_fields) {
            e.m_code = 0;
        }
    }
}

CPrHeader::~CPrHeader() = default;

// ---- Settings -------------------------------------------------------------------------------

void CPrHeader::CopyDefaultOptions() {
    // Only the options are copied; "Select", the item texts, the layout name and kind, and the
    // elements are left as they are.
    const CConfigPrint& d = GetAppPrintConfig();
    SetKikan(d.GetKikan());
    SetToDay(d.GetToDay());
    SetAmikake(d.GetAmikake());
    SetKeisen(d.GetKeisen());
    SetColor(d.GetColor());
    SetVoldLineEx(d.GetVoldLineEx());
    SetAmikakeColor(d.GetAmikakeColor());
    SetHolidayLine(d.GetHolidayLine());
    SetZoomPrinting(d.GetZoomPrinting());
    SetCrossType(d.GetCrossType());
    SetArcRay(d.GetArcRay());
    SetSatdayColor(d.GetSatdayColor());
    SetSundayColor(d.GetSundayColor());
    SetLineRate(d.GetLineRate());
    SetHatch(d.GetHatch());
    SetKeisenDotFlag(d.GetKeisenDotFlag());
    SetKeisenDotWidth(d.GetKeisenDotWidth());
    SetKeisenDotItv(d.GetKeisenDotItv());
    SetKeisenDotLen(d.GetKeisenDotLen());
    SetKeisenDot2Width(d.GetKeisenDot2Width());
}

void CPrHeader::ClearItemTexts() {
    SetPeriodSetFlag(0);
    SetHeaderTexts({});
    SetDateSetFlag(0);
    SetHeaderTexts2({});
}

BOOL CPrHeader::InitFromSettings(CDocument* document, int paper,
                                 const std::filesystem::path& layoutPath, BOOL keepInputs) {
    // Options and texts are reset before the layout is read, so a failed read still leaves them
    // reset while the elements, name and kind stay.
    SetLocalLayout(0);
    m_pDocument = document;
    CopyDefaultOptions();
    ClearItemTexts();
    return ReadLayoutIntoHeader(*this, paper, layoutPath, keepInputs);
}

void CPrHeader::CopyFrom(const CPrHeader& other) {
    // Without this guard, RemoveAllElements would empty the source list before the loop below
    // copied it.
    if (&other == this) {
        return;
    }
    RemoveAllElements();
    Copy(other);
    SetLocalLayout(other.GetLocalLayout());
    m_layoutName = other.m_layoutName;
    m_layoutKind = other.m_layoutKind;
    m_pDocument = other.m_pDocument;
    // Each element is copied as what it is, whatever its kind says: a text whose kind reads
    // 0x1000 stays a text.
    for (const auto& element : other.m_elements) {
        m_elements.push_back(element->Clone());
    }
}

// ---- Elements -------------------------------------------------------------------------------

std::string CPrHeader::GetTitleText() const {
    const CPrNewText* text = GetTitleElement();
    return text != nullptr ? text->GetContents() : std::string();
}

const CPrNewText* CPrHeader::GetTitleElement() const {
    // With layout kind 1, the title is found by name through the kPrKindNamedInput branch of
    // FindElement; otherwise by kind kPrKindTitle.
    return dynamic_cast<const CPrNewText*>(
        FindElement(m_layoutKind == 1 ? kPrKindNamedInput : kPrKindTitle));
}

void CPrHeader::SetTitleText(const std::string& text) {
    // When no such element exists the text is dropped silently.
    if (auto* title = dynamic_cast<CPrNewText*>(FindElement(kPrKindTitle))) {
        title->SetContents(text);
    }
}

CPrNewElement* CPrHeader::FindElement(int kind) const {
    for (const auto& element : m_elements) {
        // kPrKindNamedInput never matches on kind: it returns the first text element named
        // "010001", whatever that element's own kind is.
        if (kind == kPrKindNamedInput) {
            const auto* text = dynamic_cast<const CPrNewText*>(element.get());
            if (text != nullptr && text->GetText() == kTitleInputName) {
                return element.get();
            }
        } else if (element->GetKind() == kind) {
            return element.get();
        }
    }
    return nullptr;
}

CPrNewText* CPrHeader::FindInputArea(std::string_view name) const {
    for (const auto& element : m_elements) {
        const int kind = element->GetKind();
        auto* text = dynamic_cast<CPrNewText*>(element.get());
        // Only texts of kind kPrKindInput or kPrKindNamedInput qualify; a fixed text with the same
        // name is passed over.
        if (text != nullptr && (kind == kPrKindInput || kind == kPrKindNamedInput) &&
            text->GetText() == name) {
            return text;
        }
    }
    return nullptr;
}

CPrNewText* CPrHeader::FindElementByText(std::string_view text) const {
    for (const auto& element : m_elements) {
        auto* found = dynamic_cast<CPrNewText*>(element.get());
        if (found != nullptr && found->GetText() == text) {
            return found;
        }
    }
    return nullptr;
}

void CPrHeader::RemoveAllElements() {
    m_elements.clear();
}

void CPrHeader::AddElement(std::unique_ptr<CPrNewElement> element) {
    // A null element is ignored, so the list never holds null after AddElement.
    if (element) {
        m_elements.push_back(std::move(element));
    }
}

void CPrHeader::DrawElements(CDC* dc, const IPrLayout& layout) const {
    DrawElements(dc, layout, *this);
}

// The texts argument goes to each element's Draw. Footer elements depend on the fixed body rect
// and side elements on their strip; an element whose area matches no case is never drawn.
void CPrHeader::DrawElements(CDC* dc, const IPrLayout& layout, const CPrHeader& texts) const {
    for (const auto& element : m_elements) {
        bool shown = false;
        switch (element->GetArea()) {
        case kPrAreaHeader:
            shown = true;
            break;
        case kPrAreaFooter:
            shown = IsAreaShown(layout.GetFixedBodyRect());
            break;
        case kPrAreaLeft:
            shown = IsAreaShown(layout.GetLeftArea());
            break;
        case kPrAreaRight:
            shown = IsAreaShown(layout.GetRightArea());
            break;
        default:
            break;
        }
        if (shown) {
            element->Draw(dc, layout, texts);
        }
    }
}

// ---- Old fixed headers ----------------------------------------------------------------------

void CPrHeader::MigrateOldHeader() {
    // "Select" names the old header in use; any other value than 1 is taken as the first.
    const CPrHeaderBase& inUse = m_oldHeaders[GetSelect() == 1 ? 1 : 0];
    if (auto* title = dynamic_cast<CPrNewText*>(FindElement(kPrKindTitle))) {
        // The title takes the first title text of the header "Select" names, but only when a
        // kPrKindTitle element exists.
        title->SetContents(inUse.m_titles[0].m_value.m_text);
    }
    for (std::size_t h = 0; h < m_oldHeaders.size(); ++h) {
        const CPrHeaderBase& old = m_oldHeaders[h];
        // A count read from a file is clamped: -1 reads no fields, and a count above
        // kFieldCapacity reads kFieldCapacity.
        const int count = std::clamp<int>(old.m_fieldCount, 0, CPrHeaderBase::kFieldCapacity);
        for (int i = 0; i < count; ++i) {
            const CPrElement& field = old.m_fields[static_cast<std::size_t>(i)];
            if (field.m_code == 0) {
                continue;
            }
            const std::string name = OldFieldName(field.m_title.m_text, h == 1);
            // A field whose renamed title matches no input area is dropped.
            if (CPrNewText* input = FindInputArea(name)) {
                input->SetContents(field.m_value.m_text);
            }
        }
    }
}

// ---- Serialisation --------------------------------------------------------------------------

void CPrHeader::Serialize(CArchive& ar) {
    // Set before loading because Load passes ar.m_pDocument on to InitFromSettings for old files.
    m_pDocument = ar.m_pDocument;
    const int version = ArchiveVersion(ar);
    if (ar.IsStoring()) {
        Store(ar, version);
    } else {
        Load(ar, version);
    }
}

// A header is stored with exactly the fields that a load of the same version reads, so that a
// file written in an older form reads back whole.
void CPrHeader::Store(CArchive& ar, int v) {
    // Fields go out in the order Load reads them. The weekend colours, from 40000, precede
    // "HolidayLine", from 21001, so a 40000 file holds the colours first.
    ar << GetSelect();
    if (v >= kVersionOptions) {
        ar << GetKikan() << GetToDay() << GetAmikake() << GetKeisen()
           << static_cast<DWORD>(GetColor()) << GetVoldLineEx()
           << static_cast<DWORD>(GetAmikakeColor());
        if (v >= kVersionWeekend) {
            ar << static_cast<DWORD>(GetSatdayColor()) << static_cast<DWORD>(GetSundayColor());
        }
        if (v >= kVersionHolidayLine) {
            ar << GetHolidayLine();
        }
        if (v >= kVersionZoom) {
            ar << GetZoomPrinting() << GetCrossType() << GetArcRay();
        }
    }
    if (v >= kVersionTexts) {
        ar << GetPeriodSetFlag();
        for (const std::string& t : GetHeaderTexts()) {
            ar << t;
        }
        ar << GetDateSetFlag();
        for (const std::string& t : GetHeaderTexts2()) {
            ar << t;
        }
        if (v >= kVersionElements) {
            ar << GetLocalLayout() << m_layoutName;
        }
        if (v >= kVersionLayoutKind) {
            ar << m_layoutKind;
        }
        if (v >= kVersionHatch) {
            ar << static_cast<LONG>(GetHatch());
        }
        if (v >= kVersionDotFlag32) {
            // From 56000 the dot flag takes 32 bits. Between 53000 and 56000 it was a short, which
            // Load reads back together with the four widths as five WORDs and drops.
            ar << static_cast<LONG>(GetKeisenDotFlag());
        } else if (v >= kVersionDots) {
            ar << static_cast<short>(GetKeisenDotFlag());
        }
        if (v >= kVersionDots) {
            ar << GetKeisenDotWidth() << GetKeisenDotItv() << GetKeisenDotLen()
               << GetKeisenDot2Width();
        }
    }
    if (v >= kVersionElements) {
        // Load reads the same count and elements in order with ReadCount and ReadOwned.
        ar.WriteCount(static_cast<DWORD>(m_elements.size()));
        for (const auto& element : m_elements) {
            ar.WriteObject(element.get());
        }
    } else {
        // Before 31000 the two old fixed headers take the place of the element list.
        m_oldHeaders[0].Serialize(ar);
        m_oldHeaders[1].Serialize(ar);
    }
}

void CPrHeader::Load(CArchive& ar, int v) {
    const CConfigPrint& defaults = GetAppPrintConfig();
    if (v < kVersionElements) {
        // The elements of an old file come from the chart's layout; its texts are moved in.
        const auto* owner = DocumentSeam<const IPrHeaderOwner>(ar.m_pDocument);
        InitFromSettings(ar.m_pDocument, owner != nullptr ? owner->GetHeaderPaper() : 0,
                         owner != nullptr ? owner->GetHeaderLayoutPath() : std::filesystem::path(),
                         TRUE);
    }

    // The version-gated fields after InitFromSettings overwrite the values it set, field by field.
    WORD select = 0;
    ar >> select;
    SetSelect(select);
    LoadOptions(ar, v, defaults);
    LoadTexts(ar, v, defaults);
    // The line rate is never stored, so every load takes the application's current value.
    SetLineRate(defaults.GetLineRate());

    if (v >= kVersionElements) {
        // Cleared first so that elements already in the header do not stay in front of the loaded
        // ones.
        RemoveAllElements();
        const DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            m_elements.push_back(ar.ReadOwned<CPrNewElement>());
        }
    } else {
        m_oldHeaders[0].Serialize(ar);
        m_oldHeaders[1].Serialize(ar);
        // Runs after both old headers are read, into the elements InitFromSettings built from the
        // layout.
        MigrateOldHeader();
    }
}

void CPrHeader::LoadOptions(CArchive& ar, int v, const CConfigPrint& defaults) {
    // Files before 21000 hold no options, so defaults apply and the item texts are cleared.
    if (v < kVersionOptions) {
        CopyDefaultOptions();
        ClearItemTexts();
    } else {
        short s = 0;
        WORD w = 0;
        DWORD d = 0;
        ar >> s;
        SetKikan(s);
        ar >> w;
        SetToDay(w);
        ar >> s;
        SetAmikake(s);
        ar >> w;
        SetKeisen(w);
        ar >> d;
        SetColor(d);
        ar >> s;
        SetVoldLineEx(s);
        ar >> d;
        SetAmikakeColor(d);
        if (v >= kVersionWeekend) {
            ar >> d;
            SetSatdayColor(d);
            ar >> d;
            SetSundayColor(d);
        } else {
            SetSatdayColor(defaults.GetSatdayColor());
            SetSundayColor(defaults.GetSundayColor());
        }
        if (v >= kVersionHolidayLine) {
            ar >> s;
            SetHolidayLine(s);
        } else {
            SetHolidayLine(defaults.GetHolidayLine());
        }
        if (v >= kVersionZoom) {
            ar >> w;
            SetZoomPrinting(w);
            ar >> s;
            SetCrossType(s);
            ar >> s;
            SetArcRay(s);
        } else {
            SetZoomPrinting(defaults.GetZoomPrinting());
            SetCrossType(defaults.GetCrossType());
            SetArcRay(defaults.GetArcRay());
            // Before 32000 the shading colour is kept only for mode kAmikakeOwnColor; every other
            // mode gets red.
            if (GetAmikake() != kAmikakeOwnColor) {
                SetAmikakeColor(RGB(255, 0, 0));
            }
        }
    }
}

void CPrHeader::LoadTexts(CArchive& ar, int v, const CConfigPrint& defaults) {
    if (v >= kVersionTexts) {
        short flag = 0;
        ar >> flag;
        SetPeriodSetFlag(flag);
        PeriodTexts period;
        for (std::string& t : period) {
            ar >> t;
        }
        SetHeaderTexts(period);
        ar >> flag;
        SetDateSetFlag(flag);
        DateTexts date;
        for (std::string& t : date) {
            ar >> t;
        }
        SetHeaderTexts2(date);

        if (v >= kVersionElements) {
            ar >> flag;
            SetLocalLayout(flag);
            ar >> m_layoutName;
        } else {
            // For files from 30000 up to 31000, the local-layout flag is 0 while the layout name
            // stays as InitFromSettings read it.
            SetLocalLayout(0);
        }
        if (v >= kVersionLayoutKind) {
            ar >> m_layoutKind;
        } else {
            // Files before 51000 hold no layout kind, so it is set to 0 even when InitFromSettings
            // read one from the layout.
            m_layoutKind = 0;
        }
        if (v >= kVersionHatch) {
            LONG hatch = 0;
            ar >> hatch;
            SetHatch(hatch);
        } else {
            // Files before 52000 get a hatch of 1, not the default from the settings.
            SetHatch(1);
        }
        if (v >= kVersionDotFlag32) {
            LONG dotFlag = 0;
            WORD width = 0;
            WORD itv = 0;
            WORD len = 0;
            WORD width2 = 0;
            ar >> dotFlag >> width >> itv >> len >> width2;
            SetKeisenDotFlag(dotFlag);
            SetKeisenDotWidth(width);
            SetKeisenDotItv(itv);
            SetKeisenDotLen(len);
            SetKeisenDot2Width(width2);
        } else {
            if (v >= kVersionDots) {
                // Stored by versions whose dotted lines worked otherwise: read and dropped.
                for (int i = 0; i < 5; ++i) {
                    WORD dropped = 0;
                    ar >> dropped;
                }
            }
            SetKeisenDotFlag(defaults.GetKeisenDotFlag());
            SetKeisenDotWidth(defaults.GetKeisenDotWidth());
            SetKeisenDotItv(defaults.GetKeisenDotItv());
            SetKeisenDotLen(defaults.GetKeisenDotLen());
            SetKeisenDot2Width(defaults.GetKeisenDot2Width());
        }
    } else {
        // Local layout, layout name and kind, "Hatch" and the dotted lines keep what the layout
        // and the defaults gave them above.
        ClearItemTexts();
    }
}

// ---- Reading a layout into the header --------------------------------------------------------

BOOL ReadLayoutIntoHeader(CPrHeader& header, int paper, const std::filesystem::path& path,
                          BOOL keepInputs) {
    LayoutPaperElements layout;
    // On failure the header keeps its elements, name and kind.
    if (!ReadLayoutPaperElements(path, paper, layout)) {
        return FALSE;
    }
    // The name and kind are set before the elements are built, because the kind-1 check for kept
    // file texts below reads the new kind.
    header.SetLayoutName(layout.layoutName);
    header.SetLayoutKind(layout.discernmentFlag);

    std::vector<std::unique_ptr<CPrNewText>> held;
    if (keepInputs) {
        for (auto& element : header.GetElementList()) {
            if (IsPrInputKind(element->GetKind()) &&
                dynamic_cast<CPrNewText*>(element.get()) != nullptr) {
                // Old inputs are released from the list before RemoveAllElements, so held owns
                // them while the new inputs are built. The null slots left behind are cleared
                // below.
                held.emplace_back(static_cast<CPrNewText*>(element.release()));
            }
        }
    }
    header.RemoveAllElements();

    // Fixed texts come first, then inputs, then lines. DrawElements follows list order, so lines
    // are drawn over texts.
    for (const LayoutTextEntry& e : layout.texts) {
        header.AddElement(MakeText(e, kPrKindFixedText, layout.offset));
    }
    for (const LayoutTextEntry& e : layout.inputs) {
        std::unique_ptr<CPrNewText> input = MakeText(e, e.kind, layout.offset);
        // The first held input with the same name is used and is not removed. If two new inputs
        // share a name, both take that first old input's contents and colour.
        const auto old = std::find_if(held.begin(), held.end(), [&](const auto& h) {
            return h->GetText() == input->GetText();
        });
        if (old != held.end()) {
            const bool keepFileText = header.GetLayoutKind() == 1 && IsKeptFileText(e.name);
            // Example: layout kind 1, input "070002", old contents "X": the file's text stays, but
            // the old colour is still taken. Empty old contents always leave the file's text.
            if (!(*old)->GetContents().empty() && !keepFileText) {
                input->SetContents((*old)->GetContents());
            }
            input->SetColor((*old)->GetColor());
        }
        header.AddElement(std::move(input));
    }
    for (const LayoutLineEntry& e : layout.lines) {
        header.AddElement(std::make_unique<CPrNewLine>(e.area, ElementRect(e.rect, layout.offset),
                                                       e.style, e.width, e.color));
    }
    // TRUE even when the paper's section was missing and no elements were added.
    return TRUE;
}

} // namespace tembra
