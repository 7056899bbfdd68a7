// The ball colours' names, indexed by CellCode: the cell pictures are named so, and a screen reader says
// them (translated in the context "Speech").
#pragma once

#include <QtGlobal>
#include <array>

#include "game_state.h"

namespace quinzola {

constexpr std::array<const char*, BallColorCount> BallColourNames{
    QT_TRANSLATE_NOOP("Speech", "sárga"), QT_TRANSLATE_NOOP("Speech", "zöld"),
    QT_TRANSLATE_NOOP("Speech", "kék"),   QT_TRANSLATE_NOOP("Speech", "lila"),
    QT_TRANSLATE_NOOP("Speech", "piros"), QT_TRANSLATE_NOOP("Speech", "világoskék"),
    QT_TRANSLATE_NOOP("Speech", "bordó"),
};

}  // namespace quinzola
