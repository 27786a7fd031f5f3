/*
 * Implements the floating overview as a Qt tool window that passes chart notices and mouse input
 * to its CFloatView and lends it device contexts. Drawing goes into a backing image m_back: the
 * chart is rendered into m_chart and rendered again only when the view's chart key or the window's
 * size or pixel ratio changes, each paint copies the dirty part of m_chart into m_back and lets
 * the view draw its frame over it, and the widget then shows m_back. m_dirty holds what must be
 * put together again, and chart notices are ignored while m_shown is 0.
 */
#include "shell/FloatWnd.h"

#include "document/AppState.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtRects.h"
#include "shell/core/FramePositions.h"

#include <QCloseEvent>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScreen>
#include <QtMath>

#include <map>

namespace tembra {

namespace {

// Mouse positions are rounded to whole widget pixels.
CPoint ToCPoint(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return CPoint(p.x(), p.y());
}

// The overview's own cursors, drawn in code: 328 a cross-hair with a small frame (the frame is
// centred here), 329 four open arrows (the frame moves), 330 four filled arrows (it is moving).
QCursor DrawCursor(int id) {
    // Each cursor is a 32-pixel pixmap whose hot spot is the centre, (16, 16).
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPoint c(kSize / 2, kSize / 2);
    if (id == CFloatView::kCursorCentre) {
        // Each line is drawn wide in white, then thin in black over it, so it shows on both dark
        // and light charts.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(c.x(), 2, c.x(), kSize - 3);
        p.drawLine(2, c.y(), kSize - 3, c.y());
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(c.x(), 2, c.x(), kSize - 3);
        p.drawLine(2, c.y(), kSize - 3, c.y());
        p.setPen(QPen(Qt::red, 2));
        // The frame is 12 by 8, from (10, 12) to (22, 20), around the centre.
        p.drawRect(QRect(c - QPoint(6, 4), QSize(12, 8)));
        return QCursor(pixmap, c.x(), c.y());
    }
    // Any other id reaching here draws the arrows, filled only for the moving cursor.
    const bool filled = id == CFloatView::kCursorMoving;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::white));
    // One arrow points up from the centre with its tip 14 pixels out; turning it by 0, 90, 180 and
    // 270 degrees about the centre gives all four.
    const QPolygon up({QPoint(0, -14), QPoint(-5, -8), QPoint(-2, -8), QPoint(-2, -2),
                       QPoint(2, -2), QPoint(2, -8), QPoint(5, -8)});
    for (int turn = 0; turn < 4; ++turn) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90.0 * turn);
        p.drawPolygon(t.map(up));
    }
    return QCursor(pixmap, c.x(), c.y());
}

