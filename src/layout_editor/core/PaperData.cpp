/*
 * Keeps one paper's layout: its owned list of elements, its size records, and the base input areas
 * read from the paper's defaults. Each edit opens a CLayoutEditStep on the owner's undo history
 * and records every added, changed or deleted element there. It passes each touched element to
 * UpdateElement and marks the layout modified when anything changed. RestoreElement takes the
 * opposite path, putting elements back into the list or swapping them when a step is undone or
 * redone. Selection, hit counting, clipped drawing, and the ordering of input areas for the layout
 * file all read the same element list.
 */
#include "layout_editor/core/PaperData.h"

#include "layout_editor/core/EditorSettings.h"
#include "layout_editor/core/ElementPlace.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/LayoutOwner.h"
#include "layout_editor/core/LayoutView.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "model/LayoutFile.h"
#include "model/Utility.h"
#include "platform/Profile.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marquell {

// Registers the class for MFC serialization with CObject as its base and schema number 1.
IMPLEMENT_SERIAL(CPaperData, CObject, 1)

namespace {

using namespace tembra;

// "固定Ａ" (followed by a paper's section name) and "固定Ｂ" in CP932.
const std::string kFixedA = "\x8C\xC5\x92\xE8\x82\x60";
const std::string kFixedB = "\x8C\xC5\x92\xE8\x82\x61";
constexpr const char* kCurUser = "CurUser";
// The rectangles of the defaults, read into both size records.
constexpr int kDefaultRects[] = {kLayoutPaperArea,    kLayoutHeaderArea, kLayoutFooterArea,
                                 kLayoutDateArea,     kLayoutEditArea,   kLayoutOffsetLTop,
                                 kLayoutOffsetRBottom};

// Four numbers (y downward) as a layout rectangle; an empty one for an empty value.
CRect DefaultRect(const std::string& value) {
    // v starts zeroed, and each number is clamped to the layout's number range. The y values are
    // negated, so the numbers 10, 20, 200, 50 give CRect(10, -20, 200, -50).
    std::array<int, 4> v{};
    ParseIntList(std::string_view(value), v);
    for (int& n : v) {
        n = std::clamp(n, -kLayoutNumberLimit, kLayoutNumberLimit);
    }
    return CRect(v[0], -v[1], v[2], -v[3]);
}

// A base input area of the defaults: "name", l, t, r, b, "face", height, width, vcentre,
// hcentre, colour (the head of an input-area line).
std::unique_ptr<CPHeadInputArea> BaseInputArea(const std::string& value, int index) {
    const LayoutTextEntry e = ParseLayoutInputEntry(value);
    auto area = std::make_unique<CPHeadInputArea>();
    area->SetName(e.name);
    // The entry's y values are negated into layout space, as in DefaultRect.
    area->SetFrameRect(CRect(e.rect.left, -e.rect.top, e.rect.right, -e.rect.bottom));
    LOGFONT font;
    EnumFontFaces(font, e.faceName, -e.fontHeight, e.fontWidth);
    area->SetFont(font);
    // Any non-zero centring value becomes 1.
    area->SetVCenter(e.vCenter != 0 ? 1 : 0);
    area->SetHCenter(e.hCenter != 0 ? 1 : 0);
    area->SetColor(e.color);
    area->SetBaseIndex(index);
    area->SetArea(kAreaHeader);
    area->SetBaseFlag(1);
    return area;
}

// The old state of an element before it changes in place, and the change recorded.
void RecordChange(ILayoutOwner& owner, std::unique_ptr<CLayoutData> old, CLayoutData& element) {
    // Both the old and the changed state go to UpdateElement before the change is recorded. The
    // history owns old only when AddChange returns non-zero; on zero it is deleted here.
    owner.UpdateElement(*old);
    owner.UpdateElement(element);
    CLayoutData* raw = old.release();
    if (owner.GetUndoHistory().AddChange(raw, &element) == 0) {
        delete raw;
    }
}

// Changes each selected element of kind T in place, recorded one by one in one edit step; the
// layout is marked modified when any changed. An element that cannot be copied for its undo step is
// left as it is.
template <class T, class Change>
void ChangeSelected(ILayoutOwner& owner, const CPaperData::ElementList& elements, Change change) {
    // Held for the whole loop, so every change below falls into the same step.
    const CLayoutEditStep step(owner.GetUndoHistory());
    bool changed = false;
    for (const auto& element : elements) {
        auto* target = dynamic_cast<T*>(element.get());
        if (target == nullptr || !target->IsSelected()) {
            continue;
        }
        // The clone is the undo record's old state, so it must be taken before change runs.
        std::unique_ptr<CLayoutData> old = target->Clone();
        if (!old) {
            continue;
        }
        change(*target);
        RecordChange(owner, std::move(old), *target);
        changed = true;
    }
    if (changed) {
        owner.SetModifiedFlag();
    }
}

// The name with the number behind it, cut so that the whole keeps the layout file's limit.
std::string NumberedName(const std::string& name, int n) {
    const std::string suffix = std::to_string(n);
    // room is how many characters the name may keep. When the suffix is as long as the limit or
    // longer, room is 0 and only the number remains; for n = 12 the name is cut to the limit minus
    // two.
    const std::size_t room =
        kLayoutNameLimit > suffix.size() ? kLayoutNameLimit - suffix.size() : 0;
    return Sjis::Cut(name, room) + suffix;
}

} // namespace

