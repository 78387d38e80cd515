#pragma once
// The puzzle maker at work, without a window: a pack of puzzles, the one being drawn, the
// field being typed into and the limits of each puzzle. The window hands it the mouse (in the
// maker's screen pixels, see maker_layout.h) and the keys; it plays the preview itself, in the
// game's own turn (frontends/draw/game_preview.h).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/maker/maker_layout.h"
#include "tools/maker/puzzle_editor.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/maker/puzzle_pack.h"

namespace puzzlemaker {

enum class MakerKey {
  tab,
  enter,
  backspace,
  escape,
  del,
  left,
  right,
  up,
  down,
  pageUp,
  pageDown,
  kind,             // F2: speed or regular
  categoryDown,     // F3
  categoryUp,       // F4
  newPuzzle,        // F6
  removePuzzle,     // F7
  clearPicture,     // F8
  previousPicture,  // F9
  nextPicture,      // F10
  save,             // Ctrl+S
  undo,             // Ctrl+Z
  redo,             // Ctrl+Y
  scaleUp,          // + with no field
  scaleDown,        // - with no field
};

class MakerSession {
 public:
  // Opens the pack in packDir when there is one; otherwise the pack starts with one empty
  // puzzle and is saved there.
  explicit MakerSession(std::filesystem::path packDir);

  void mouseDown(int x, int y, bool straight);
  void mouseMove(int x, int y);
  void mouseUp(int x, int y);
  // A character typed into the focused field.
  void typed(char c);
  void key(MakerKey k);
  // A message for the status rows (what the window's preview reports, say); it takes the place
  // of the question whether to close, which is then answered by going on.
  void note(std::string text) {
    askingToClose_ = false;
    status_ = std::move(text);
  }

  // Whether the pack has changes that are not saved.
  bool unsaved() const;
  // The window is asked to close: true when it may. With changes not saved the maker asks
  // first, in the status rows: Ctrl+S saves and closes, Enter closes without saving, any other
  // key goes back to the pack; asked to close again, it closes.
  bool requestClose();
  // The answer to that question was to close.
  bool closeConfirmed() const { return closeConfirmed_; }

  const PuzzleEditor& editor() const { return editor_; }
  const LimitReport& report() const { return reports_[selected_]; }
  const LimitReport& reportOf(int puzzle) const { return reports_[puzzle]; }
  int puzzleCount() const { return int(pack_.puzzles.size()); }
  int selected() const { return selected_; }
  const MakerPuzzle& puzzle(int n) const {
    return n == selected_ ? editor_.puzzle() : pack_.puzzles[n];
  }
  Field focus() const { return focus_; }
  // The text of a field as it is typed.
  std::string fieldText(Field f) const;
  const std::string& status() const { return status_; }
  const std::filesystem::path& packDir() const { return packDir_; }
  // The first puzzle the list shows, so that the selected one is in view.
  int firstListed() const;

 private:
  void select(int n);
  void changed();  // the puzzle was edited: check it again
  void setField(Field f, const std::string& text);
  void loadTexts();    // the fields of the selected puzzle
  bool save();         // false when the pack could not be saved
  void cancelClose();  // the question whether to close is answered by going on

  std::filesystem::path packDir_;
  Pack pack_;
  std::vector<LimitReport> reports_;
  int selected_ = 0;
  PuzzleEditor editor_;
  Field focus_ = Field::answer;
  std::array<std::string, 5> texts_;  // each field as typed, by Field
  std::string status_;
  bool drawing_ = false;
  std::vector<MakerPuzzle> saved_;  // the puzzles as last opened or saved
  bool askingToClose_ = false;
  bool closeConfirmed_ = false;
};

}  // namespace puzzlemaker
