// What hears the change notices of a chart: the views of the document. It is a view's one way of
// hearing of a change, in two steps of the same notice: each object the notice will name is shown
// to the view as it is when it is redrawn (TakeObjectArea: within an edit, which may change or
// delete it before the notice comes, so that the view takes what it covers then), and the notice
// itself comes once (OnChartChange), when the view repaints what the objects covered and what the
// kinds touch. Outside any edit both steps come at once, for a notice of one object.
#pragma once

namespace tembra {

class CObject;
struct ChartChangeNotice;

class IChartChangeListener {
public:
    virtual ~IChartChangeListener() = default;
    // The first step: the object will be named by the notice gathered now, and is as it is now.
    // Nothing is repainted yet.
    virtual void TakeObjectArea(CObject& object) = 0;
    // The notice: the outermost edit ended, or an object was redrawn outside any edit.
    virtual void OnChartChange(const ChartChangeNotice& notice) = 0;
};

} // namespace tembra