CPaperData::CPaperData() = default;
CPaperData::~CPaperData() = default;

// ---- Defaults -------------------------------------------------------------------------------

void CPaperData::SetDefaults(int paper) {
    // m_size and m_sizeRead both receive the same defaults, read from the paper's section.
    const std::string section = kFixedA + LayoutPaperSectionName(paper);
    for (CPHeadSizeData* size : {&m_size, &m_sizeRead}) {
        for (int index : kDefaultRects) {
            size->SetArea(index, DefaultRect(GetRegString(section, LayoutRectKey(index), "")));
        }
        const CRect h = size->GetArea(kLayoutHeaderArea);
        const CRect e = size->GetArea(kLayoutEditArea);
        // The side areas are derived rather than read. The left one spans from the header's left
        // edge to the edit area's left edge, and from the header's bottom to the edit area's
        // bottom. The right one runs the same way from the edit area's right edge to the header's
        // right edge.
        size->SetArea(kLayoutLeftArea, CRect(h.left, h.bottom, e.left, e.bottom));
        size->SetArea(kLayoutRightArea, CRect(e.right, h.bottom, h.right, e.bottom));
        size->SetArea(kLayoutFooterAreaOld, CRect());
        size->SetArea(kLayoutLeftAreaOld, CRect());
        size->SetArea(kLayoutRightAreaOld, CRect());
        size->SetCurrentArea(kAreaHeader);
        // The side areas stand upright: their divisions are the header's turned.
        const int across = static_cast<int>(GetRegInt(section, "Vpartition", 0));
        const int down = static_cast<int>(GetRegInt(section, "Hpartition", 0));
        size->SetPartitions(kAreaHeader, across, down);
        size->SetPartitions(kAreaFooter, across, down);
        // Vpartition 4 and Hpartition 2 give the header and footer 4 across and 2 down, and each
        // side area 2 across and 4 down.
        size->SetPartitions(kAreaLeft, down, across);
        size->SetPartitions(kAreaRight, down, across);
    }

    // Entries are read under keys numbered from 1 and end at the first empty value, so a gap in
    // the numbering ends the list.
    for (int n = 1;; ++n) {
        const std::string value = GetRegString(section, LayoutElementKey(kLayoutInputKey, n), "");
        if (value.empty()) {
            break;
        }
        // Index 4 stands for an area that is no base input area.
        auto area = BaseInputArea(value, n < kNoBaseIndex ? n : 0);
        // Each area read here is kept three ways: a copy owned by m_base, a pointer to that copy
        // in m_listedBase in reading order, and the original placed on the paper as an element.
        m_base.push_back(std::make_unique<CPHeadInputArea>(*area));
        m_listedBase.push_back(m_base.back().get());
        m_elements.push_back(std::move(area));
    }
    // A kCurUser profile value of 0, or no value, makes the entries come from GetRegString; any
    // other value makes them come from the profile.
    const bool fromKey = GetProfileInt(kFixedB, kCurUser, 0) == 0;
    for (int n = 1;; ++n) {
        const std::string key = LayoutElementKey(kLayoutInputKey, n);
        const std::string value =
            fromKey ? GetRegString(kFixedB, key, "") : GetProfileString(kFixedB, key, "");
        if (value.empty()) {
            break;
        }
        // These areas only join m_base, with base index 0. They are neither placed on the paper
        // nor listed in m_listedBase.
        m_base.push_back(BaseInputArea(value, 0));
    }
}

