// The progress window: figures from the history, a chart drawn with QPainter, and the same numbers as text.
#include "progress_window.h"

#include <QCoreApplication>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace quinzola {

namespace {

// QString::number formats in the C locale, so the decimal mark is a point whatever the system's
// language: 75 becomes 75.0.
QString OneDecimalText(double value) { return QString::number(value, 'f', 1); }

}  // namespace

// One pass over the games in the order given. scores and runningAverage grow together, so one
// index names the same game in both; the chart relies on that.
ProgressFigures FiguresOf(const std::vector<GameRecord>& games)
{
    ProgressFigures figures;
    double sum = 0;
    for (const GameRecord& game : games) {
        figures.scores.push_back(game.score);
        sum += game.score;
        figures.runningAverage.push_back(sum / static_cast<double>(figures.scores.size()));
        // The first game is taken even at 0 points, since record itself starts at 0. The strict
        // comparison then keeps the earliest of equal scores: 0, 40, 40 gives game 1, not 2.
        if (figures.recordGame < 0 || game.score > figures.record) {
            figures.record = game.score;
            figures.recordGame = static_cast<int>(figures.scores.size()) - 1;
        }
        for (int k = 0; k < LineLengthBuckets; ++k) {
            // Turns balls back into lines: 12 balls counted at length 6 are 2 lines. A ball where
            // two lines cross is counted in both, so two crossing lines of 5 still give 10 balls
            // and 2 lines.
            figures.linesByLength[k] += game.removedByLength[k] / (5 + k);  // a line is at most 9 long
        }
    }
    // Without games both averages stay 0, and neither division meets a zero count.
    if (!games.empty()) {
        figures.average = sum / static_cast<double>(games.size());
        const std::size_t last = std::min<std::size_t>(10, games.size());
        // The start value 0.0 makes accumulate add in double; an integer 0 would add, and could
        // overflow, in int.
        figures.lastTenAverage =
            std::accumulate(figures.scores.end() - static_cast<std::ptrdiff_t>(last), figures.scores.end(), 0.0) /
            static_cast<double>(last);
    }
    return figures;
}

// Splits highest into ticks parts and rounds the part up to a round number. For 230 and 5 ticks
// the part is 46, magnitude ends at 10, 10 and 20 are too small, and 50 is returned.
std::int32_t RoundStep(std::int32_t highest, int ticks)
{
    // Both lower bounds matter: ticks of 0 would divide by zero, and a part below 1 would ask for
    // fractional steps of whole points or games.
    const double raw = std::max(1.0, static_cast<double>(highest) / std::max(1, ticks));
    // 64 bits, because the loop tests magnitude * 10, which passes the 32-bit range once magnitude
    // reaches a thousand million.
    std::int64_t magnitude = 1;
    while (magnitude * 10 <= raw) {
        magnitude *= 10;
    }
    // Smallest factor first, so the finest step that suffices wins. Factor 10 is certain to fit,
    // as the loop above ended with magnitude * 10 above raw.
    for (const int factor : {1, 2, 5, 10}) {
        if (factor * magnitude >= raw) {
            return static_cast<std::int32_t>(factor * magnitude);
        }
    }
    return static_cast<std::int32_t>(10 * magnitude);
}

namespace {

constexpr int HeaderHeight = 24;
constexpr int RecordRing = 6;

// Measuring in LayoutChart and painting in ProgressChart must use this same font, or the header's
// boxes no longer fit their words.
QFont ChartFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

}  // namespace

double ChartLayout::XOf(int game) const { return plot.left() + barWidth * 1.25 * (game - firstGame + 0.5) + barWidth * 0.1; }

// Pixels count downwards, so 0 points lie on the plot's bottom and higher scores subtract from it.
// scoreTop must be above 0, which LayoutChart ensures.
double ChartLayout::YOf(double score) const { return plot.bottom() - plot.height() * score / scoreTop; }

