// A window whose picture persists between paints and is repainted on request, as a classic GDI window is.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "color_ref.h"
#include "surface.h"

namespace quinzola {

// Close: the window manager, a shortcut or the desktop asks the window to close.
// KeyDown: a key pressed while the client area has the keyboard focus; wParam is the Qt key code.
enum class MessageKind { Paint, Size, LeftButtonUp, KeyDown, Command, Close, Destroy };

struct WindowMessage {
    MessageKind kind;
    std::uint32_t wParam = 0;
    // For LeftButtonUp: x in the low 16 bits, y in the high 16 bits.
    std::uint32_t lParam = 0;
};

// The wParam of a LeftButtonUp that a key made on the client's behalf, rather than the mouse.
constexpr std::uint32_t KeyboardClick = 0x80000000u;

// Painting happens only in answer to a Paint message, which runs when the event loop next runs
// (or at once through UpdateWindow); between paints the picture stays as it was drawn.
class GdiWindow : public QWidget {
public:
    using Procedure = std::function<void(const WindowMessage&)>;

    explicit GdiWindow(QWidget* parent = nullptr);

    void SetProcedure(Procedure procedure) { procedure_ = std::move(procedure); }
    void SetBackground(ColorRef color) { background_ = color; }
    // Sends a message through the window's procedure, as the message loop dispatches one.
    void Dispatch(const WindowMessage& message);

    // Logical pixels: the layout, clicks and invalid regions are the same at every device pixel ratio.
    // Scaled with the window, it is the widget's size divided by SceneScale().
    QSize ClientSize() const { return clientSize_; }
    // With a reference size, the scene grows with the widget: it is drawn at the largest uniform scale
    // (never below 1) at which reference fits, its client size is the widget's at that scale, and the
    // picture is centred. An empty reference draws the scene at its own size, as a classic window does.
    void ScaleScene(const QSize& reference);
    qreal SceneScale() const { return scale_; }
    // Where a point of the widget lies in the scene, and where a rectangle of the scene shows in the widget.
    QPoint ScenePoint(const QPointF& widgetPoint) const;
    QRect WidgetRect(const QRect& scene) const;
    void InvalidateRect(const QRect& rect, bool erase);
    void InvalidateAll(bool erase) { InvalidateRect(QRect(QPoint(0, 0), ClientSize()), erase); }
    // Paints whatever is invalid now, before returning.
    void UpdateWindow();

    // The window's picture in device pixels: the client size times Ratio(), the device pixel ratio
    // times the scene's scale.
    const QImage& Picture() const { return picture_; }
    qreal Ratio() const { return ratio_; }
    QRegion InvalidRegion() const { return invalid_; }
    // The part of the invalid region the next paint fills with the background first.
    QRegion EraseRegion() const { return erase_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class PaintSurface;
    friend class WindowSurface;

    void PostPaintMessage();
    void DispatchPaint();
    // Makes the picture fit the widget's size at its device pixel ratio and the scene's scale.
    void FitPicture(const QSize& widgetSize);
    // Fits the picture to a new widget size or scale, and tells the procedure and repaints if the
    // client size changed.
    void Refit(const QSize& widgetSize);
    // Puts a part of the picture (scene pixels) on the screen now.
    void Show(const QRegion& scene);
    // Scene and widget pixels are the same: nothing maps.
    bool Unscaled() const { return scale_ == 1.0 && offset_.isNull(); }

    Procedure procedure_;
    QImage picture_;
    QSize clientSize_;
    QSize widgetSize_;
    QSize reference_;
    qreal scale_ = 1.0;
    qreal ratio_ = 1.0;
    // The widget's device pixel ratio the picture was made for.
    qreal deviceRatio_ = 1.0;
    // Where the picture's top-left pixel lies in the widget, in device pixels.
    QPoint offset_;
    QRegion invalid_;
    QRegion erase_;
    ColorRef background_ = 0x000000;
    bool paintPosted_ = false;
};

// The surface of one paint: limited to the invalid region, with the erase part already filled with
// the background. When it ends the region is valid and on screen.
class PaintSurface : public Surface {
public:
    explicit PaintSurface(GdiWindow& window) : PaintSurface(window, TakeInvalidRegion(window)) {}
    ~PaintSurface();

private:
    PaintSurface(GdiWindow& window, const QRegion& region);
    static QRegion TakeInvalidRegion(GdiWindow& window);

    GdiWindow& window_;
    QRegion region_;
};

// A surface for drawing on the window outside of a paint; what it drew shows at once when it ends.
class WindowSurface : public Surface {
public:
    explicit WindowSurface(GdiWindow& window) : Surface(window.picture_, QRegion(), window.ratio_), window_(window) {}
    ~WindowSurface();
    // Shows what was drawn since the last flush, for animations that keep one surface across frames.
    void Flush();

private:
    GdiWindow& window_;
};

}  // namespace quinzola