void CPaperData::RemoveAllElements() {
    // m_listedBase points into m_base, so it is emptied before the areas it points to are
    // destroyed.
    m_elements.clear();
    m_listedBase.clear();
    m_base.clear();
}

// ---- Editing --------------------------------------------------------------------------------

void CPaperData::AddElement(ILayoutOwner& owner, std::unique_ptr<CLayoutData> element) {
    // A null element adds nothing and opens no edit step.
    if (!element) {
        return;
    }
    const CLayoutEditStep step(owner.GetUndoHistory());
    m_elements.push_back(std::move(element));
    CLayoutData& added = *m_elements.back();
    // The history receives a pointer to the element, which stays owned by the list.
    owner.UpdateElement(added);
    owner.GetUndoHistory().AddNew(&added);
    owner.SetModifiedFlag();
}

void CPaperData::DeleteAll(ILayoutOwner& owner) {
    Remove(owner, false);
}

void CPaperData::DeleteSelected(ILayoutOwner& owner) {
    Remove(owner, true);
}

void CPaperData::Remove(ILayoutOwner& owner, bool selectedOnly) {
    CLayoutUndoHistory& history = owner.GetUndoHistory();
    const CLayoutEditStep step(history);
    // Kept elements are moved in order into a new list, which then replaces the old one.
    ElementList kept;
    kept.reserve(m_elements.size());
    bool removed = false;
    for (auto& element : m_elements) {
        if (selectedOnly && !element->IsSelected()) {
            kept.push_back(std::move(element));
            continue;
        }
        owner.UpdateElement(*element);
        // Taken out front to back: its index then is the count of those kept before it.
        auto place = std::make_unique<CElementPlace>(CElementPlace{kept.size()});
        CLayoutData* raw = element.release();
        // When AddDelete returns non-zero, the history takes both the element and its place.
        // Otherwise the element is deleted here and place is freed when it goes out of scope.
        if (history.AddDelete(raw, place.get()) == 0) {
            delete raw;
        } else {
            static_cast<void>(place.release());
        }
        removed = true;
    }
    m_elements.swap(kept);
    if (removed) {
        owner.SetModifiedFlag();
    }
}

void CPaperData::CopySelectedBy(ILayoutOwner& owner, const CPoint& offset) {
    CLayoutUndoHistory& history = owner.GetUndoHistory();
    const CLayoutEditStep step(history);
    bool added = false;
    // The copies go to the end of the list; only the elements before them are copied.
    const std::size_t count = m_elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_elements[i]->IsSelected()) {
            continue;
        }
        // The original leaves the selection and its copy is selected instead, so after the step
        // only the copies are selected.
        m_elements[i]->SetSelected(false);
        owner.UpdateElement(*m_elements[i]);
        std::unique_ptr<CLayoutData> copy = m_elements[i]->Clone();
        if (!copy) {
            continue;
        }
        copy->Move(offset);
        copy->SetSelected(true);
        // A copied input area gets a name no other area has. A base index other than 0 or
        // kNoBaseIndex is reset to 0, so only the original keeps that base index.
        if (auto* input = dynamic_cast<CPHeadInputArea*>(copy.get())) {
            MakeUniqueName(*input);
            if (input->GetBaseIndex() != 0 && input->GetBaseIndex() != kNoBaseIndex) {
                input->SetBaseIndex(0);
            }
        }
        m_elements.push_back(std::move(copy));
        owner.UpdateElement(*m_elements.back());
        history.AddNew(m_elements.back().get());
        added = true;
    }
    if (added) {
        owner.SetModifiedFlag();
    }
}

void CPaperData::MoveSelectedBy(ILayoutOwner& owner, const CPoint& offset) {
    ChangeSelected<CLayoutData>(owner, m_elements,
                                [&](CLayoutData& element) { element.Move(offset); });
}

void CPaperData::TransformSelected(ILayoutOwner& owner, const ILayoutView& view) {
    ChangeSelected<CLayoutData>(owner, m_elements,
                                [&](CLayoutData& element) { element.Transform(view); });
}

