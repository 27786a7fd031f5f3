// A view of a document as the document sees it: an observer that is told of every change, as a
// notice of the document's own kind (CDocument::TellAllViews) that the view reads through an
// interface of that kind (a chart's views: IChartChangeListener).
#pragma once

namespace tembra {

class CDocument;

// What a view of a document is to the document: an observer of its changes, and a holder of
// mouse gestures.
class CView {
public:
    CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;
    // Leaves its document's views.
    virtual ~CView();

    CDocument* GetDocument() const { return m_pDocument; }

    // A mouse gesture of this view that holds the mouse ends as the user's cancel ends it: a
    // command is about to change the document, and a gesture left running would go on over
    // objects the command replaced. Nothing when no gesture of this view holds the mouse.
    virtual void EndGesture() {}

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

} // namespace tembra
