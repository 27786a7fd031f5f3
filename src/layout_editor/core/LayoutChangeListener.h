// What hears the changes of a layout document: its views (CMarquellDoc::RedrawElement tells
// them). A view repaints where the element lies, or everything when no element is named.
#pragma once

namespace marquell {

class CLayoutData;

class ILayoutChangeListener {
public:
    virtual ~ILayoutChangeListener() = default;
    // The element changed (as it is now), or, when null, anything may have changed.
    virtual void OnLayoutChange(const CLayoutData* element) = 0;
};

} // namespace marquell