void CPaperData::SetFontOfSelected(ILayoutOwner& owner, const LOGFONT& font) {
    // The face and style change; each text keeps its size.
    ChangeSelected<CPHeadMojiData>(owner, m_elements, [&](CPHeadMojiData& text) {
        LOGFONT chosen = font;
        chosen.lfHeight = text.GetFont().lfHeight;
        chosen.lfWidth = text.GetFont().lfWidth;
        text.SetFont(chosen);
    });
}

void CPaperData::SetLineWidthOfSelected(ILayoutOwner& owner, const CEditorSettings& settings,
                                        int kind) {
    ChangeSelected<CPHeadLineData>(owner, m_elements, [&](CPHeadLineData& line) {
        // The width class is stored, and the actual width is taken from the settings for that
        // class.
        line.SetWidthClass(kind);
        line.SetWidth(settings.GetLineWidth(kind));
    });
}

// ---- Selection ------------------------------------------------------------------------------

void CPaperData::SelectInArea(ILayoutOwner& owner) {
    for (const auto& element : m_elements) {
        // Only elements of the current area join the selection; ones already selected are not
        // updated again.
        if (element->GetArea() == m_size.GetCurrentArea() && !element->IsSelected()) {
            element->SetSelected(true);
            owner.UpdateElement(*element);
        }
    }
}

int CPaperData::Select(ILayoutOwner& owner, const ILayoutView& view, const CRect& rect) {
    // A rectangle with no extent is taken as a click.
    const bool click = rect.left == rect.right && rect.top == rect.bottom;
    CRect query = rect;
    BOOL wholeInside = view.IsInsideFrameSelection() ? TRUE : FALSE;
    if (click) {
        const int tolerance = view.GetHitTolerance();
        // The click point grows by the view's hit tolerance on each side; since layout y runs
        // upward, top grows and bottom shrinks. A tolerance of 3 around (10, 20) gives left 7, top
        // 23, right 13, bottom 17.
        query = CRect(rect.left - tolerance, rect.top + tolerance, rect.right + tolerance,
                      rect.bottom - tolerance);
        wholeInside = FALSE;
        // A click on a selected element takes that one out of the selection.
        for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
            if ((*it)->IsSelected() && (*it)->HitTest(query, FALSE)) {
                (*it)->SetSelected(false);
                owner.UpdateElement(**it);
                // After one element is taken out, every element still selected is updated too. The
                // -1 result marks a click that deselected rather than selected.
                for (const auto& element : m_elements) {
                    if (element->IsSelected()) {
                        owner.UpdateElement(*element);
                    }
                }
                return -1;
            }
        }
    }
    int count = 0;
    // With additive selection, elements already selected stay and are counted; otherwise all are
    // deselected first.
    const bool keep = view.IsAdditiveSelection();
    for (const auto& element : m_elements) {
        if (!element->IsSelected()) {
            continue;
        }
        if (keep) {
            ++count;
        } else {
            element->SetSelected(false);
        }
        owner.UpdateElement(*element);
    }
    // Searched back to front within the current area. A click selects only the last-listed hit,
    // while a drag selects every hit. The count covers the kept elements plus the newly selected
    // ones.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        CLayoutData& element = **it;
        if (element.GetArea() != m_size.GetCurrentArea() || !element.HitTest(query, wholeInside)) {
            continue;
        }
        if (!element.IsSelected()) {
            element.SetSelected(true);
            owner.UpdateElement(element);
            ++count;
        }
        if (click) {
            break;
        }
    }
    return count;
}

// Counts hits in every area, unlike Select, and uses rect as given with no click tolerance.
int CPaperData::CountInRect(const ILayoutView& view, const CRect& rect) const {
    const BOOL wholeInside = view.IsInsideFrameSelection() ? TRUE : FALSE;
    return static_cast<int>(
        std::count_if(m_elements.begin(), m_elements.end(),
                      [&](const auto& element) { return element->HitTest(rect, wholeInside); }));
}

void CPaperData::DeselectAll(ILayoutOwner& owner) {
    for (const auto& element : m_elements) {
        if (element->IsSelected()) {
            element->SetSelected(false);
            owner.UpdateElement(*element);
        }
    }
}

CPHeadMojiData* CPaperData::FindSelectedText() const {
    for (const auto& element : m_elements) {
        if (auto* text = dynamic_cast<CPHeadMojiData*>(element.get());
            text != nullptr && text->IsSelected()) {
            return text;
        }
    }
    return nullptr;
}

