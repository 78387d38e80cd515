/*
 * Turns mouse and key events into edits of a pack of puzzles, and asks before unsaved work is
 * dropped. The selected puzzle is worked on as a copy in the editor, so its entry in the pack is
 * stale until select(), save() or a new puzzle writes it back. The typed texts are kept apart from
 * the puzzle and loaded again when another puzzle comes in. The limit reports run parallel to the
 * puzzles, and changed() renews the selected one's after an edit. A copy of the puzzles from the
 * last opening or save tells whether anything changed.
 */
#include "tools/maker/maker_session.h"

#include <algorithm>
#include <cctype>

#include "tools/maker/pack_save.h"

namespace puzzlemaker {
namespace {

constexpr int moveStep = 1;
constexpr double scaleStep = 1.1;
// What a field's row shows, the cursor after it.
constexpr std::size_t maxFieldLength = textColumns - fieldTextColumn - 1;

// "A, ,B " gives "A" and "B": spaces around an item go and empty items are dropped, so the typed
// text cannot be rebuilt exactly from the list.
std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string item = text.substr(start, comma - start);
    item.erase(0, std::min(item.find_first_not_of(' '), item.size()));
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!item.empty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}

}  // namespace

MakerSession::MakerSession(std::filesystem::path packDir) : packDir_(std::move(packDir)) {
  std::error_code error;
  if (std::filesystem::is_directory(packDir_, error)) {
    OpenResult opened = openPack(packDir_);
    pack_ = std::move(opened.pack);
    if (!opened.errors.empty())
      status_ =
          "NOT READ, AND KEPT AS IT IS: " + opened.errors.front() +
          (opened.errors.size() > 1 ? " (AND " + std::to_string(opened.errors.size() - 1) + " MORE)"
                                    : "");
  }
  // There is at least one puzzle from here on, which indexing by selected_ relies on. It is added
  // before saved_ is copied, so an untouched new pack does not count as changed.
  if (pack_.puzzles.empty()) pack_.puzzles.emplace_back();
  saved_ = pack_.puzzles;
  for (const auto& p : pack_.puzzles) reports_.push_back(checkLimits(p));
  editor_ = PuzzleEditor(pack_.puzzles[0]);
  loadTexts();
}

void MakerSession::select(int n) {
  if (n < 0 || n >= puzzleCount() || n == selected_) return;
  pack_.puzzles[selected_] = editor_.puzzle();
  selected_ = n;
  editor_ = PuzzleEditor(pack_.puzzles[n]);
  loadTexts();
}

void MakerSession::changed() {
  reports_[selected_] = checkLimits(editor_.puzzle());
}

// With three entries, puzzle 4 gives 2, so 2, 3 and 4 show with the selected one last; puzzle 1
// gives 0.
int MakerSession::firstListed() const {
  return std::clamp(selected_ - listEntries + 1, 0, std::max(0, selected_));
}

void MakerSession::mouseDown(int x, int y, bool straight) {
  cancelClose();
  if (y < padRows && x < listLeft) {
    focus_ = Field::none;
    editor_.press({x, y}, straight);
    drawing_ = true;
    return;
  }
  if (x >= listLeft && y >= listTop && y < listTop + listEntries * listEntryHeight) {
    // y = 60 gives entry (60 - 12) / 46 = 1. A click below the last puzzle gives an index that
    // select() ignores.
    select(firstListed() + (y - listTop) / listEntryHeight);
    return;
  }
  for (Field f : {Field::answer, Field::key, Field::partials, Field::accepts})
    if (y >= textRowY(fieldRow(f)) && y < textRowY(fieldRow(f)) + textRowHeight) focus_ = f;
}

void MakerSession::mouseMove(int x, int y) {
  if (drawing_) editor_.drag({x, y});
}

