#pragma once
// The prompt strip (rows 160 to 199): the quit box, the two-option choosers and the sound keys.

#include "input/choosers.h"
#include "input/quit_box.h"
#include "input/sound_keys.h"
