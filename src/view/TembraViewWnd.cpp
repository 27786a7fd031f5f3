#include "view/TembraViewWnd.h"

#include "document/menus/CommandIds.h"
#include "platform/GdiObjects.h"
#include "platform/Sjis.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtRects.h"
#include "render/DrawCacheKey.h"
#include "view/DeviceGrid.h"
#include "view/ModeCursors.h"
#include "view/TembraFrame.h"
#include "view/ViewApplication.h"
#include "view/core/MouseEvent.h"
#include "view/core/PrintInfo.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <vector>

namespace tembra {

namespace {

UINT KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if ((buttons & Qt::LeftButton) != 0) {
        flags |= MK_LBUTTON;
    }
    if ((buttons & Qt::RightButton) != 0) {
        flags |= MK_RBUTTON;
    }
    if ((buttons & Qt::MiddleButton) != 0) {
        flags |= MK_MBUTTON;
    }
    if ((modifiers & Qt::ShiftModifier) != 0) {
        flags |= MK_SHIFT;
    }
    if ((modifiers & Qt::ControlModifier) != 0) {
        flags |= MK_CONTROL;
    }
    if ((modifiers & Qt::AltModifier) != 0) {
        flags |= MK_ALT;
    }
    return flags;
}

// How often a drag held outside the window moves again, milliseconds.
constexpr int kAutoScrollMs = 50;

// The parts of the window a paint draws afresh: the rectangles of the region apart where there are
// a few of them that cover much less than their bounding box (an edit that changed two places
// far apart), else the box at once, which draws what lies in several rectangles once.
std::vector<QRect> RedrawParts(const QRegion& region) {
    constexpr int kMaxParts = 8;
    const QRect box = region.boundingRect();
    if (region.rectCount() <= 1 || region.rectCount() > kMaxParts) {
        return {box};
    }
    long long covered = 0;
    for (const QRect& r : region) {
        covered += static_cast<long long>(r.width()) * r.height();
    }
    if (covered * 2 >= static_cast<long long>(box.width()) * box.height()) {
        return {box};
    }
    return std::vector<QRect>(region.begin(), region.end());
}

// Moves the image's pixels by the offset; what comes into view keeps what it held.
void ShiftImage(QImage& image, const QPoint& by) {
    const int width = image.width();
    const int height = image.height();
    const int bytesPerPixel = image.depth() / 8;
    const int columns = width - std::abs(by.x());
    if (columns <= 0 || std::abs(by.y()) >= height) {
        return;
    }
    const int from = std::max(0, -by.x());
    const int to = std::max(0, by.x());
    const auto copyRow = [&](int source, int target) {
        std::memmove(image.scanLine(target) + static_cast<std::ptrdiff_t>(to) * bytesPerPixel,
                     image.constScanLine(source) +
                         static_cast<std::ptrdiff_t>(from) * bytesPerPixel,
                     static_cast<std::size_t>(columns) * static_cast<std::size_t>(bytesPerPixel));
    };
    if (by.y() > 0) {
        for (int y = height - 1; y >= by.y(); --y) {
            copyRow(y - by.y(), y);
        }
    } else {
        for (int y = 0; y < height + by.y(); ++y) {
            copyRow(y - by.y(), y);
        }
    }
}

// Where the chart's logical origin lies in the window.
QPoint ChartOrigin(const CTembraView& view) {
    const CPoint origin = view.GetDeviceOrigin();
    return QPoint(origin.x, origin.y);
}

} // namespace

