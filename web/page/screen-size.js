// The screen of the programs: a 640 x 350 plane of palette indices under a text grid of 25 rows of
// 80 cells of 8 x 14 pixels.
export const WIDTH = 640;
export const HEIGHT = 350;
export const ROWS = 25;
export const COLS = 80;
export const CELL_WIDTH = 8;
export const CELL_HEIGHT = 14;
