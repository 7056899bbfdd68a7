// The persistent-picture window and its paint and direct-drawing surfaces.
#include "gdi_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace quinzola {

namespace {

const QEvent::Type PaintMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

GdiWindow::GdiWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void GdiWindow::Dispatch(const WindowMessage& message)
{
    if (procedure_) {
        procedure_(message);
    }
}

void GdiWindow::InvalidateRect(const QRect& rect, bool erase)
{
    const QRect inside = rect & QRect(QPoint(0, 0), ClientSize());
    if (inside.isEmpty()) {
        return;
    }
    invalid_ += inside;
    if (erase) {
        erase_ += inside;
    }
    PostPaintMessage();
}

void GdiWindow::UpdateWindow()
{
    if (!invalid_.isEmpty()) {
        DispatchPaint();
    }
}

void GdiWindow::PostPaintMessage()
{
    if (!paintPosted_) {
        paintPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(PaintMessageEvent), Qt::LowEventPriority);
    }
}

void GdiWindow::DispatchPaint()
{
    Dispatch({MessageKind::Paint});
    if (!invalid_.isEmpty()) {
        // A procedure that did not paint still validates, so the request does not repeat forever.
        PaintSurface validate(*this);
    }
}

bool GdiWindow::event(QEvent* event)
{
    if (event->type() == PaintMessageEvent) {
        paintPosted_ = false;
        UpdateWindow();
        return true;
    }
    return QWidget::event(event);
}

void GdiWindow::paintEvent(QPaintEvent* event)
{
    // Only shows the picture: the game draws into it when it answers a Paint message.
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void GdiWindow::resizeEvent(QResizeEvent* event)
{
    if (event->size() == picture_.size()) {
        return;
    }
    QImage resized(event->size(), QImage::Format_RGB32);
    resized.fill(ToQColor(background_));
    if (!picture_.isNull()) {
        QPainter copy(&resized);
        copy.drawImage(0, 0, picture_);
    }
    picture_ = std::move(resized);
    invalid_ &= QRect(QPoint(0, 0), picture_.size());
    erase_ &= QRect(QPoint(0, 0), picture_.size());
    const auto width = static_cast<std::uint32_t>(picture_.width()) & 0xFFFF;
    const auto height = static_cast<std::uint32_t>(picture_.height()) & 0xFFFF;
    Dispatch({MessageKind::Size, 0, width | height << 16});
    // A change of width or height repaints everything, background first.
    InvalidateAll(true);
}

void GdiWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const auto x = static_cast<std::uint32_t>(at.x()) & 0xFFFF;
    const auto y = static_cast<std::uint32_t>(at.y()) & 0xFFFF;
    Dispatch({MessageKind::LeftButtonUp, 0, x | y << 16});
}

QRegion PaintSurface::TakeInvalidRegion(GdiWindow& window)
{
    const QRegion region = window.invalid_;
    const QRegion erase = window.erase_ & region;
    if (!erase.isEmpty()) {
        QPainter painter(&window.picture_);
        for (const QRect& rect : erase) {
            painter.fillRect(rect, ToQColor(window.background_));
        }
    }
    window.invalid_ = QRegion();
    window.erase_ = QRegion();
    return region;
}

PaintSurface::PaintSurface(GdiWindow& window, const QRegion& region)
    : Surface(window.picture_, region), window_(window), region_(region)
{
}

PaintSurface::~PaintSurface()
{
    End();
    window_.repaint(region_);
}

void WindowSurface::Flush()
{
    if (!Touched().isEmpty()) {
        window_.repaint(Touched());
        ForgetTouched();
    }
}

WindowSurface::~WindowSurface()
{
    End();
    Flush();
}

}  // namespace quinzola
