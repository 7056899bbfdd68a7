// Playing without a mouse: the arrow keys move a cursor over the board, Space or Enter clicks its cell.
#pragma once

namespace quinzola {

struct Program;

// Answers a key pressed in the client area. The first arrow key shows the cursor (on the selected ball,
// or else the centre cell), later ones move it a cell, stopping at the edges; Space or Enter sends a
// left-button release at the centre of its cell through the window procedure, exactly as a click.
// Each cursor move makes its cell the accessible focus; S reads the score and the preview aloud.
void HandleBoardKey(Program& program, int key);

}  // namespace quinzola