// The order of steps counts: XOf needs plot, firstGame and barWidth, and YOf needs plot and
// scoreTop, so the record's marker is placed last.
ChartLayout LayoutChart(const ProgressFigures& figures, QSize size)
{
    const QFontMetrics metrics(ChartFont());
    ChartLayout layout;
    const int games = static_cast<int>(figures.scores.size());
    // With 73 games the first shown is index 23, the 24th game; up to 50 games all are shown.
    layout.firstGame = std::max(0, games - ShownGames);
    // At least 1, so that a history without games does not divide by zero in barWidth.
    const int shown = std::max(1, games - layout.firstGame);
    // The left margin holds the score labels. The 12 pixels under the header leave room for the
    // half of the top label, and of a ring of radius 6, that rises above the plot.
    layout.plot = QRect(QPoint(56, HeaderHeight + 12), QPoint(size.width() - 16, size.height() * 62 / 100));
    layout.scoreStep = RoundStep(std::max(1, figures.record), 5);
    // Rounds the record up to a whole step, so the top tick closes the scale: 230 with step 50
    // gives 279 / 50 = 5 steps, 250. A record of 0 would give 0, hence the lower bound of one
    // step.
    layout.scoreTop = std::max(layout.scoreStep, (figures.record + layout.scoreStep - 1) / layout.scoreStep * layout.scoreStep);
    // 50 shown games over 8 ticks are 6.25 each, so every tenth game is numbered.
    layout.gameStep = RoundStep(shown, 8);
    layout.barWidth = layout.plot.width() / (shown * 1.25);
    // The header: the average's sample and name, then the record; nothing of the plot reaches up there.
    const QString average = QCoreApplication::translate("Progress", "Átlag");
    // 24 is the 18-pixel line sample and a gap of 6; paintEvent uses the same numbers, so change
    // them together.
    layout.legend = QRectF(layout.plot.left(), 4, 24 + metrics.horizontalAdvance(average), HeaderHeight - 8);
    const QString record = QCoreApplication::translate("Progress", "Rekord: %1").arg(figures.record);
    layout.recordLabel = QRectF(layout.legend.right() + 24, 4, 2 * RecordRing + 6 + metrics.horizontalAdvance(record),
                                HeaderHeight - 8);
    // False both for a record older than the shown games and for no games at all, where recordGame
    // is -1; the marker then stays empty and no ring is drawn on the plot.
    if (figures.recordGame >= layout.firstGame) {
        const QPointF at(layout.XOf(figures.recordGame), layout.YOf(figures.record));
        layout.recordMarker = QRectF(at.x() - RecordRing, at.y() - RecordRing, 2 * RecordRing, 2 * RecordRing);
    }
    return layout;
}

// The latest games' scores as bars, with round-number ticks on both axes, the running average over every
// game as a line and the record ringed; the legend and the record's value above the plot; under it, the
// lines removed by their length.
class ProgressChart : public QWidget {
public:
    explicit ProgressChart(const ProgressFigures& figures, QWidget* parent) : QWidget(parent), figures_(figures)
    {
        setMinimumSize(520, 360);
        setFocusPolicy(Qt::StrongFocus);  // a screen reader reaches its numbers with Tab
    }

protected:
    // The layout is worked out anew at each paint from the current size and figures, so resizing
    // needs no handling of its own. Later parts cover earlier ones: grid, bars, average line,
    // ring.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(ChartColours::Ground));
        painter.setFont(ChartFont());
        const QFontMetrics metrics(painter.font());
        const ChartLayout layout = LayoutChart(figures_, size());
        const QRect plot = layout.plot;
        const int games = static_cast<int>(figures_.scores.size());

