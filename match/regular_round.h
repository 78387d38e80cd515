#pragma once

void startRound();
void roundSolved();
void otherTeamChance();
void computerChance();
// Runs on every pass of the other team's answer line: the team moves, and the last 15 seconds
// bring the drawing back into view.
void chanceLineStep();