void MakerSession::mouseUp(int x, int y) {
  // A release counts only after a press on the pad, but may come anywhere, so a stroke dragged off
  // it still ends. The limits are checked here and not on each move.
  if (!drawing_) return;
  drawing_ = false;
  editor_.release({x, y});
  changed();
}

std::string MakerSession::fieldText(Field f) const {
  return texts_[int(f)];
}

void MakerSession::loadTexts() {
  const MakerPuzzle& p = editor_.puzzle();
  // The order must be that of Field, whose values index this array; the empty first text belongs
  // to Field::none.
  texts_ = {"", p.shown, p.key ? *p.key : "", joined(p.partials), joined(p.accepts)};
}

void MakerSession::setField(Field f, const std::string& text) {
  // The raw text is kept beside the parsed value, because commaList() would drop a trailing comma
  // or space while the next entry is being typed.
  texts_[int(f)] = text;
  MakerPuzzle& p = editor_.texts();
  switch (f) {
    case Field::answer:
      p.shown = text;
      break;
    case Field::key:
      if (text.empty())
        p.key.reset();
      else
        p.key = text;
      break;
    case Field::partials:
      p.partials = commaList(text);
      break;
    case Field::accepts:
      p.accepts = commaList(text);
      break;
    case Field::none:
      return;
  }
  changed();
}

bool MakerSession::unsaved() const {
  // Unequal counts must be settled first, since the loop reads saved_ at each index of the pack.
  if (int(saved_.size()) != puzzleCount()) return true;
  for (int n = 0; n < puzzleCount(); ++n)
    if (!(puzzle(n) == saved_[n])) return true;
  return false;
}

bool MakerSession::requestClose() {
  if (askingToClose_ || !unsaved()) return true;
  askingToClose_ = true;
  status_ = "CHANGES NOT SAVED. CTRL+S: SAVE AND CLOSE. ENTER: CLOSE WITHOUT SAVING. ESC: GO BACK.";
  return false;
}

bool MakerSession::save() {
  pack_.puzzles[selected_] = editor_.puzzle();
  SaveResult saved = savePack(pack_, packDir_);
  if (!saved.error.empty()) {
    status_ = saved.error;
    return false;
  }
  pack_ = std::move(saved.written);
  // Where the puzzle being drawn now stands, and the name its drawings were saved under.
  editor_.texts().source = pack_.puzzles[selected_].source;
  // Puzzles are compared with their source and stem included, so without these copies unsaved()
  // could stay true after a save.
  editor_.texts().drawingStem = pack_.puzzles[selected_].drawingStem;
  saved_ = pack_.puzzles;
  status_ =
      "SAVED " + std::to_string(puzzleCount()) + " PUZZLES" +
      (saved.drafts.empty() ? std::string()
                            : ", " + std::to_string(saved.drafts.size()) + " OF THEM AS DRAFTS");
  return true;
}

void MakerSession::cancelClose() {
  if (!askingToClose_) return;
  askingToClose_ = false;
  status_.clear();
}

void MakerSession::typed(char c) {
  if (askingToClose_) {
    cancelClose();
    return;
  }
  c = char(std::toupper(static_cast<unsigned char>(c)));
  if (focus_ == Field::none) {
    if (c == '+' || c == '=') key(MakerKey::scaleUp);
    if (c == '-') key(MakerKey::scaleDown);
    return;
  }
  // 49 characters fit: 59 columns less 9 for the label and 1 for the cursor. A longer text from
  // the pack takes no more characters.
  if (fieldText(focus_).size() < maxFieldLength) setField(focus_, fieldText(focus_) + c);
}

