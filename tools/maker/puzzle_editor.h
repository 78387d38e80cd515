#pragma once
// Drawing a puzzle with the mouse: freehand and straight strokes onto the current picture,
// undo and redo, deleting the last stroke, clearing, moving and scaling the picture.
// Positions are the screen's pixels; the window turns mouse positions into them.

#include <optional>
#include <vector>

#include "tools/maker/maker_puzzle.h"

namespace puzzlemaker {

class PuzzleEditor {
 public:
  explicit PuzzleEditor(MakerPuzzle puzzle = {});

  const MakerPuzzle& puzzle() const { return puzzle_; }
  // The texts, the kind and the category; the pictures are edited below.
  MakerPuzzle& texts() { return puzzle_; }

  // A stroke: pressed, dragged, released. `straight` (the Shift key) draws one line from the
  // press to the pointer; otherwise every point the pointer passes is taken and simplified.
  void press(Pixel at, bool straight);
  void drag(Pixel to);
  void release(Pixel at);
  // The stroke being drawn, as it stands (its corners), or nothing between strokes.
  std::optional<PadStroke> strokeInProgress() const;

  int currentPicture() const { return current_; }
  // Selects picture n (from 0); a regular puzzle gets a new empty picture after its last,
  // up to its limit.
  bool selectPicture(int n);
  // A speed puzzle keeps its first picture only.
  void setKind(PuzzleKind kind);

  void deleteLastStroke();
  void clearPicture();
  void movePicture(int dx, int dy);
  void scalePicture(double factor);

  bool undo();
  bool redo();

 private:
  using Pictures = std::vector<PadPicture>;
  void change(Pictures next);
  PadPicture& picture() { return puzzle_.pictures[current_]; }

  MakerPuzzle puzzle_;
  int current_ = 0;
  std::vector<Pictures> undone_, redone_;
  std::optional<std::vector<Pixel>> pressed_;  // the points of the stroke being drawn
  bool straight_ = false;
};

// Positions outside the white drawing area are brought to its edge.
Pixel insideDrawingArea(Pixel p);

}  // namespace puzzlemaker
