// Playing without a mouse: the arrow keys move a cursor over the board, Space or Enter clicks its cell.
#pragma once

namespace quinzola {

struct Program;

// G asks for a cell by its name: what of it has been typed so far.
struct CellJump {
    bool asked = false;
    int column = -1;
    int row = -1;
};

// Answers a key pressed in the client area. The first arrow key shows the cursor (on the selected ball,
// or else the centre cell), later ones move it a cell, stopping at the edges; Space or Enter sends a
// left-button release at the centre of its cell through the window procedure, exactly as a click.
// A digit takes the cursor to that row, Home and End to the row's ends, Page Up and Page Down to the
// column's; G then a cell's name ("E5", or "5E") to that cell: any cell in three keys at most.
// Each cursor move makes its cell the accessible focus; S reads the score and the preview aloud, B the
// board, R and C the cursor's row and column, L the runs building, M where the selected ball can go.
void HandleBoardKey(Program& program, int key);

}  // namespace quinzola
