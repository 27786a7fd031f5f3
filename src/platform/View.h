// A view of a document as the document sees it: an observer that is told of every change.
#pragma once

namespace tembra {

class CDocument;
class CObject;

// What a view of a document is to the document: an observer of its changes.
class CView {
public:
    CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;
    // Leaves its document's views.
    virtual ~CView();

    CDocument* GetDocument() const { return m_pDocument; }

    // The document changed outside any edit: object, when not null, is what to redraw, else
    // anything may have changed. sender is the view that caused the change, or null. What an
    // edit changed comes as the edit's own notice, of a kind the view reads.
    virtual void OnUpdate(CView* sender, CObject* object) = 0;
    // A mouse gesture of this view that holds the mouse ends as the user's cancel ends it: a
    // command is about to change the document, and a gesture left running would go on over
    // objects the command replaced. Nothing when no gesture of this view holds the mouse.
    virtual void EndGesture() {}

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

} // namespace tembra
