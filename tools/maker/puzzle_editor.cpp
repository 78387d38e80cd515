/*
 * Keeps a puzzle's pictures as whole lists: an edit copies the current list, alters the copy and
 * hands it to change(), which stacks the former list for undo. A stroke in progress is held apart
 * in pressed_ and reaches the pictures only on release. current_ must stay an index into the list,
 * so whatever shortens the list also corrects it.
 */
#include "tools/maker/puzzle_editor.h"

#include <algorithm>

#include "puzzle_builder/drawing_area.h"

namespace puzzlemaker {

using rules::drawingArea;

Pixel insideDrawingArea(Pixel p) {
  return {std::clamp(p.x, rules::drawingArea.left, rules::drawingArea.right),
          std::clamp(p.y, rules::drawingArea.top, rules::drawingArea.bottom)};
}

PuzzleEditor::PuzzleEditor(MakerPuzzle puzzle) : puzzle_(std::move(puzzle)) {
  // One picture, if only an empty one, has to exist, because picture() indexes the list unchecked.
  if (puzzle_.pictures.empty()) puzzle_.pictures.emplace_back();
}

// The list still in place is the state before the edit, so callers must alter a copy. A new edit
// drops what could be redone, which followed from another state.
void PuzzleEditor::change(Pictures next) {
  undone_.push_back(puzzle_.pictures);
  redone_.clear();
  puzzle_.pictures = std::move(next);
}

void PuzzleEditor::press(Pixel at, bool straight) {
  pressed_ = std::vector<Pixel>{insideDrawingArea(at)};
  straight_ = straight;
}

void PuzzleEditor::drag(Pixel to) {
  if (!pressed_) return;
  to = insideDrawingArea(to);
  // Cut back to the press point, so a straight stroke has two points however far the pointer
  // wandered.
  if (straight_) pressed_->resize(1);
  pressed_->push_back(to);
}

void PuzzleEditor::release(Pixel at) {
  if (!pressed_) return;
  drag(at);
  PadStroke stroke = simplifyStroke(*pressed_);
  pressed_.reset();
  Pictures next = puzzle_.pictures;
  next[current_].strokes.push_back(std::move(stroke));
  change(std::move(next));
}

std::optional<PadStroke> PuzzleEditor::strokeInProgress() const {
  if (!pressed_) return std::nullopt;
  return straight_ ? *pressed_ : simplifyStroke(*pressed_);
}

bool PuzzleEditor::selectPicture(int n) {
  int count = int(puzzle_.pictures.size());
  // Asking for n == count means a new picture: with two pictures, 2 adds a third, but not while
  // the second is still empty.
  if (n < 0 || n > count ||
      (n == count && (puzzle_.kind == PuzzleKind::speed || count >= maxPictures ||
                      puzzle_.pictures.back().empty())))
    return false;
  if (n == count) puzzle_.pictures.emplace_back();
  current_ = n;
  return true;
}

void PuzzleEditor::setKind(PuzzleKind kind) {
  puzzle_.kind = kind;
  if (kind == PuzzleKind::speed && puzzle_.pictures.size() > 1) {
    change(Pictures{puzzle_.pictures.front()});
    current_ = 0;
  }
}

void PuzzleEditor::deleteLastStroke() {
  if (picture().strokes.empty()) return;
  Pictures next = puzzle_.pictures;
  next[current_].strokes.pop_back();
  change(std::move(next));
}

void PuzzleEditor::clearPicture() {
  if (picture().strokes.empty()) return;
  Pictures next = puzzle_.pictures;
  next[current_] = {};
  change(std::move(next));
}

void PuzzleEditor::movePicture(int dx, int dy) {
  if (picture().strokes.empty()) return;
  Pictures next = puzzle_.pictures;
  next[current_] = moved(next[current_], dx, dy);
  change(std::move(next));
}

void PuzzleEditor::scalePicture(double factor) {
  if (picture().strokes.empty()) return;
  Pictures next = puzzle_.pictures;
  next[current_] = scaled(next[current_], factor);
  change(std::move(next));
}

bool PuzzleEditor::undo() {
  if (undone_.empty()) return false;
  redone_.push_back(std::move(puzzle_.pictures));
  puzzle_.pictures = std::move(undone_.back());
  undone_.pop_back();
  // The restored list may be shorter: with picture 2 of three selected, going back to two pictures
  // selects 1.
  current_ = std::min(current_, int(puzzle_.pictures.size()) - 1);
  return true;
}

bool PuzzleEditor::redo() {
  if (redone_.empty()) return false;
  undone_.push_back(std::move(puzzle_.pictures));
  puzzle_.pictures = std::move(redone_.back());
  redone_.pop_back();
  current_ = std::min(current_, int(puzzle_.pictures.size()) - 1);
  return true;
}

}  // namespace puzzlemaker