void MakerSession::key(MakerKey k) {
  status_.clear();
  if (askingToClose_) {
    askingToClose_ = false;
    if (k == MakerKey::enter) closeConfirmed_ = true;
    if (k == MakerKey::save) closeConfirmed_ = save();
    return;
  }
  MakerPuzzle& p = editor_.texts();
  switch (k) {
    case MakerKey::tab:
      focus_ = focus_ == Field::accepts ? Field::none : Field(int(focus_) + 1);
      if (focus_ == Field::partials && p.kind == PuzzleKind::speed) focus_ = Field::accepts;
      return;
    case MakerKey::escape:
      focus_ = Field::none;
      return;
    case MakerKey::enter:
      // In a list, Enter starts the next entry; on an empty one it leaves the field.
      if (focus_ == Field::partials || focus_ == Field::accepts) {
        const std::string text = fieldText(focus_);
        const std::size_t last = text.find_last_not_of(' ');
        // "CAT" becomes "CAT, "; a second Enter finds the comma as the last character that is not
        // a space and leaves the field. So does Enter in a text without room for two more
        // characters.
        if (last != std::string::npos && text[last] != ',' && text.size() + 2 <= maxFieldLength) {
          setField(focus_, text + ", ");
          return;
        }
      }
      focus_ = Field::none;
      return;
    case MakerKey::backspace:
      if (focus_ != Field::none && !fieldText(focus_).empty())
        setField(focus_, fieldText(focus_).substr(0, fieldText(focus_).size() - 1));
      return;
    case MakerKey::del:
      editor_.deleteLastStroke();
      break;
    case MakerKey::left:
      editor_.movePicture(-moveStep, 0);
      break;
    case MakerKey::right:
      editor_.movePicture(moveStep, 0);
      break;
    case MakerKey::up:
      editor_.movePicture(0, -moveStep);
      break;
    case MakerKey::down:
      editor_.movePicture(0, moveStep);
      break;
    case MakerKey::scaleUp:
      editor_.scalePicture(scaleStep);
      break;
    case MakerKey::scaleDown:
      editor_.scalePicture(1 / scaleStep);
      break;
    case MakerKey::pageUp:
      select(selected_ - 1);
      return;
    case MakerKey::pageDown:
      select(selected_ + 1);
      return;
    case MakerKey::kind:
      editor_.setKind(p.kind == PuzzleKind::speed ? PuzzleKind::regular : PuzzleKind::speed);
      break;
    case MakerKey::categoryDown:
      p.category = p.category == 1 ? 16 : p.category - 1;
      break;
    case MakerKey::categoryUp:
      p.category = p.category == 16 ? 1 : p.category + 1;
      break;
    case MakerKey::newPuzzle:
      pack_.puzzles[selected_] = editor_.puzzle();
      pack_.puzzles.emplace_back();
      // reports_ must grow before select() makes the new index the selected one, as report() reads
      // it there.
      reports_.push_back(checkLimits(pack_.puzzles.back()));
      select(puzzleCount() - 1);
      focus_ = Field::answer;
      return;
    case MakerKey::removePuzzle:
      if (puzzleCount() == 1) {
        pack_.puzzles[0] = {};
        editor_ = PuzzleEditor();
      } else {
        // select() would write the removed puzzle over a neighbour, so the editor is replaced
        // directly. The same index now holds the next puzzle; after the last one, the bound steps
        // back.
        pack_.puzzles.erase(pack_.puzzles.begin() + selected_);
        reports_.erase(reports_.begin() + selected_);
        selected_ = std::min(selected_, puzzleCount() - 1);
        editor_ = PuzzleEditor(pack_.puzzles[selected_]);
      }
      loadTexts();
      break;
    case MakerKey::clearPicture:
      editor_.clearPicture();
      break;
    case MakerKey::previousPicture:
      editor_.selectPicture(editor_.currentPicture() - 1);
      return;
    case MakerKey::nextPicture:
      editor_.selectPicture(editor_.currentPicture() + 1);
      return;
    case MakerKey::undo:
      editor_.undo();
      break;
    case MakerKey::redo:
      editor_.redo();
      break;
    case MakerKey::save:
      save();
      return;
  }
  // Cases that leave the switch by break are checked here; those that return need no new check or
  // have had it in setField().
  changed();
}

}  // namespace puzzlemaker
