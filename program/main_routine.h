#pragma once

// The game's entry after the front end has installed the machine. Never returns: the program
// ends through the machine's dosExit.
void gameMain();
