/*
 * Draws one frame of the maker from a session, which it only reads. renderMaker() starts from a
 * black bitmap and passes it through the pad, the list, the fields, the limits and the messages.
 * Finished drawings come from the points in the limit reports, on the pad and in the thumbnails
 * alike. Text below the pad goes on a grid of character cells, where it is clipped and mapped to
 * the font, while the other labels are placed by pixel.
 */
#include "tools/maker/maker_view.h"

#include <algorithm>
#include <cctype>

#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/pen_path.h"
#include "rules/category_names.h"

namespace puzzlemaker {
namespace {

using puzzletool::drawLabel;

constexpr std::uint8_t black = 0, cyan = 1, magenta = 2, white = 3;

// The easel's small picture covers the pad from (32, 6), three screen pixels to one.
constexpr int easelLeft = 32, easelTop = 6, easelScale = 3;

char shownCharacter(char c) {
  c = char(std::toupper(static_cast<unsigned char>(c)));
  return (c >= ' ' && c <= '_') || c == '|' ? c : '?';
}

// Holds the frame while it is drawn. It keeps only a reference to the assets, which must outlive
// it.
class Screen {
 public:
  Screen(const puzzletool::ReviewAssets& assets)
      : assets_(assets), bitmap_(makerWidth, makerHeight, black) {}

  void text(int row, int column, const std::string& s, std::uint8_t fg, std::uint8_t bg = black) {
    // Column 9 leaves 59 - 9 = 50 characters; a column past the end leaves an empty text instead
    // of a negative length.
    std::string clipped = s.substr(0, std::size_t(std::max(0, textColumns - column)));
    for (char& c : clipped) c = shownCharacter(c);
    const int x = textLeft + 8 * column, y = textRowY(row);
    drawLabel(bitmap_, assets_, x, y, clipped, fg, bg);
    // The bar goes on after the label, on top of its cell: one pixel wide, in the cell's fourth
    // column, over 8 rows.
    for (std::size_t i = 0; i < clipped.size(); ++i)
      if (clipped[i] == '|')
        for (int r = 0; r < 8; ++r) bitmap_.set(x + 8 * int(i) + 3, y + r, fg);
  }
  formats::Bitmap& bitmap() { return bitmap_; }
  const puzzletool::ReviewAssets& assets() const { return assets_; }

