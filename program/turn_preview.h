#pragma once
// One guessing turn played as in a match, for the puzzle maker's preview: the studio, the
// sketch pad and the clock of the real game, on whatever puzzle files the storage holds.

// The regular turn takes the puzzle the marks leave (the maker marks every other one played);
// the speed turn the seven they leave, in their order. Ends once a key is pressed after the
// turn; the timer services are stopped again.
void previewTurn(bool speed);