        // Round-number ticks: scores up the side, game numbers along the bottom, light lines across.
        for (std::int32_t score = 0; score <= layout.scoreTop; score += layout.scoreStep) {
            const double y = layout.YOf(score);
            painter.setPen(QPen(QColor(ChartColours::Grid), 1));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, y - metrics.height() / 2.0, plot.left() - 6, metrics.height()), Qt::AlignRight,
                             QString::number(score));
        }
        painter.setPen(QPen(Qt::black, 1));
        for (int game = layout.firstGame; game < games; ++game) {
            const int number = game + 1;
            // Numbers count from 1 over the whole history, and the first shown game is marked even
            // off the step: from the 24th game with step 10 the labels are 24, 30, 40 and so on.
            if (number % layout.gameStep == 0 || game == layout.firstGame) {
                const double x = layout.XOf(game);
                painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
                painter.drawText(QRectF(x - 30, plot.bottom() + 5, 60, metrics.height()), Qt::AlignHCenter,
                                 QString::number(number));
            }
        }
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawLine(plot.topLeft(), plot.bottomLeft());
        painter.drawText(QRect(plot.left(), plot.bottom() + 5 + metrics.height(), plot.width(), metrics.height()),
                         Qt::AlignHCenter, QCoreApplication::translate("Progress", "Játékok (%1)").arg(games));
        // The origin moves to the middle of the side and turns, so the word runs upwards, centred
        // on the plot. Without the restore below, everything painted later would be turned too.
        painter.save();
        painter.translate(12, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRect(-100, -metrics.ascent(), 200, metrics.height()), Qt::AlignHCenter,
                         QCoreApplication::translate("Progress", "Pontszám"));
        painter.restore();

        // The bars; a 0-point game keeps a sliver, so no game leaves a gap.
        painter.setPen(QPen(QColor(ChartColours::BarEdge), 1));
        painter.setBrush(QColor(ChartColours::Bar));
        for (int game = layout.firstGame; game < games; ++game) {
            // The smaller y is the higher edge, so min keeps each bar at least 3 pixels tall.
            const double top = std::min(layout.YOf(figures_.scores[game]), plot.bottom() - 3.0);
            painter.drawRect(QRectF(layout.XOf(game) - layout.barWidth / 2, top, layout.barWidth, plot.bottom() - top));
        }
        // The running average over every game so far.
        if (games > 0) {
            QPainterPath path;
            for (int game = layout.firstGame; game < games; ++game) {
                const QPointF point(layout.XOf(game), layout.YOf(figures_.runningAverage[game]));
                // The first point only places the pen; a lineTo there would draw a stray line from
                // the widget's corner.
                game == layout.firstGame ? path.moveTo(point) : path.lineTo(point);
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(ChartColours::Average), 2.5));
            painter.drawPath(path);
        }
        // The record's ring, when its game is shown; its value stands in the header.
        painter.setPen(QPen(QColor(ChartColours::Record), 2));
        // Cleared again because the average's block is skipped without games, leaving the bars'
        // brush to fill the rings.
        painter.setBrush(Qt::NoBrush);
        if (!layout.recordMarker.isEmpty()) {
            painter.drawEllipse(layout.recordMarker);
        }
        const QRectF legend = layout.legend;
        painter.setPen(QPen(QColor(ChartColours::Average), 2.5));
        painter.drawLine(QPointF(legend.left(), legend.center().y()), QPointF(legend.left() + 18, legend.center().y()));
        painter.setPen(Qt::black);
        painter.drawText(legend.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("Progress", "Átlag"));
        const QRectF record = layout.recordLabel;
        painter.setPen(QPen(QColor(ChartColours::Record), 2));
        // The radius is one less than the room reserved, so the 2-pixel pen stays inside the
        // label's box.
        painter.drawEllipse(QPointF(record.left() + RecordRing, record.center().y()), RecordRing - 1, RecordRing - 1);
        painter.setPen(Qt::black);
        painter.drawText(record.adjusted(2 * RecordRing + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("Progress", "Rekord: %1").arg(figures_.record));

        // The lines by length.
        const int left = plot.left(), right = plot.right();
        // Starts below the game numbers and the axis title, with room for this section's own
        // heading; the 28 pixels at the foot hold the length labels.
        const int linesTop = plot.bottom() + 2 * metrics.height() + 36, linesBottom = height() - 28;
        // At least 1, as the bar heights are divided by it and a player may have removed no line
        // yet.
        const std::int64_t most = std::max<std::int64_t>(
            1, *std::max_element(figures_.linesByLength.begin(), figures_.linesByLength.end()));
        painter.drawText(QRect(left, linesTop - metrics.height() - 4, right - left, metrics.height()), Qt::AlignLeft,
                         QCoreApplication::translate("Progress", "Eltüntetett sorok hossz szerint"));
        const int slot = (right - left) / LineLengthBuckets;
        for (int k = 0; k < LineLengthBuckets; ++k) {
            const std::int64_t lines = figures_.linesByLength[k];
            // One text height is held back for the count above the tallest bar. If the largest
            // count is 40, a length with 10 lines gets a quarter of the rest.
            const double height = (linesBottom - linesTop - metrics.height()) * static_cast<double>(lines) / most;
            const QRectF bar(left + slot * k + slot * 0.2, linesBottom - height, slot * 0.6, height);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(ChartColours::Lines));
            painter.drawRect(bar);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left + slot * k, bar.top() - metrics.height(), slot, metrics.height()),
                             Qt::AlignHCenter, QString::number(lines));
            painter.drawText(QRectF(left + slot * k, linesBottom + 2, slot, metrics.height()), Qt::AlignHCenter,
                             QCoreApplication::translate("Progress", "%1 golyós").arg(5 + k));
        }
    }

private:
    // The window's own figures, not a copy: what Show assigns appears at the next repaint. They
    // must outlive any painting.
    const ProgressFigures& figures_;
};

namespace {

// The window's sentence as a screen reader reads it: its words alone. As a label (its own role) Orca ends it
// with "címke"; a filler (Qt's client role) it reads without a role.
class SentenceAccessible final : public QAccessibleWidget {
public:
    explicit SentenceAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Client) {}
    // Reads the label when asked, so a new summary needs no update here.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }
};

constexpr const char* SentenceProperty = "quinzolaProgressSentence";

// Qt asks this for objects of every kind in the program. Returning null leaves an unmarked one to
// Qt's other factories, so ordinary labels keep their usual role.
QAccessibleInterface* SentenceFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    return label != nullptr && label->property(SentenceProperty).toBool() ? new SentenceAccessible(label) : nullptr;
}