 private:
  const puzzletool::ReviewAssets& assets_;
  formats::Bitmap bitmap_;
};

// Every point the game puts down for the puzzle's pictures.
template <typename Plot>
void drawnPoints(const LimitReport& report, Plot plot) {
  for (const auto& picture : report.pictures)
    for (const Pixel& p : picture.plotted) plot(p);
}

// Later layers cover earlier ones: the pad, the partial answers of a regular puzzle, the finished
// strokes, then the stroke in progress.
void drawPad(Screen& screen, const MakerSession& session) {
  formats::Bitmap& b = screen.bitmap();
  const formats::Bitmap& pad = screen.assets().pad;
  for (int y = 0; y < padRows; ++y)
    for (int x = 0; x < pad.width; ++x) b.set(x, y, pad.at(x, y));
  const MakerPuzzle& puzzle = session.editor().puzzle();
  if (puzzle.kind == PuzzleKind::regular)
    if (auto box = puzzletool::partialAnswerBox(puzzle.partials))
      for (std::size_t i = 0; i < puzzle.partials.size(); ++i)
        drawLabel(b, screen.assets(), box->left, rules::partialAnswerRow(int(i)),
                  puzzle.partials[i], black, white);
  drawnPoints(session.report(), [&](Pixel p) { b.set(p.x, p.y, black); });
  // The stroke being drawn is not in the report, which is renewed when the mouse is released, so
  // its points are worked out here.
  if (auto stroke = session.editor().strokeInProgress())
    for (const auto& drawn : puzzletool::rasterise(polylines(PadPicture{{*stroke}})))
      for (const Pixel& p : drawn) b.set(p.x, p.y, magenta);
}

void drawList(Screen& screen, const MakerSession& session) {
  formats::Bitmap& b = screen.bitmap();
  drawLabel(b, screen.assets(), listLeft, 2,
            "PACK " + std::to_string(session.selected() + 1) + "/" +
                std::to_string(session.puzzleCount()),
            cyan, black);
  for (int e = 0; e < listEntries; ++e) {
    int n = session.firstListed() + e;
    if (n >= session.puzzleCount()) break;
    int top = listTop + e * listEntryHeight;
    bool selected = n == session.selected();
    for (int y = top; y < top + listEntryHeight - 1; ++y)
      for (int x = listLeft; x < makerWidth; ++x) b.set(x, y, selected ? cyan : black);
    b.paste(thumbnail(session.reportOf(n)), listLeft + 1, top + 1);
    const MakerPuzzle& p = session.puzzle(n);
    std::string answer = p.shown.empty() ? "?" : p.shown;
    // Eight characters just fit beside the thumbnail: 328 + 84 + 3 = 415, and 415 + 64 = 479 of
    // the 480 columns.
    int x = listLeft + thumbnailWidth + 3;
    std::uint8_t fg = selected ? black : white, bg = selected ? cyan : black;
    // Two lines of eight beside the thumbnail, broken at a space where there is one.
    std::size_t cut = answer.size() <= 8 ? answer.size() : answer.rfind(' ', 8);
    // Searching back from index 8 lets a word of eight stand before its space. "ICE CREAM CONE"
    // breaks at 3 into "ICE" and "CREAM CO", the rest cut off; "BUTTERFLY" has no space and breaks
    // after eight letters. A space at 0 does not count, as the first line would be empty.
    if (cut == std::string::npos || cut == 0) cut = std::min<std::size_t>(8, answer.size());
    std::string second = answer.substr(cut);
    if (!second.empty() && second.front() == ' ') second.erase(0, 1);
    drawLabel(b, screen.assets(), x, top + 2, answer.substr(0, cut), fg, bg);
    drawLabel(b, screen.assets(), x, top + 11, second.substr(0, 8), fg, bg);
    drawLabel(b, screen.assets(), x, top + 24, p.kind == PuzzleKind::speed ? "SPEED" : "REGULAR",
              fg, bg);
    drawLabel(b, screen.assets(), x, top + 34, session.reportOf(n).playable() ? "OK" : "DRAFT",
              session.reportOf(n).playable() ? fg : magenta, bg);
  }
}

// Row 0 names the kind, rows 1 to 4 are the fields at their fixed places and row 5 is the
// picture's, so the row of a field left out stays blank.
void drawFields(Screen& screen, const MakerSession& session) {
  const MakerPuzzle& p = session.editor().puzzle();
  if (p.kind == PuzzleKind::speed)
    screen.text(0, 0, "SPEED PUZZLE (F2: REGULAR)", cyan);
  else
    screen.text(0, 0,
                "REGULAR, CATEGORY " + std::to_string(p.category) + " " +
                    rules::categoryNames[std::clamp(p.category, 1, 16) - 1] + " (F3 F4)",
                cyan);
  struct Row {
    Field field;
    const char* label;
  };
  for (Row r : {Row{Field::answer, "ANSWER"}, Row{Field::key, "KEY"},
                Row{Field::partials, "PARTIAL"}, Row{Field::accepts, "ACCEPT"}}) {
    if (r.field == Field::partials && p.kind == PuzzleKind::speed) continue;
    bool focused = session.focus() == r.field;
    int row = fieldRow(r.field);
    screen.text(row, 0, r.label, focused ? white : cyan);
    std::string text = session.fieldText(r.field);
    if (focused) {
      screen.text(row, fieldTextColumn, text + "_", black, white);
    } else if (text.empty() && r.field == Field::key) {
      // An empty key field shows the key that will be taken, which follows the answer as it is
      // typed.
      screen.text(row, fieldTextColumn, keyOf(p) + " (AS THE ANSWER)", cyan);
    } else {
      screen.text(row, fieldTextColumn, text, white);
    }
  }
  if (p.kind == PuzzleKind::regular)
    screen.text(5, 0,
                "PICTURE " + std::to_string(session.editor().currentPicture() + 1) + " OF " +
                    std::to_string(p.pictures.size()) + " (F9 F10)",
                cyan);
}

void drawLimits(Screen& screen, const MakerSession& session) {
  const LimitReport& r = session.report();
  screen.text(6, 0,
              "TIME " + std::to_string(r.ticks) + "/" + std::to_string(r.tickLimit) + "  BYTES " +
                  std::to_string(r.bytes) + "/" + std::to_string(r.byteLimit) + "  PACKED " +
                  std::to_string(r.largestPackedBytes) + "/" + std::to_string(r.packedLimit),
              r.ticks > r.tickLimit || r.bytes > r.byteLimit ? magenta : white);
}

// Below the figures, as far as there is room: the limits broken (in the tool's words), the
// status message, what a list field takes, and the keys.
void drawMessages(Screen& screen, const MakerSession& session) {
  // Row 15 starts at pixel 153 + 9 * 15 = 288 and ends at 295; a row 16 would start at 297 and run
  // past the screen's 300.
  constexpr int firstRow = 7, statusRow = 10, lastRow = 15, keyRows = 4;
  std::vector<std::pair<std::string, std::uint8_t>> rows;
  const auto add = [&](const std::string& text, std::uint8_t colour) {
    for (std::string& row : messageRows(text, textColumns))
      rows.push_back({std::move(row), colour});
  };
  if (session.report().playable()) add("PLAYABLE", cyan);
  for (const auto& problem : session.report().problems) add(problem, magenta);
  // The status message starts on its own row while the limits leave it room.
  while (firstRow + int(rows.size()) < statusRow) rows.push_back({"", black});
  const std::size_t status = rows.size();
  add(session.status(), white);
  if (rows.size() == status) rows.push_back({"", black});  // kept for the next message
  if (session.focus() == Field::partials || session.focus() == Field::accepts)
    rows.push_back({"ENTER OR A COMMA: THE NEXT ONE. ENTER ON AN EMPTY ONE: DONE", cyan});
  // The blank row is given up when the four key rows would not fit below it. With "PLAYABLE", two
  // blanks and a status of one row, rows 7 to 10 are used, 11 stays blank and the keys take 12 to
  // 15; with the list hint in 11 the keys follow at once.
  if (firstRow + int(rows.size()) + 1 + keyRows <= lastRow + 1) rows.push_back({"", black});
  for (const std::string& keys :
       {std::string("DRAG: DRAW  SHIFT: STRAIGHT  CTRL+Z CTRL+Y: UNDO REDO"),
        std::string("DEL: LAST STROKE  F8: CLEAR  ARROWS: MOVE  + -: SCALE"),
        std::string("TAB: FIELDS  F5: PREVIEW  F6: NEW  F7: REMOVE  CTRL+S: SAVE"),
        "PGUP PGDN: PUZZLES OF " + session.packDir().filename().string()})
    rows.push_back({keys, cyan});
  // What does not fit is cut from the end, so long problems push out the keys first.
  for (int i = 0; i < int(rows.size()) && firstRow + i <= lastRow; ++i)
    screen.text(firstRow + i, 0, rows[i].first, rows[i].second);
}

}  // namespace

// Words fill a row while they fit: at 10 columns "SAVED 2 PUZZLES" gives "SAVED 2" and "PUZZLES",
// as 7 + 1 + 7 is too many. Runs of spaces count as one, and a text without words gives no rows.
// `columns` must be at least 1, or the cutting loop below would not end.
std::vector<std::string> messageRows(const std::string& text, int columns) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    at = end;
    if (!row.empty() && row.size() + 1 + word.size() > std::size_t(columns)) {
      rows.push_back(row);
      row.clear();
    }
    for (char& c : word) c = shownCharacter(c);
    if (!row.empty()) row += ' ';
    row += word;
    // At 4 columns "ABCDEFGHIJ" gives "ABCD" and "EFGH" and leaves "IJ", which the next word may
    // join. A row that is exactly full stays in `row` for a later push.
    for (; row.size() > std::size_t(columns); row.erase(0, std::size_t(columns)))
      rows.push_back(row.substr(0, std::size_t(columns)));
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// Nine pad pixels share one pixel here, which turns black when any of them is drawn: (35, 12) goes
// to (1, 2).
formats::Bitmap thumbnail(const LimitReport& report) {
  formats::Bitmap small(thumbnailWidth, thumbnailHeight, white);
  drawnPoints(report, [&](Pixel p) {
    // Points left of or above the picture must be dropped before the division, which rounds
    // towards zero: (31 - 32) / 3 is 0 and would mark the first column.
    if (p.x >= easelLeft && p.y >= easelTop)
      small.set((p.x - easelLeft) / easelScale, (p.y - easelTop) / easelScale, black);
  });
  return small;
}

formats::Bitmap renderMaker(const MakerSession& session, const puzzletool::ReviewAssets& assets) {
  Screen screen(assets);
  drawPad(screen, session);
  drawList(screen, session);
  drawFields(screen, session);
  drawLimits(screen, session);
  drawMessages(screen, session);
  return screen.bitmap();
}

}  // namespace puzzlemaker
