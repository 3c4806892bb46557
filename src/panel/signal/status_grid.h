// The status grids StringGrid1 (output 1, Main) and StringGrid2 (output 2,
// Preview / Matrix output 2): 16 rows by 3 columns with their fixed
// captions. Built in one place for every window that shows one.
#pragma once

#include <vector>

class QTableWidget;
class QWidget;

namespace zelvan::signal {

// Sizes, items and fixed captions of a status grid for output 1 or 2.
void buildStatusGrid(QTableWidget* grid, int output);
// Fits the grid's columns and font to its width and to the texts its cells
// show, so that each is read whole without hovering: a condensed face and a
// smaller size only when the texts need them. Runs by itself when the grid
// is resized or a cell's text changes; call it after setting column widths
// from outside.
void fitStatusGrid(QTableWidget* grid);
// A new grid, built, named and parented.
QTableWidget* makeStatusGrid(QWidget* parent, const char* name, int output);
// The fixed captions only (input rows 0 to 5, reference rows 6 and 7,
// output rows 9 to 15); row 2 reads "XGA(ifamm)" for output 1 and
// "XGA(ifamp)" for output 2.
void writeStatusGridCaptions(QTableWidget* grid, int output);

// The status grid's columns and rows while it stands in a 185 x 257 place
// (the Matrix window's corner, the soft-edge window): the narrower widths
// and lower rows of the Matrix window's own grid, and back.
class TGridColumns {
 public:
  void narrow(QTableWidget* grid);
  void restore(QTableWidget* grid);

 private:
  std::vector<int> saved_;
  std::vector<int> savedRows_;
};

}  // namespace zelvan::signal
