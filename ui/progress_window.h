// "Fejlődésem": a player's finished games drawn as their way so far, in an ordinary window beside the game.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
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

private:
    ProgressFigures figures_;
    ProgressChart* chart_;
    QLabel* summary_;
    QLabel* empty_;
};

}  // namespace quinzola