// The painter of the backing image lent to a device context of the window; the last one to go
// ends it and shows what was drawn.
class CTembraViewWnd::PainterLease {
public:
    explicit PainterLease(CTembraViewWnd& wnd) : m_wnd(wnd) {
        if (!m_wnd.m_painting) {
            // Feedback or marks go into the image beside the chart.
            m_wnd.m_backIsChart = false;
        }
        if (m_wnd.m_backPainter == nullptr) {
            m_wnd.m_backPainter = new QPainter(&m_wnd.m_back);
        }
        ++m_wnd.m_backUsers;
    }
    ~PainterLease() {
        if (--m_wnd.m_backUsers == 0) {
            m_wnd.m_backPainter->end();
            delete m_wnd.m_backPainter;
            m_wnd.m_backPainter = nullptr;
        }
        // A paint shows what it drew by itself.
        if (!m_wnd.m_painting) {
            m_wnd.viewport()->update();
        }
    }
    PainterLease(const PainterLease&) = delete;
    PainterLease& operator=(const PainterLease&) = delete;

protected:
    CTembraViewWnd& m_wnd;
};

// A device context of the window: it draws into the backing image through the painter it shares
// with a paint that comes meanwhile. The lease outlives the device context's own end.
class CTembraViewWnd::ClientDC : private PainterLease, public CQtDC {
public:
    ClientDC(CTembraViewWnd& wnd, const Options& options)
        : PainterLease(wnd), CQtDC(wnd.m_backPainter, options) {}
};

