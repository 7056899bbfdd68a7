// The persistent-picture window and its paint and direct-drawing surfaces.
#include "gdi_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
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
    setFocusPolicy(Qt::StrongFocus);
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
    // Moved to a screen with another ratio: the picture is made anew for it, and shown once repainted.
    if (devicePixelRatioF() != ratio_) {
        FitPicture(clientSize_);
        InvalidateAll(true);
    }
    // Only shows the picture: the game draws into it when it answers a Paint message. The whole picture
    // is placed at the origin so that each of its pixels lands on one device pixel.
    // A header over the picture's own pixels carries the ratio; only read here, and no copy is made
    // (setting the ratio on a shared copy of the picture would copy all of it for every frame).
    QImage shown(const_cast<uchar*>(picture_.constBits()), picture_.width(), picture_.height(),
                 picture_.bytesPerLine(), picture_.format());
    shown.setDevicePixelRatio(ratio_);
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), shown);
}

void GdiWindow::FitPicture(const QSize& clientSize)
{
    const qreal ratio = devicePixelRatioF();
    const QSize device(ToDevice(clientSize.width(), ratio), ToDevice(clientSize.height(), ratio));
    if (device == picture_.size() && ratio == ratio_) {
        clientSize_ = clientSize;
        return;
    }
    QImage fitted(device, QImage::Format_RGB32);
    fitted.fill(ToQColor(background_));
    if (!picture_.isNull() && ratio == ratio_) {
        QPainter copy(&fitted);
        copy.drawImage(0, 0, picture_);
    }
    picture_ = std::move(fitted);
    clientSize_ = clientSize;
    ratio_ = ratio;
}

void GdiWindow::resizeEvent(QResizeEvent* event)
{
    if (event->size() == clientSize_ && devicePixelRatioF() == ratio_) {
        return;
    }
    FitPicture(event->size());
    invalid_ &= QRect(QPoint(0, 0), clientSize_);
    erase_ &= QRect(QPoint(0, 0), clientSize_);
    const auto width = static_cast<std::uint32_t>(clientSize_.width()) & 0xFFFF;
    const auto height = static_cast<std::uint32_t>(clientSize_.height()) & 0xFFFF;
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

void GdiWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);  // shortcuts belong to the window
        return;
    }
    Dispatch({MessageKind::KeyDown, static_cast<std::uint32_t>(event->key())});
}

QRegion PaintSurface::TakeInvalidRegion(GdiWindow& window)
{
    const QRegion region = window.invalid_;
    const QRegion erase = window.erase_ & region;
    if (!erase.isEmpty()) {
        QPainter painter(&window.picture_);
        for (const QRect& rect : erase) {
            painter.fillRect(ToDevice(rect, window.ratio_), ToQColor(window.background_));
        }
    }
    window.invalid_ = QRegion();
    window.erase_ = QRegion();
    return region;
}

PaintSurface::PaintSurface(GdiWindow& window, const QRegion& region)
    : Surface(window.picture_, region, window.ratio_), window_(window), region_(region)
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