QCursor FloatCursor(int id) {
    switch (id) {
    case CFloatView::kCursorSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case CFloatView::kCursorSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case CFloatView::kCursorCentre:
    case CFloatView::kCursorMove:
    case CFloatView::kCursorMoving: {
        // Each drawn cursor is made once per id and kept for the rest of the run.
        static std::map<int, QCursor> made;
        if (const auto it = made.find(id); it != made.end()) {
            return it->second;
        }
        return made.emplace(id, DrawCursor(id)).first->second;
    }
    default:
        // Unknown ids show the arrow.
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

// The painter of the backing image lent to the device contexts of the window and to a paint that
// comes meanwhile; the last one to go ends it and shows what was drawn.
class CFloatWnd::PainterLease {
public:
    explicit PainterLease(CFloatWnd& wnd) : m_wnd(wnd) {
        // The first lease opens a painter on m_back; later ones share it and only raise the count.
        if (m_wnd.m_backPainter == nullptr) {
            m_wnd.m_backPainter = new QPainter(&m_wnd.m_back);
        }
        ++m_wnd.m_backUsers;
    }
    ~PainterLease() {
        // The last lease ends and deletes the painter; outside a paint, every lease that goes
        // schedules an update so that what was drawn shows.
        if (--m_wnd.m_backUsers == 0) {
            m_wnd.m_backPainter->end();
            delete m_wnd.m_backPainter;
            m_wnd.m_backPainter = nullptr;
        }
        if (!m_wnd.m_painting) {
            m_wnd.update();
        }
    }
    PainterLease(const PainterLease&) = delete;
    PainterLease& operator=(const PainterLease&) = delete;

protected:
    CFloatWnd& m_wnd;
};

// PainterLease is the first base, so the painter exists before CQtDC is built on it and is ended
// only after CQtDC is destroyed.
class CFloatWnd::ClientDC : private PainterLease, public CQtDC {
public:
    ClientDC(CFloatWnd& wnd, const Options& options)
        : PainterLease(wnd), CQtDC(wnd.m_backPainter, options) {}
};

CFloatWnd::CFloatWnd(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus) {
    // The overview never takes the focus, is opaque so Qt does not erase it before painting, and
    // tracks the mouse with no button down for the cursor feedback.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // The screen's horizontal DPI serves both axes of every device context.
    m_dpi = CQtDC::ForScreen()->GetDeviceCaps(LOGPIXELSX);
    // The backing image starts 1 by 1 and is refitted before anything is drawn into it.
    m_back = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_back.fill(Qt::white);
}

CFloatWnd::~CFloatWnd() = default;

BOOL CFloatWnd::Create(const CRect& stored) {
    // 1024 by 768 is used when there is no primary screen; FramePositions places the stored
    // rectangle on that size.
    QSize screen(1024, 768);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->size();
    }
    setWindowTitle(QString());
    setGeometry(ToQRect(FramePositions::PlaceFloatWnd(stored, screen.width(), screen.height())));
    return TRUE;
}

// ---- IFloatOverview -----------------------------------------------------------------------------

void CFloatWnd::ActiveViewChanged(CView* view) {
    // A hidden overview ignores activations; showEvent picks up the active view when it is shown.
    if (m_shown == 0) {
        return;
    }
    // The overview shows the chart of the program's active window: a pane active in its own
    // window (a window made behind the active one, a script's chart) is not the active chart.
    const CAppState* state = GetAppState();
    // When the state knows the active view, its answer is taken instead of the view passed in.
    m_view.OnActiveView(state != nullptr && state->KnowsActiveView() ? state->GetActiveView()
                                                                     : view);
}

void CFloatWnd::FrameMoved() {
    if (m_shown != 0) {
        m_view.OnFrameMoved();
    }
}

void CFloatWnd::ObjectRedrawn(CObject* object) {
    if (m_shown != 0) {
        m_view.OnObjectRedrawn(object);
    }
}

void CFloatWnd::ChartChanged(ChartChange kinds) {
    if (m_shown != 0) {
        m_view.OnChartChange(kinds);
    }
}

void CFloatWnd::Refresh() {
    // Dropping the key makes the next paint render the chart again.
    m_chartKey.reset();
    InvalidateRect(nullptr, true);
}

void CFloatWnd::RepaintNow() {
    UpdateWindow();
}

void CFloatWnd::ForgetView(CView* view) {
    m_view.ForgetView(view);
}

// ---- The window ---------------------------------------------------------------------------------

void CFloatWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The desktop hiding and showing the tool window with its owner is not the user's choice.
    if (!event->spontaneous()) {
        m_shown = 1;
        // A hidden overview heard of no activation: it starts with the active chart view.
        if (const CAppState* state = GetAppState()) {
            if (CView* view = state->GetActiveView()) {
                m_view.OnActiveView(view);
            }
        }
    }
}

void CFloatWnd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        m_shown = 0;
    }
}

void CFloatWnd::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; the main window owns it.
    event->ignore();
    hide();
}

CSize CFloatWnd::GetClientSize() const {
    return CSize(width(), height());
}