CTembraViewWnd::CTembraViewWnd(CTembraDoc& document, CTembraFrame& frame, IViewApplication& app,
                               QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_frame(frame), m_app(app),
      m_tip(
          [this](const std::string& text) {
              QToolTip::showText(QCursor::pos(), QString::fromStdString(Sjis::ToUtf8(text)),
                                 viewport());
          },
          [] { QToolTip::hideText(); }) {
    m_dpi = CQtDC::ForScreen()->GetDeviceCaps(LOGPIXELSX);
    m_back = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_back.fill(Qt::white);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Input-method text typed over the chart is passed on to the term combo.
    setAttribute(Qt::WA_InputMethodEnabled);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_view = std::make_unique<CTembraView>(*this);
    m_view->SetDocument(document);
    m_autoScroll.setInterval(kAutoScrollMs);
    connect(&m_autoScroll, &QTimer::timeout, this, &CTembraViewWnd::OnAutoScroll);
}

CTembraViewWnd::~CTembraViewWnd() {
    m_capture = false;
    m_gestureRuns = false;
    Watch();
    EndPreview();
    if (IFloatOverview* overview = GetOverview()) {
        overview->ForgetView(m_view.get());
    }
    m_view.reset();
}

namespace {
IFloatOverview* g_overview = nullptr;
} // namespace

IFloatOverview* CTembraViewWnd::GetOverview() const {
    return g_overview;
}

void CTembraViewWnd::SetOverview(IFloatOverview* overview) {
    g_overview = overview;
}

// ---- The window -------------------------------------------------------------------------------

CSize CTembraViewWnd::GetClientSize() const {
    return CSize(viewport()->width(), viewport()->height());
}

QSize CTembraViewWnd::BackSize() const {
    return m_back.deviceIndependentSize().toSize();
}

bool CTembraViewWnd::BackFits() const {
    return BackSize() == viewport()->size() &&
           m_back.devicePixelRatio() == viewport()->devicePixelRatioF();
}

QImage CTembraViewWnd::NewBack() const {
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage image(QSize(qCeil(viewport()->width() * ratio), qCeil(viewport()->height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

std::unique_ptr<CDC> CTembraViewWnd::GetClientDC() {
    if (!BackFits() && m_backUsers == 0) {
        m_back = NewBack();
        m_dirty = QRegion(viewport()->rect());
    }
    CQtDC::Options options;
    options.dpiX = Dpi();
    options.dpiY = Dpi();
    options.size = BackSize();
    return std::make_unique<ClientDC>(*this, options);
}

COLORREF CTembraViewWnd::GetWorkspaceColor() const {
    return ToColorRef(palette().color(QPalette::Dark));
}

QSize CTembraViewWnd::FittedClient(const CSize& total) const {
    // The room of the window without either bar (the bars show as needed).
    const QSize room = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // A bar takes room from the other direction, which may then need its bar too.
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = total.cx > room.width() - (down ? barWidth : 0);
        down = total.cy > room.height() - (across ? barHeight : 0);
    }
    return QSize(room.width() - (down ? barWidth : 0), room.height() - (across ? barHeight : 0));
}

void CTembraViewWnd::SetScrollRanges(const CSize& total, const QSize& client) {
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(total.cx) - client.width()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(total.cy) - client.height()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
}

void CTembraViewWnd::UpdateScrollBars() {
    const CSize total = m_view->GetTotalDeviceSize();
    m_updatingBars = true;
    const QSize fitted = FittedClient(total);
    if (isVisible() && fitted != viewport()->size()) {
        // The ranges as they will be name the bars to show; a policy set lays the bars and the
        // viewport out at once, both bars together.
        SetScrollRanges(total, fitted);
        setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    }
    const CPoint position = m_view->GetDeviceScrollPosition();
    SetScrollRanges(total, viewport()->size());
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
    m_updatingBars = false;
}

void CTembraViewWnd::ResizeParentToFit(const CSize& totalDevice) {
    m_frame.ResizeToFit(totalDevice);
}

void CTembraViewWnd::InvalidateRect(const CRect* deviceRect, bool erase) {
    static_cast<void>(erase); // every paint fills what lies outside the page
    const QRect r = deviceRect != nullptr ? ToQRect(*deviceRect) : viewport()->rect();
    ++m_changesNamed;
    // The one entry of every change the view shows: what the kept picture holds of it is
    // forgotten, off the window as well (the view names where the change lies in the chart).
    if (deviceRect == nullptr || m_view == nullptr) {
        m_tiles.Clear();
    } else {
        m_tiles.Forget(r, ChartOrigin(*m_view));
    }
    m_dirty += r.intersected(viewport()->rect());
    viewport()->update(r);
}

void CTembraViewWnd::InvalidateScrolled() {
    if (m_scrolling) {
        m_scrolledAll = true;
        return;
    }
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

void CTembraViewWnd::ScrollPicture(const QPoint& before) {
    const QPoint origin = ChartOrigin(*m_view);
    const QPoint by = origin - before;
    const QRect port = viewport()->rect();
    const qreal ratio = m_back.devicePixelRatio();
    // Moved by whole pixels of the image with the fill patterns on their squares: moved by
    // another step the chart would show other pixels.
    const bool movable = m_backIsChart && m_keepPicture && m_backUsers == 0 && BackFits() &&
                         m_backOrigin == before && CDeviceGrid(ratio).IsPictureStep(by) &&
                         std::abs(by.x()) < port.width() && std::abs(by.y()) < port.height() &&
                         m_view->PaintsOnlyChart() && PictureKey() == m_backKey;
    if (!movable) {
        m_backIsChart = false;
        m_dirty = QRegion(port);
        viewport()->update();
        return;
    }
    ShiftImage(m_back, QPoint(qRound(by.x() * ratio), qRound(by.y() * ratio)));
    m_dirty = m_dirty.translated(by).intersected(port) + (QRegion(port) - port.translated(by));
    m_backOrigin = origin;
    viewport()->update();
}

void CTembraViewWnd::SetPictureKept(bool on) {
    // The tiles forget every change meanwhile: they serve again once it is back on.
    m_keepPicture = on;
}

CChartTileCache::Key CTembraViewWnd::PictureKey() const {
    CChartTileCache::Key key;
    key.layout = DrawCacheKeyOf(m_view->GetPageLayout());
    // The changes of the objects are named to InvalidateRect as they come.
    key.layout.changes = 0;
    key.workspace = GetWorkspaceColor();
    key.total = m_view->GetTotalDeviceSize();
    key.ratio = viewport()->devicePixelRatioF();
    return key;
}

void CTembraViewWnd::ValidateRect(const CRect& deviceRect) {
    m_dirty -= ToQRect(deviceRect);
}

bool CTembraViewWnd::GetUpdateRect(CRect& deviceRect) const {
    // A part of the window that something covers (a bar shown below the chart) gets no paint:
    // it is not waited for.
    const QRegion pending = m_dirty.intersected(viewport()->visibleRegion());
    if (pending.isEmpty()) {
        return false;
    }
    deviceRect = ToCRect(pending.boundingRect());
    return true;
}

void CTembraViewWnd::UpdateWindow() {
    if (!m_dirty.isEmpty() && viewport()->isVisible()) {
        viewport()->repaint(m_dirty.boundingRect());
    }
}

std::vector<QRect> CTembraViewWnd::DrawChart(const QRegion& region) {
    // The image's painter, shared with the device contexts the drawing asks for.
    m_painting = true;
    const std::vector<QRect> parts = RedrawParts(region);
    const CDeviceGrid grid(m_back.devicePixelRatio());
    // An image pixel that reaches over a part's edge shows the chart on both sides of it: the
    // chart is drawn a window pixel (or as many as an image pixel spans) around the part and
    // kept to the image pixels the part takes in, so that each of them shows what a drawing of
    // the whole window shows there. At a whole ratio no image pixel does: the part alone.
    const double ratio = grid.Ratio();
    const int around = ratio == std::floor(ratio) ? 0 : std::max(1, qCeil(1.0 / ratio));
    {
        const PainterLease lease(*this);
        for (const QRect& part : parts) {
            CQtDC::Options options;
            options.dpiX = Dpi();
            options.dpiY = Dpi();
            options.size = BackSize();
            options.updateRect = part.adjusted(-around, -around, around, around);
            options.imageClip = grid.Cover(part);
            CQtDC dc(m_backPainter, options);
            m_view->OnPaint(&dc);
        }
    }
    m_painting = false;
    return parts;
}

void CTembraViewWnd::paintEvent(QPaintEvent* event) {
    if (!BackFits() && m_backUsers == 0) {
        m_back = NewBack();
        m_dirty = QRegion(viewport()->rect());
    }
    QRegion redraw = m_dirty.intersected(event->region());
    // The kept picture serves a paint of the chart alone into an image no device context of
    // the window draws on meanwhile.
    const bool kept = m_keepPicture && m_backUsers == 0 && m_view->PaintsOnlyChart();
    const QPoint origin = kept ? ChartOrigin(*m_view) : QPoint();
    const CChartTileCache::Key key = kept ? PictureKey() : CChartTileCache::Key{};
    if (kept && !redraw.isEmpty()) {
        m_tiles.UseKey(key);
        const QRegion missing = m_tiles.CopyInto(m_back, redraw, origin);
        // Taken off before the drawing, which may name a change of what was copied.
        m_dirty -= redraw - missing;
        redraw = missing;
    }
    if (!redraw.isEmpty()) {
        const std::uint64_t changes = m_changesNamed;
        const std::vector<QRect> parts = DrawChart(redraw);
        // What was drawn is kept unless the drawing began a gesture or an edit of a framed
        // text, named a change, laid the chart out anew or moved it.
        const bool keep = kept && m_changesNamed == changes && m_view->PaintsOnlyChart() &&
                          ChartOrigin(*m_view) == origin && PictureKey() == key;
        for (const QRect& part : parts) {
            if (keep) {
                m_tiles.Keep(m_back, part, origin);
            }
            m_dirty -= part;
        }
        if (!keep) {
            m_backIsChart = false;
        }
    }
    if (kept && m_backUsers == 0 && m_view->PaintsOnlyChart() && ChartOrigin(*m_view) == origin &&
        PictureKey() == key && (m_backIsChart || m_dirty.isEmpty())) {
        // What lies outside m_dirty is the chart as now: a scroll may move it along.
        m_backIsChart = m_backIsChart || m_dirty.isEmpty();
        m_backOrigin = origin;
        m_backKey = key;
    } else {
        m_backIsChart = false;
    }
    // The image's pixels are the screen's: shown one to one, whatever the ratio.
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_back);
}

void CTembraViewWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_updatingBars) {
        // The bars fitted to the chart the view is laying out: the view goes on at the new size
        // with its scroll position kept inside it, and names what to show itself. A layout of
        // its own here would show the window twice.
        m_view->OnScroll(m_view->GetDeviceScrollPosition());
        InvalidateScrolled();
        return;
    }
    m_view->OnSize();
}

void CTembraViewWnd::scrollContentsBy(int dx, int dy) {
    static_cast<void>(dx);
    static_cast<void>(dy);
    if (m_updatingBars) {
        return;
    }
    const QPoint position(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPoint before = ChartOrigin(*m_view);
    m_scrolling = true;
    m_view->OnScroll(CPoint(position.x(), position.y()));
    m_scrolling = false;
    if (m_scrolledAll) {
        m_scrolledAll = false;
        ScrollPicture(before);
    }
    emit scrolled(position);
}

void CTembraViewWnd::ScrollToDevice(const QPoint& position) {
    m_view->OnScroll(CPoint(position.x(), position.y()));
    UpdateScrollBars();
}

void CTembraViewWnd::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    emit activated();
}

void CTembraViewWnd::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        // One step of the zoom per notch, the chart point under the pointer kept there.
        constexpr int kNotch = 120;
        m_wheelZoom += turn.y() != 0 ? turn.y() : turn.x();
        const QPoint at = event->position().toPoint();
        while (std::abs(m_wheelZoom) >= kNotch) {
            const bool in = m_wheelZoom > 0;
            m_wheelZoom -= in ? kNotch : -kNotch;
            m_view->ZoomStepAt(in, CPoint(at.x(), at.y()));
        }
        event->accept();
        return;
    }
    if ((event->modifiers() & Qt::ShiftModifier) != 0 && turn.x() == 0) {
        // As on the desktop around it, Shift turns the wheel sideways (the scroll bar itself
        // would take Shift for a page up or down).
        QWheelEvent sideways(event->position(), event->globalPosition(),
                             event->pixelDelta().transposed(), turn.transposed(), event->buttons(),
                             event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                             event->inverted(), event->source());
        QAbstractScrollArea::wheelEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CTembraViewWnd::ForwardMouse(MouseCode action, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return m_view->ObjectActionAt(action, KeyFlags(event.buttons(), event.modifiers()),
                                  CPoint(at.x(), at.y())) != FALSE;
}

void CTembraViewWnd::ShowHyperlinkTip(const QMouseEvent& event) {
    if (event.type() != QEvent::MouseMove) {
        // Any other message only hides the tip. The link under the pointer stays the one the
        // last move found, so that a press does not look through the chart's labels once more
        // (after a pick has changed the selection, that would lay out every object again).
        m_tip.UpdateTip(false, m_tip.GetShownId(), m_tip.GetText());
        return;
    }
    std::string_view link;
    const QPoint at = event.position().toPoint();
    const CObject* object = m_view->HitTestHyperlink(CPoint(at.x(), at.y()), &link);
    const auto id = object != nullptr && !link.empty() ? reinterpret_cast<std::uintptr_t>(object)
                                                       : std::uintptr_t{0};
    m_tip.UpdateTip(true, id, link);
}

bool CTembraViewWnd::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ShowHyperlinkTip(*mouse);
        emit activated();
        if (mouse->button() == Qt::LeftButton) {
            return ForwardMouse(CMouseEvent::kLeftPress, *mouse);
        }
        if (mouse->button() == Qt::RightButton) {
            return ForwardMouse(CMouseEvent::kRightPress, *mouse);
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            return ForwardMouse(CMouseEvent::kLeftRelease, *mouse);
        }
        if (mouse->button() == Qt::RightButton) {
            return ForwardMouse(CMouseEvent::kRightRelease, *mouse);
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            return ForwardMouse(CMouseEvent::kDoubleClick, *mouse);
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool taken = ForwardMouse(CMouseEvent::kMoveNoButton, *mouse);
        m_view->OnSetCursor(IsCursorOverView());
        ShowHyperlinkTip(*mouse);
        return taken;
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void CTembraViewWnd::SetCapture() {
    m_capture = true;
    Watch();
    if (viewport()->isVisible()) {
        viewport()->grabMouse();
    }
}

void CTembraViewWnd::ReleaseCapture() {
    m_capture = false;
    Watch();
    if (QWidget::mouseGrabber() == viewport()) {
        viewport()->releaseMouse();
    }
}

void CTembraViewWnd::WatchGesture(bool on) {
    m_gestureRuns = on;
    Watch();
}

bool CTembraViewWnd::HasCapture() const {
    return m_capture;
}

void CTembraViewWnd::PostMouseEvent(MouseCode action, UINT keyFlags, const CPoint& devicePoint) {
    QPointer<CTembraViewWnd> self(this);
    QTimer::singleShot(0, this, [self, action, keyFlags, devicePoint] {
        if (self) {
            self->m_view->ObjectActionAt(action, keyFlags, devicePoint);
        }
    });
}

void CTembraViewWnd::PostObjectAction(const std::optional<CMouseEvent>& record) {
    QPointer<CTembraViewWnd> self(this);
    QTimer::singleShot(0, this, [self, record] {
        if (self) {
            self->m_view->OnObjectAction(0, record ? &*record : nullptr);
        }
    });
}

bool CTembraViewWnd::SetCursor(int cursor) {
    const std::optional<QCursor> shape = ViewCursor(cursor);
    if (!shape) {
        return false;
    }
    viewport()->setCursor(*shape);
    return true;
}

bool CTembraViewWnd::IsCursorOverView() const {
    if (!viewport()->isVisible()) {
        return false;
    }
    const QPoint global = QCursor::pos();
    const QPoint at = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(at)) {
        return false;
    }
    // No other window (a menu, a dialog, another chart) above the view at the pointer.
    const QWidget* top = QApplication::widgetAt(global);
    return top == nullptr || top == viewport() || viewport()->isAncestorOf(top);
}

void CTembraViewWnd::SetAutoScroll(bool on) {
    if (on && !m_autoScroll.isActive()) {
        m_autoScroll.start();
    } else if (!on) {
        m_autoScroll.stop();
    }
}

void CTembraViewWnd::OnAutoScroll() {
    if (!m_capture) {
        m_autoScroll.stop();
        return;
    }
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(at)) {
        return;
    }
    m_view->ObjectActionAt(
        CMouseEvent::kMoveNoButton,
        KeyFlags(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers()),
        CPoint(at.x(), at.y()));
}

void CTembraViewWnd::SetCursorPos(const CPoint& devicePoint) {
    // Wayland lets no program move the pointer: there it stays where the user has it.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return;
    }
    QCursor::setPos(viewport()->mapToGlobal(QPoint(devicePoint.x, devicePoint.y)));
}

CPoint CTembraViewWnd::GetCursorPos() const {
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    return CPoint(at.x(), at.y());
}

QWidget* CTembraViewWnd::GetEditParent() const {
    return viewport();
}

// ---- The splitter -------------------------------------------------------------------------------

int CTembraViewWnd::GetPaneRow() const {
    int row = 0;
    int column = 0;
    m_frame.PlaceOf(this, row, column);
    return row;
}

int CTembraViewWnd::GetPaneColumn() const {
    int row = 0;
    int column = 0;
    m_frame.PlaceOf(this, row, column);
    return column;
}

int CTembraViewWnd::GetSplitterRows() const {
    return m_frame.Rows();
}

int CTembraViewWnd::GetSplitterColumns() const {
    return m_frame.Columns();
}

std::vector<SplitterPane> CTembraViewWnd::GetOtherPanes() const {
    return m_frame.OtherPanes(this);
}

bool CTembraViewWnd::IsHalfScroll() const {
    return m_app.IsHalfScroll();
}

bool CTembraViewWnd::HasDialog(const char* name) const {
    return m_app.HasDialog(name);
}

} // namespace tembra