// Marked before it gets its text or joins the window, either of which already asks for its accessible
// interface. It has the focus when the window opens, so a screen reader reads it first.
QLabel* NewSentence(const QString& text)
{
    auto* sentence = new QLabel();
    sentence->setProperty(SentenceProperty, true);
    sentence->setText(text);
    sentence->setWordWrap(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // After the interaction flags, because QLabel changes the focus policy itself when those are
    // set.
    sentence->setFocusPolicy(Qt::StrongFocus);
    return sentence;
}

}  // namespace

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Window)
{
    // A static is initialised once, so further windows do not install the factory again. It must
    // happen before NewSentence below, whose setText may already ask for the interface.
    static const bool installed = [] {
        QAccessible::installFactory(&SentenceFactory);
        return true;
    }();
    static_cast<void>(installed);
    setWindowTitle(QCoreApplication::translate("Progress", "Fejlődésem"));
    auto* layout = new QVBoxLayout(this);
    chart_ = new ProgressChart(figures_, this);
    summary_ = NewSentence(QString());
    empty_ = NewSentence(QCoreApplication::translate(
        "Progress", "Még nincs befejezett játékod. Amint végigjátszol egyet, itt láthatod, hogyan fejlődsz."));
    // Only the chart has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(chart_, 1);
    layout->addWidget(summary_);
    layout->addWidget(empty_);
    // A keyboard player leaves by Tab and Enter here, or by Escape anywhere in the window.
    auto* close = new QPushButton(QCoreApplication::translate("Progress", "Bezárás"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(600, 480);
}

// Keys the focused child leaves unhandled arrive here from Qt, which is how Escape works from the
// chart, a sentence or the button.
void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The callback runs while the window is still visible, since Qt hides it only after this handler
// returns. An unset callback is skipped.
void ProgressWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (closed_) {
        closed_();
    }
}

// The figures come first, as Summary, NumbersAsText and the chart all read them. This refreshes
// the contents only; it does not open the window.
void ProgressWindow::Show(const std::vector<GameRecord>& games)
{
    figures_ = FiguresOf(games);
    const bool any = !figures_.scores.empty();
    chart_->setVisible(any);
    summary_->setVisible(any);
    // Exactly one of the summary and this sentence is visible, and that one gets the focus at the
    // end; a hidden widget could not take it.
    empty_->setVisible(!any);
    summary_->setText(Summary());
    chart_->setAccessibleName(QCoreApplication::translate("Progress", "Fejlődésem"));
    chart_->setAccessibleDescription(NumbersAsText());
    chart_->update();
    (any ? summary_ : empty_)->setFocus();
}

// Scores of 100 and 50 give 2 games, average 75.0, the last 2 games' average 75.0 and record 100.
// The min mirrors the ten-game limit in FiguresOf, so the count named matches the average.
QString ProgressWindow::Summary() const
{
    const int games = static_cast<int>(figures_.scores.size());
    return QCoreApplication::translate("Progress", "%1 játék, átlag %2, az utolsó %3 játék átlaga %4, rekord %5.")
        .arg(games)
        .arg(OneDecimalText(figures_.average))
        .arg(std::min(10, games))
        .arg(OneDecimalText(figures_.lastTenAverage))
        .arg(figures_.record);
}

QString ProgressWindow::NumbersAsText() const
{
    // The last fifty games: a screen reader reads a list, not a lifetime.
    QStringList scores;
    constexpr auto shown = static_cast<std::size_t>(ShownGames);
    // Compared before subtracting because the sizes are unsigned: 3 - 50 would wrap to a huge
    // index and the list would be empty.
    const std::size_t from = figures_.scores.size() > shown ? figures_.scores.size() - shown : 0;
    for (std::size_t game = from; game < figures_.scores.size(); ++game) {
        scores << QString::number(figures_.scores[game]);
    }
    QStringList lines;
    for (int k = 0; k < LineLengthBuckets; ++k) {
        lines << QCoreApplication::translate("Progress", "%1 golyós: %2").arg(5 + k).arg(figures_.linesByLength[k]);
    }
    return Summary() + QLatin1Char(' ') + QCoreApplication::translate("Progress", "Az utolsó játékok pontszámai: %1.").arg(scores.join(QStringLiteral(", "))) +
           QLatin1Char(' ') + QCoreApplication::translate("Progress", "Eltüntetett sorok: %1.").arg(lines.join(QStringLiteral(", ")));
}

// Handed out as a plain QWidget because the header only declares ProgressChart; the conversion
// needs the full class, defined here.
QWidget* ProgressWindow::Chart() const { return chart_; }

}  // namespace quinzola