namespace {

// An image of the widget's size at its screen's device pixel ratio, filled, and whether an image
// is one.
QImage ScreenImage(const QWidget& widget, const QColor& fill) {
    // A 200 by 150 widget at ratio 1.5 gives a 300 by 225 image, 200 by 150 in logical size.
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(QSize(qCeil(widget.width() * ratio), qCeil(widget.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

// Both the logical size and the ratio must match, so a move to a screen with another ratio fails
// the test.
bool FitsScreen(const QImage& image, const QWidget& widget) {
    return image.deviceIndependentSize().toSize() == widget.size() &&
           image.devicePixelRatio() == widget.devicePixelRatioF();
}

} // namespace

void CFloatWnd::FitBackingImage() {
    // The image is never replaced while a lease holds a painter on it; a new image is filled with
    // the palette's dark colour and is dirty throughout.
    if (!FitsScreen(m_back, *this) && m_backUsers == 0) {
        m_back = ScreenImage(*this, palette().color(QPalette::Dark));
        m_dirty = QRegion(rect());
    }
}

// The image is fitted before the DC is built so drawing goes to an image of the current size; the
// DC holds a lease until it is destroyed.
std::unique_ptr<CDC> CFloatWnd::GetClientDC() {
    FitBackingImage();
    CQtDC::Options options;
    options.dpiX = m_dpi;
    options.dpiY = m_dpi;
    options.size = size();
    return std::make_unique<ClientDC>(*this, options);
}

void CFloatWnd::SetCaption(const std::string& text) {
    setWindowTitle(FromCp932(text));
}

void CFloatWnd::InvalidateRect(const CRect* deviceRect, bool erase) {
    static_cast<void>(erase); // every paint copies the whole part from the chart's image
    // A null rectangle means the whole window; only the part inside the window is marked dirty.
    const QRect r = deviceRect != nullptr ? ToQRect(*deviceRect) : rect();
    m_dirty += r.intersected(rect());
    update(r);
}

void CFloatWnd::ValidateRect(const CRect& deviceRect) {
    // Only m_dirty shrinks: an update already scheduled still comes, and finds nothing to put
    // together there.
    m_dirty -= ToQRect(deviceRect);
}

bool CFloatWnd::GetUpdateRect(CRect& deviceRect) const {
    if (m_dirty.isEmpty()) {
        return false;
    }
    // Reports the bounding box, so two separate dirty spots give one rectangle covering both.
    deviceRect = ToCRect(m_dirty.boundingRect());
    return true;
}

void CFloatWnd::UpdateWindow() {
    // Paints at once only when something is dirty and the window is visible.
    if (!m_dirty.isEmpty() && isVisible()) {
        repaint(m_dirty);
    }
}

void CFloatWnd::SetCapture() {
    // Capture is only a flag: while it is set, mouseMoveEvent sends moves to the view instead of
    // asking it for a cursor.
    m_capture = true;
}

void CFloatWnd::ReleaseCapture() {
    m_capture = false;
}

bool CFloatWnd::HasCapture() const {
    return m_capture;
}

void CFloatWnd::SetCursor(int cursor) {
    setCursor(FloatCursor(cursor));
}

// ---- Painting -----------------------------------------------------------------------------------

void CFloatWnd::RefreshChart() {
    const CFloatView::ChartKey key = m_view.GetChartKey();
    // Nothing is rendered when the key is unchanged and m_chart still fits the window.
    if (m_chartKey == key && FitsScreen(m_chart, *this)) {
        return;
    }
    m_chart = ScreenImage(*this, palette().color(QPalette::Dark));
    {
        CQtDC::Options options;
        options.dpiX = m_dpi;
        options.dpiY = m_dpi;
        options.size = size();
        // The DC is closed at the end of the block, before the key is stored.
        CQtDC dc(&m_chart, options);
        m_view.DrawChart(&dc);
    }
    m_chartKey = key;
}

void CFloatWnd::paintEvent(QPaintEvent* event) {
    FitBackingImage();
    // Only the part that is both dirty and in the paint region is put together; the rest of the
    // region shows m_back as it stands.
    const QRegion redraw = m_dirty.intersected(event->region());
    if (!redraw.isEmpty()) {
        RefreshChart();
        // m_painting keeps the lease from scheduling another update from inside this paint.
        m_painting = true;
        {
            const PainterLease lease(*this);
            QPainter& painter = *m_backPainter;
            painter.save();
            painter.setClipRegion(redraw);
            // Source composition copies m_chart's pixels over whatever was there, within the clip.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), m_chart);
            painter.restore();
            CQtDC::Options options;
            options.dpiX = m_dpi;
            options.dpiY = m_dpi;
            options.size = size();
            // The view's frame drawing is given the bounding box of the redrawn part.
            options.updateRect = redraw.boundingRect();
            CQtDC dc(m_backPainter, options);
            m_view.DrawFrame(&dc);
        }
        m_painting = false;
        // The redrawn part leaves m_dirty only after the frame is drawn over it.
        m_dirty -= redraw;
    }
    // The images' pixels are the screen's: shown one to one, whatever the ratio.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_back);
}

void CFloatWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize makes the whole window dirty; the images are refitted at the next paint.
    m_dirty = QRegion(rect());
    update();
}

// ---- Mouse --------------------------------------------------------------------------------------

void CFloatWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view.OnLButtonDown(ToCPoint(*event));
    }
}

void CFloatWnd::mouseMoveEvent(QMouseEvent* event) {
    if (m_capture) {
        m_view.OnMouseMove(ToCPoint(*event));
        return;
    }
    // Without capture the view chooses the cursor; when it declines, the widget's own cursor is
    // unset.
    if (!m_view.OnSetCursor(ToCPoint(*event))) {
        unsetCursor();
    }
}

void CFloatWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view.OnLButtonUp(ToCPoint(*event));
    }
}

void CFloatWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only left and right double clicks are passed on.
    if (event->button() == Qt::LeftButton) {
        m_view.OnLButtonDblClk(ToCPoint(*event));
    } else if (event->button() == Qt::RightButton) {
        m_view.OnRButtonDblClk(ToCPoint(*event));
    }
}

} // namespace tembra
