/*
 * Keeps a copy of one input area's name and default text for editing, and writes them back to the
 * area. Check tests the copies and can change the paper; Apply writes them into the area. Call
 * Check first and Apply only after it returns 0. Check removes the other unselected input areas of
 * that name that have no rectangle, and Apply then takes a base index from the paper's base input
 * areas by that name.
 */
#include "layout_editor/core/InputAreaNameData.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/LayoutOwner.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PaperData.h"

#include <algorithm>

namespace marquell {

namespace {

// Refusals that Check returns; 0 means the values are accepted.
constexpr UINT kFixedName = 61248;
constexpr UINT kNameUsed = 61213;

// Another input area of the paper, not selected, that carries the name.
const CPHeadInputArea* SameName(const CLayoutData& element, const CPHeadInputArea& area,
                                const std::string& name) {
    const auto* other = dynamic_cast<const CPHeadInputArea*>(&element);
    if (other == nullptr || other == &area || other->IsSelected() || other->GetName() != name) {
        return nullptr;
    }
    return other;
}

// True only when the normalized frame has both width and height: a frame (10,5,10,20) has zero
// width, so an area with it counts as a placeholder rather than a placed area.
bool HasRectangle(const CLayoutData& element) {
    const CRect r = NormalizedLayoutRect(element.GetFrameRect());
    return r.left != r.right && r.top != r.bottom;
}

} // namespace

CInputAreaNameData::CInputAreaNameData(CPaperData& paper, ILayoutOwner& owner,
                                       CPHeadInputArea& area, int& chosenBase)
    : name(area.GetName()), defaultText(area.GetDefaultText()), m_paper(paper), m_owner(owner),
      m_area(area), m_chosenBase(chosenBase) {}

// The names of the paper's base input areas, in the order the paper lists them.
std::vector<std::string> CInputAreaNameData::BaseNames() const {
    std::vector<std::string> names;
    for (const auto& base : m_paper.GetBaseInputAreas()) {
        names.push_back(base->GetName());
    }
    return names;
}

// True whenever the base flag is nonzero. ReadPaper sets it to 1 for every area whose file kind is
// not kNoBaseIndex.
bool CInputAreaNameData::IsNameEditable() const {
    return m_area.GetBaseFlag() != 0;
}

UINT CInputAreaNameData::Check() {
    if (const UINT refused = CheckInputAreaName(name); refused != 0) {
        return refused;
    }
    if (const UINT refused = CheckDefaultText(defaultText); refused != 0) {
        return refused;
    }
    // An area with any base index other than 0 or kNoBaseIndex is refused before any element is
    // looked at or removed.
    if (m_area.GetBaseIndex() != 0 && m_area.GetBaseIndex() != kNoBaseIndex) {
        return kFixedName;
    }
    auto& elements = m_paper.GetElements();
    const bool placed = std::any_of(elements.begin(), elements.end(), [&](const auto& element) {
        const CPHeadInputArea* other = SameName(*element, m_area, name);
        return other != nullptr && HasRectangle(*other);
    });
    if (placed) {
        return kNameUsed;
    }
    // The placeholder of a base input area gives way to the area that takes its name.
    const auto placeholder = [&](const auto& element) {
        return SameName(*element, m_area, name) != nullptr;
    };
    // Nothing is erased, recorded or marked modified unless a placeholder exists. The area itself
    // and selected elements are never erased, since SameName skips them.
    if (std::any_of(elements.begin(), elements.end(), placeholder)) {
        // No record may refer to the placeholder once it has gone: an empty step.
        const CLayoutEditStep step(m_owner.GetUndoHistory());
        elements.erase(std::remove_if(elements.begin(), elements.end(), placeholder),
                       elements.end());
        m_owner.SetModifiedFlag();
    }
    return 0;
}

void CInputAreaNameData::Apply() {
    // The first base input area with this name and a nonzero index sets the area's base index;
    // with no match, the area keeps its own.
    for (const auto& base : m_paper.GetBaseInputAreas()) {
        if (base->GetName() == name && base->GetBaseIndex() != 0) {
            m_area.SetBaseIndex(base->GetBaseIndex());
            break;
        }
    }
    m_area.SetName(name);
    m_area.SetDefaultText(defaultText);
}

} // namespace marquell
