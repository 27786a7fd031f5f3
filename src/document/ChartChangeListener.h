// What hears the change notices of a chart: the views of the document. A view takes what an
// object covers when the object is redrawn within an edit (the edit may change or delete it
// before it ends) and repaints it all once, when the notice comes.
#pragma once

namespace tembra {

class CObject;
struct ChartChangeNotice;

class IChartChangeListener {
public:
    virtual ~IChartChangeListener() = default;
    // The object is redrawn within an open edit, as it is now.
    virtual void OnObjectRedrawn(CObject& object) = 0;
    // The outermost edit ended.
    virtual void OnChartChange(const ChartChangeNotice& notice) = 0;
};

} // namespace tembra
