/*
 * Declares the dialogue that sets up both sides before a match.
 */
#pragma once

void runSetupDialogue();
