// The progress window: figures from the history, a chart drawn with QPainter, and the same numbers as text.
#include "progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace quinzola {

namespace {

// Turns a list of recorded games into figures and shows them as a chart, a summary line and a text
// for screen readers. Show is the entry: it has FiguresOf boil the games down into figures_, and
// the chart and both texts then read that one object, so they cannot disagree. Without games the
// chart and summary give way to a message.
QString OneDecimalText(double value) { return QString::number(value, 'f', 1); }

}  // namespace

// One pass in the order given, which must be the order of play for the running average and the
// last ten to mean anything. Scores 40, 60, 60 give running averages 40, 50, 53.3 and a record of
// 60 at index 1.
ProgressFigures FiguresOf(const std::vector<GameRecord>& games)
{
    ProgressFigures figures;
    double sum = 0;
    for (const GameRecord& game : games) {
        figures.scores.push_back(game.score);
        sum += game.score;
        figures.runningAverage.push_back(sum / static_cast<double>(figures.scores.size()));
        // While recordGame is negative the next game becomes the record whatever its score; after
        // that only a higher score does, so a tie keeps the earlier game.
        if (figures.recordGame < 0 || game.score > figures.record) {
            figures.record = game.score;
            figures.recordGame = static_cast<int>(figures.scores.size()) - 1;
        }
        for (int k = 0; k < LineLengthBuckets; ++k) {
            // The record counts balls, not lines, so bucket k is divided by its line length 5 + k:
            // 12 balls in bucket 1 are 2 lines of six.
            figures.linesByLength[k] += game.removedByLength[k] / (5 + k);  // a line is at most 9 long
        }
    }
    // Guards both divisions below against zero games. With fewer than ten games, the last-ten
    // average covers those there are; the 0.0 start makes the sum run in double.
    if (!games.empty()) {
        figures.average = sum / static_cast<double>(games.size());
        const std::size_t last = std::min<std::size_t>(10, games.size());
        figures.lastTenAverage =
            std::accumulate(figures.scores.end() - static_cast<std::ptrdiff_t>(last), figures.scores.end(), 0.0) /
            static_cast<double>(last);
    }
    return figures;
}

// Scores game by game (bars), the running average (a line) and the record (marked); under them, the lines
// removed by their length. Many games share a pixel column: it shows the best of them.
class ProgressChart : public QWidget {
public:
    explicit ProgressChart(const ProgressFigures& figures, QWidget* parent) : QWidget(parent), figures_(figures)
    {
        setMinimumSize(520, 360);
        setFocusPolicy(Qt::StrongFocus);  // a screen reader reaches its numbers with Tab
    }

protected:
    // Everything is laid out anew from the current widget size, so resizing needs no other code.
    // Pen and brush carry over from one section to the next, so each section sets what it relies
    // on.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(255, 255, 255));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        const QFontMetrics metrics(font);

        const int left = 56, right = width() - 16, top = 24;
        const int scoresBottom = height() * 62 / 100;
        // At the minimum height of 360 the scores end at y 223 and the lines' area runs from 271
        // to 332; the gaps hold the captions.
        const int linesTop = scoresBottom + 48, linesBottom = height() - 28;
        // At least 1, so that yOf does not divide by zero when there are no games or every score
        // is 0.
        const std::int32_t highest = std::max<std::int32_t>(1, figures_.record);
        // Pixel rows grow downwards: score 0 lies on scoresBottom and the record on top. With
        // these at 223 and 24, half the record lands on 123.5.
        const auto yOf = [&](double score) { return scoresBottom - (scoresBottom - top) * score / highest; };
        const int games = static_cast<int>(figures_.scores.size());
        // The middle of the game's slot, hence the 0.5: four games on an axis from 56 to 504 have
        // slots 112 wide, and game 0 is centred at 112.
        const auto xOf = [&](int game) { return left + (right - left) * (game + 0.5) / std::max(1, games); };

        // Axes and their labels.
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(left, top, left, scoresBottom);
        painter.drawLine(left, scoresBottom, right, scoresBottom);
        painter.drawText(QRect(left, scoresBottom + 2, right - left, metrics.height()), Qt::AlignHCenter,
                         QCoreApplication::translate("Progress", "Játékok (%1)").arg(games));
        // The turned coordinates are for the vertical label alone; without save and restore
        // everything after it would be drawn sideways.
        painter.save();
        painter.translate(14, (top + scoresBottom) / 2);
        painter.rotate(-90);
        painter.drawText(QRect(-100, -metrics.ascent(), 200, metrics.height()), Qt::AlignHCenter, QCoreApplication::translate("Progress", "Pontszám"));
        painter.restore();
        painter.drawText(QRect(0, top - metrics.height() / 2, left - 4, metrics.height()), Qt::AlignRight,
                         QString::number(highest));
        painter.drawText(QRect(0, scoresBottom - metrics.height() / 2, left - 4, metrics.height()), Qt::AlignRight,
                         QStringLiteral("0"));