CPHeadLineData* CPaperData::FindSelectedLine() const {
    for (const auto& element : m_elements) {
        if (auto* line = dynamic_cast<CPHeadLineData*>(element.get());
            line != nullptr && line->IsSelected()) {
            return line;
        }
    }
    return nullptr;
}

int CPaperData::CountSelected() const {
    return static_cast<int>(
        std::count_if(m_elements.begin(), m_elements.end(),
                      [](const auto& element) { return element->IsSelected(); }));
}

// ---- Input-area names -----------------------------------------------------------------------

bool CPaperData::IsInputAreaNameUsed(std::string_view name) const {
    return std::any_of(m_elements.begin(), m_elements.end(), [&](const auto& element) {
        const auto* input = dynamic_cast<const CPHeadInputArea*>(element.get());
        return input != nullptr && input->GetName() == name;
    });
}

void CPaperData::MakeUniqueName(CLayoutData& element) const {
    auto* input = dynamic_cast<CPHeadInputArea*>(&element);
    if (input == nullptr) {
        return;
    }
    std::set<std::string, std::less<>> names;
    for (const auto& other : m_elements) {
        if (const auto* area = dynamic_cast<const CPHeadInputArea*>(other.get());
            area != nullptr && area != input) {
            names.insert(area->GetName());
        }
    }
    // A name no other input area uses is left unchanged.
    if (names.find(input->GetName()) == names.end()) {
        return;
    }
    // Among n + 1 numbers one is free.
    for (int n = 1;; ++n) {
        // Numbers are tried from 1: a taken name "Area" becomes "Area1", or "Area2" if that is
        // taken too.
        std::string candidate = NumberedName(input->GetName(), n);
        if (names.find(candidate) == names.end()) {
            input->SetName(std::move(candidate));
            return;
        }
    }
}

void CPaperData::MergeInputAreas(std::vector<std::unique_ptr<CPHeadInputArea>> inputs) {
    // The first area of each name, looked up by name: a file's thousands of areas are merged in
    // one pass, not one scan of the list each.
    std::unordered_map<std::string, CPHeadInputArea*> byName;
    for (const auto& element : m_elements) {
        if (auto* input = dynamic_cast<CPHeadInputArea*>(element.get())) {
            byName.emplace(input->GetName(), input);
        }
    }
    for (auto& input : inputs) {
        // An incoming area whose name is already present is copied by assignment over the first
        // area of that name, and the incoming object is dropped. A new name is added and recorded,
        // so a later incoming area with that name overwrites the one just added.
        const auto [at, added] = byName.emplace(input->GetName(), input.get());
        if (!added) {
            *at->second = *input;
            continue;
        }
        m_elements.push_back(std::move(input));
    }
}

std::vector<const CPHeadInputArea*> CPaperData::InputAreasForFile(BaseList& placeholders) const {
    std::vector<const CPHeadInputArea*> listed;
    // The views in firstByName refer to names held by the listed areas, so the map holds only
    // while those areas stay unchanged.
    std::unordered_map<std::string_view, const CPHeadInputArea*> firstByName;
    for (const auto& element : m_elements) {
        if (const auto* input = dynamic_cast<const CPHeadInputArea*>(element.get())) {
            listed.push_back(input);
            firstByName.emplace(input->GetName(), input);
        }
    }
    // A placeholder is a copy of a base area with an empty frame and no selection. The caller's
    // list owns it, so the returned pointers stay valid as long as that list lives.
    const auto placeholder = [&placeholders](const CPHeadInputArea& base) {
        auto copy = std::make_unique<CPHeadInputArea>(base);
        copy->SetFrameRect(CRect());
        copy->SetSelected(false);
        placeholders.push_back(std::move(copy));
        return placeholders.back().get();
    };
    std::vector<const CPHeadInputArea*> ordered;
    ordered.reserve(listed.size() + m_base.size());
    std::set<std::string_view> named;
    std::set<const CPHeadInputArea*> taken;
    // The reader puts the areas of these names where the paper's defaults list them: written
    // there, they read back in the order they were written.
    for (const CPHeadInputArea* base : m_listedBase) {
        // Each name in m_listedBase is placed once, using the first area of that name or, if there
        // is none, a placeholder.
        if (!named.insert(base->GetName()).second) {
            continue;
        }
        const auto found = firstByName.find(base->GetName());
        if (found == firstByName.end()) {
            ordered.push_back(placeholder(*base));
            continue;
        }
        ordered.push_back(found->second);
        taken.insert(found->second);
    }
    // Next comes every other input area in list order, including later areas that share a listed
    // name.
    for (const CPHeadInputArea* input : listed) {
        if (!taken.contains(input)) {
            ordered.push_back(input);
        }
    }
    // Last comes a placeholder for each base name that has no area and is not yet placed. m_base
    // also holds the listed copies, but their names are already in named.
    for (const auto& base : m_base) {
        if (!firstByName.contains(base->GetName()) && named.insert(base->GetName()).second) {
            ordered.push_back(placeholder(*base));
        }
    }
    return ordered;
}

