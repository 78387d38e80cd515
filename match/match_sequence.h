/*
 * Declares the call that plays one whole match from zero scores.
 */
#pragma once

void playMatch();
