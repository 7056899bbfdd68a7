// "Fejlődésem": a player's finished games drawn as their way so far, in an ordinary window beside the game.
#pragma once

#include <QRect>
#include <QWidget>
#include <QtGui/qrgb.h>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game_history.h"

class QLabel;

namespace quinzola {

// What the window shows, worked out from the games.
struct ProgressFigures {
    std::vector<std::int32_t> scores;   // game by game
    std::vector<double> runningAverage;  // after each game
    double average = 0;
    double lastTenAverage = 0;  // of the last ten games, or of all when fewer
    std::int32_t record = 0;
    int recordGame = -1;  // the first game that reached it
    std::array<std::int64_t, LineLengthBuckets> linesByLength{};  // lines of 5, 6, 7, 8 and 9
};
ProgressFigures FiguresOf(const std::vector<GameRecord>& games);

// The chart shows the latest games as bars; the running average, which counts every game, runs over them.
constexpr int ShownGames = 50;

// The chart's colours: the average line and the record's ring stand at least 3 : 1 against the bars
// they cross and the white ground, in colour and in grey alike.
struct ChartColours {
    static constexpr QRgb Ground = qRgb(255, 255, 255);
    static constexpr QRgb Bar = qRgb(160, 196, 232);
    static constexpr QRgb BarEdge = qRgb(40, 90, 150);  // a 0-point game is an edge of its own
    static constexpr QRgb Average = qRgb(160, 20, 20);
    static constexpr QRgb Record = qRgb(0, 0, 0);
    static constexpr QRgb Grid = qRgb(225, 225, 225);
    static constexpr QRgb Lines = qRgb(60, 160, 90);
};

// Where the chart draws what at a size, worked out apart from the painting.
struct ChartLayout {
    QRect plot;              // the scores' area, below the header
    QRectF legend;           // the average's sample and name, in the header
    QRectF recordLabel;      // "Rekord: N", in the header
    QRectF recordMarker;     // the ring on the record's bar; empty when that game is not shown
    int firstGame = 0;       // the first game shown, counted from 0
    std::int32_t scoreTop = 1;
    std::int32_t scoreStep = 1;
    int gameStep = 1;
    double barWidth = 0;
    double XOf(int game) const;  // the centre of a shown game's bar
    double YOf(double score) const;
};
ChartLayout LayoutChart(const ProgressFigures& figures, QSize size);

// The step of round numbers (1, 2 or 5 times a power of ten) that marks 0..highest with at most ticks steps.
std::int32_t RoundStep(std::int32_t highest, int ticks);

class ProgressChart;

class ProgressWindow : public QWidget {
public:
    ProgressWindow();
    // Shows these games (none: a sentence instead of the chart).
    void Show(const std::vector<GameRecord>& games);
    const ProgressFigures& Figures() const { return figures_; }
    // The line under the chart, and the numbers as a screen reader reads them.
    QString Summary() const;
    QString NumbersAsText() const;
    QWidget* Chart() const;
    // Called whenever the window closes (Escape, its button, the manager), so the game takes the keys back.
    void SetClosed(std::function<void()> closed) { closed_ = std::move(closed); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ProgressFigures figures_;
    ProgressChart* chart_;
    QLabel* summary_;
    QLabel* empty_;
    std::function<void()> closed_;
};

}  // namespace quinzola
