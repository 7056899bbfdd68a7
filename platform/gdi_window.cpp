// The persistent-picture window and its paint and direct-drawing surfaces.
#include "gdi_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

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
    if (devicePixelRatioF() != deviceRatio_) {
        FitPicture(widgetSize_);
        InvalidateAll(true);
    }
    // Only shows the picture: the game draws into it when it answers a Paint message. The whole picture
    // is placed on whole device pixels so that each of its pixels lands on one of them.
    // A header over the picture's own pixels carries the ratio; only read here, and no copy is made
    // (setting the ratio on a shared copy of the picture would copy all of it for every frame).
    QImage shown(const_cast<uchar*>(picture_.constBits()), picture_.width(), picture_.height(),
                 picture_.bytesPerLine(), picture_.format());
    shown.setDevicePixelRatio(deviceRatio_);
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const QPointF at(offset_.x() / deviceRatio_, offset_.y() / deviceRatio_);
    const QRectF covered(at, QSizeF(picture_.width() / deviceRatio_, picture_.height() / deviceRatio_));
    // The strips a scaled scene leaves at the sides: the pixels they share with the picture are painted over.
    const QRect inner(QPoint(static_cast<int>(std::ceil(covered.left())), static_cast<int>(std::ceil(covered.top()))),
                      QPoint(static_cast<int>(std::floor(covered.right())) - 1,
                             static_cast<int>(std::floor(covered.bottom())) - 1));
    for (const QRect& strip : QRegion(event->rect()).subtracted(inner)) {
        painter.fillRect(strip, ToQColor(background_));
    }
    painter.drawImage(at, shown);
}

void GdiWindow::ScaleScene(const QSize& reference)
{
    if (reference == reference_) {
        return;
    }
    reference_ = reference;
    Refit(size());
    update();  // the picture may have moved within the widget: the strips beside it change too
}

QPoint GdiWindow::ScenePoint(const QPointF& widgetPoint) const
{
    if (Unscaled()) {
        return widgetPoint.toPoint();
    }
    return QPoint(static_cast<int>(std::floor((widgetPoint.x() - offset_.x() / deviceRatio_) / scale_)),
                  static_cast<int>(std::floor((widgetPoint.y() - offset_.y() / deviceRatio_) / scale_)));
}

QRect GdiWindow::WidgetRect(const QRect& scene) const
{
    if (Unscaled()) {
        return scene;
    }
    const QPointF origin(offset_.x() / deviceRatio_, offset_.y() / deviceRatio_);
    return QRectF(origin + QPointF(scene.topLeft()) * scale_, QSizeF(scene.size()) * scale_).toAlignedRect();
}

void GdiWindow::Show(const QRegion& scene)
{
    if (Unscaled()) {
        repaint(scene);
        return;
    }
    QRegion shown;
    for (const QRect& rect : scene) {
        shown += WidgetRect(rect);
    }
    repaint(shown);
}

void GdiWindow::FitPicture(const QSize& widgetSize)
{
    const qreal deviceRatio = devicePixelRatioF();
    qreal scale = 1.0;
    QSize client = widgetSize;
    if (!reference_.isEmpty() && !widgetSize.isEmpty()) {
        scale = std::max(1.0, std::min(static_cast<qreal>(widgetSize.width()) / reference_.width(),
                                       static_cast<qreal>(widgetSize.height()) / reference_.height()));
        // A hair over the quotient, so the side the scale was taken from keeps the reference's length.
        client = QSize(static_cast<int>(widgetSize.width() / scale + 1e-6),
                       static_cast<int>(widgetSize.height() / scale + 1e-6));
    }
    const qreal ratio = deviceRatio * scale;
    const QSize device(ToDevice(client.width(), ratio), ToDevice(client.height(), ratio));
    const QSize widgetDevice(ToDevice(widgetSize.width(), deviceRatio), ToDevice(widgetSize.height(), deviceRatio));
    offset_ = QPoint(std::max(0, (widgetDevice.width() - device.width()) / 2),
                     std::max(0, (widgetDevice.height() - device.height()) / 2));
    widgetSize_ = widgetSize;
    scale_ = scale;
    deviceRatio_ = deviceRatio;
    if (device == picture_.size() && ratio == ratio_) {
        clientSize_ = client;
        return;
    }
    QImage fitted(device, QImage::Format_RGB32);
    fitted.fill(ToQColor(background_));
    if (!picture_.isNull() && ratio == ratio_) {
        QPainter copy(&fitted);
        copy.drawImage(0, 0, picture_);
    }
    picture_ = std::move(fitted);
    clientSize_ = client;
    ratio_ = ratio;
}

void GdiWindow::resizeEvent(QResizeEvent* event)
{
    if (event->size() == widgetSize_ && devicePixelRatioF() == deviceRatio_) {
        return;
    }
    Refit(event->size());
}

void GdiWindow::Refit(const QSize& widgetSize)
{
    FitPicture(widgetSize);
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
    // A click on the strips beside a scaled scene lies outside the board, as its own edge does.
    const QPoint at = ScenePoint(event->position());
    const auto x = static_cast<std::uint32_t>(std::max(0, at.x())) & 0xFFFF;
    const auto y = static_cast<std::uint32_t>(std::max(0, at.y())) & 0xFFFF;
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
    window_.Show(region_);
}

void WindowSurface::Flush()
{
    if (!Touched().isEmpty()) {
        window_.Show(Touched());
        ForgetTouched();
    }
}

WindowSurface::~WindowSurface()
{
    End();
    Flush();
}

}  // namespace quinzola