        // The scores: one bar per game, or per pixel column when there are more games than columns.
        const int columns = std::max(1, right - left);
        // Rounded up, so there are never more bars than pixel columns: 1000 games on 448 columns
        // give 3 games to a bar.
        const int perColumn = std::max(1, (games + columns - 1) / columns);
        const double barWidth = std::max(1.0, static_cast<double>(right - left) / std::max(1, games) * 0.7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 130, 200));
        for (int first = 0; first < games; first += perColumn) {
            // last is one past the group's end and may cut the final group short. The bar stands
            // at the group's middle game: games 0 to 2 are drawn at game 1.
            const int last = std::min(games, first + perColumn);
            const std::int32_t best = *std::max_element(figures_.scores.begin() + first, figures_.scores.begin() + last);
            const double x = xOf((first + last - 1) / 2);
            painter.drawRect(QRectF(x - barWidth / 2, yOf(best), barWidth, scoresBottom - yOf(best)));
        }
        // The running average.
        if (games > 0) {
            QPainterPath path;
            for (int game = 0; game < games; game += perColumn) {
                const QPointF point(xOf(game), yOf(figures_.runningAverage[game]));
                game == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            // Steps of perColumn can stop short of the newest game, so the line is always carried
            // on to the final average.
            path.lineTo(QPointF(xOf(games - 1), yOf(figures_.runningAverage.back())));
            // Without this the bars' blue brush would fill the area under the curve, and the
            // record's ring too.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(200, 30, 30), 2));
            painter.drawPath(path);
        }
        // The record: a ring on its bar and its value.
        if (figures_.recordGame >= 0) {
            const QPointF at(xOf(figures_.recordGame), yOf(figures_.record));
            painter.setPen(QPen(QColor(230, 140, 0), 2));
            painter.drawEllipse(at, 6, 6);
            painter.setPen(Qt::black);
            // The label starts no further right than 80 pixels before the axis ends, which leaves
            // it room when the record is among the latest games.
            painter.drawText(QPointF(std::min<double>(at.x() + 9, right - 80), at.y() + metrics.ascent() / 2),
                             QCoreApplication::translate("Progress", "Rekord: %1").arg(figures_.record));
        }
        // The legend.
        painter.setPen(QPen(QColor(200, 30, 30), 2));
        painter.drawLine(right - 150, 10, right - 130, 10);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(right - 125, 10 + metrics.ascent() / 2 - 1), QCoreApplication::translate("Progress", "Átlag"));

        // The lines by length.
        const std::int64_t most = std::max<std::int64_t>(
            1, *std::max_element(figures_.linesByLength.begin(), figures_.linesByLength.end()));
        painter.drawText(QRect(left, linesTop - metrics.height() - 4, right - left, metrics.height()), Qt::AlignLeft,
                         QCoreApplication::translate("Progress", "Eltüntetett sorok hossz szerint"));
        const int slot = (right - left) / LineLengthBuckets;
        for (int k = 0; k < LineLengthBuckets; ++k) {
            const std::int64_t lines = figures_.linesByLength[k];
            // One text height is held back so that the count above the tallest bar still fits
            // below linesTop. The other bars scale to it: 2 lines beside a most of 8 stand a
            // quarter as high.
            const double height = (linesBottom - linesTop - metrics.height()) * static_cast<double>(lines) / most;
            const QRectF bar(left + slot * k + slot * 0.2, linesBottom - height, slot * 0.6, height);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(60, 160, 90));
            painter.drawRect(bar);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left + slot * k, bar.top() - metrics.height(), slot, metrics.height()),
                             Qt::AlignHCenter, QString::number(lines));
            painter.drawText(QRectF(left + slot * k, linesBottom + 2, slot, metrics.height()), Qt::AlignHCenter,
                             QCoreApplication::translate("Progress", "%1 golyós").arg(5 + k));
        }
    }

private:
    // A reference to the window's own figures_, not a copy: Show assigns into that object and the
    // next paint uses the new values.
    const ProgressFigures& figures_;
};

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QCoreApplication::translate("Progress", "Fejlődésem"));
    auto* layout = new QVBoxLayout(this);
    chart_ = new ProgressChart(figures_, this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    empty_ = new QLabel(QCoreApplication::translate("Progress", "Még nincs befejezett játékod. Amint végigjátszol egyet, itt láthatod, hogyan fejlődsz."), this);
    empty_->setWordWrap(true);
    layout->addWidget(chart_, 1);
    layout->addWidget(summary_);
    layout->addWidget(empty_);
    resize(600, 480);
}

void ProgressWindow::Show(const std::vector<GameRecord>& games)
{
    // Must come first, since the visibility, both texts and the repaint below all depend on it.
    figures_ = FiguresOf(games);
    const bool any = !figures_.scores.empty();
    chart_->setVisible(any);
    summary_->setVisible(any);
    empty_->setVisible(!any);
    summary_->setText(Summary());
    chart_->setAccessibleName(QCoreApplication::translate("Progress", "Fejlődésem"));
    chart_->setAccessibleDescription(NumbersAsText());
    // Qt cannot notice that the figures behind the reference changed, so the repaint is asked for
    // here.
    chart_->update();
}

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
    // With 70 games the list starts at index 20; with 50 or fewer it starts at 0, which also keeps
    // the unsigned subtraction from wrapping.
    const std::size_t from = figures_.scores.size() > 50 ? figures_.scores.size() - 50 : 0;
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

// The window keeps ownership: the chart is its child and is deleted with it.
QWidget* ProgressWindow::Chart() const { return chart_; }

}  // namespace quinzola