// ---- Drawing --------------------------------------------------------------------------------

void CPaperData::Draw(CDC* dc, const ILayoutView& view, int mode) const {
    // Nothing is drawn without a device context.
    if (dc == nullptr) {
        return;
    }
    m_size.Draw(dc, view, mode);
    // Division guides are drawn only while grid snapping is on, and only for the current area.
    if (view.IsGridSnapOn()) {
        int across = 0;
        int down = 0;
        m_size.GetPartitions(m_size.GetCurrentArea(), across, down);
        m_size.DrawPartitionLines(dc, view, across, down);
    }
    // Device pixels from here: y downward.
    const auto deviceRect = [dc](CRect rect) {
        dc->LPtoDP(&rect);
        rect.NormalizeRect();
        return rect;
    };
    CRect clip;
    dc->GetClipBox(&clip);
    clip = deviceRect(clip);
    for (const auto& element : m_elements) {
        CRect extent = deviceRect(view.ToView(element->GetRect()));
        // Each extent is made at least one pixel wide and high, so a purely horizontal or vertical
        // line still overlaps the clip box.
        extent.right = std::max(extent.right, extent.left + 1);
        extent.bottom = std::max(extent.bottom, extent.top + 1);
        // Elements whose extent lies wholly outside the clip box are skipped.
        if (extent.left >= clip.right || clip.left >= extent.right || extent.top >= clip.bottom ||
            clip.top >= extent.bottom) {
            continue;
        }
        if (!view.IsWholePaperShown()) {
            element->Draw(dc, view, mode);
            continue;
        }
        // When the whole paper is shown, drawing is clipped to the element's own area, widened by
        // 2 pixels to the left, right and bottom. The DC state is saved and restored around the
        // draw so the clip does not carry over to the next element.
        CRect area = deviceRect(view.ToView(m_size.GetAreaRect(element->GetArea())));
        area.left -= 2;
        area.right += 2;
        area.bottom += 2;
        dc->DPtoLP(&area);
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&area);
        element->Draw(dc, view, mode);
        dc->RestoreDC(saved);
    }
}

// ---- Undo -----------------------------------------------------------------------------------

int CPaperData::RestoreElement(CLayoutData* found, CLayoutData* replacement,
                               const CElementPlace* place) {
    if (found == nullptr) {
        if (replacement != nullptr) {
            // Room is made first so that the emplace cannot fail after the raw pointer is handed
            // over, which would leave it owned by nothing.
            m_elements.reserve(m_elements.size() + 1);
            const std::size_t at =
                place != nullptr ? std::min(place->index, m_elements.size()) : m_elements.size();
            m_elements.emplace(m_elements.begin() + static_cast<std::ptrdiff_t>(at), replacement);
        }
        return 1;
    }
    // Undo and redo run newest first, and new elements stand at the end: look from there.
    const auto it = std::find_if(m_elements.rbegin(), m_elements.rend(),
                                 [found](const auto& element) { return element.get() == found; });
    if (it == m_elements.rend()) {
        return 0;
    }
    const auto at = std::prev(it.base());
    // The list gives up found without deleting it. A replacement takes over the old element's
    // selection state and its slot; with no replacement the slot is erased. The result is 0 only
    // when found is not in the list.
    at->release();
    if (replacement != nullptr) {
        replacement->SetSelected(found->IsSelected());
        at->reset(replacement);
    } else {
        m_elements.erase(at);
    }
    return 1;
}

} // namespace marquell
