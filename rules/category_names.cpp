/*
 * Holds the category titles by zero-based index; the round loader turns a key record's category 1
 * into 0, so the order here must stay.
 */
#include "rules/category_names.h"

namespace rules {

const char* const categoryNames[categoryCount] = {
    "NAMES AND PLACES",      "GETTING AROUND",
    "THE SPORTING LIFE",     "FUR FEATHERS AND ANTENNAE",
    "BODY LANGUAGE",         "SHIRT OFF YOUR BACK",
    "COUCH POTATO SALAD",    "THE SILVER SCREEN",
    "FOOD FOR THOUGHT",      "POT LUCK",
    "MUSIC TO YOUR EARS",    "WHERE IN THE WORLD",
    "LONG AGO AND FAR AWAY", "AROUND THE HOUSE",
    "NATURE CALLS",          "TOOLS OF THE TRADE",
};

}  // namespace rules
