#pragma once

void startRound();
void roundSolved();
void otherTeamChance();
void computerChance();
