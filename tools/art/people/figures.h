#pragma once
// The pictures of one person, drawn from the person's looks and the postures.

#include "tools/art/people/art_sources.h"
#include "tools/art/people/front_figure.h"
#include "tools/art/people/looks.h"
#include "tools/art/people/side_figure.h"
