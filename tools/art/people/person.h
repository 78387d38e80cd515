#pragma once
// What a person of the studio looks like, read from a small text file of "key = value" lines.

#include <filesystem>
#include <set>
#include <string>

namespace people {

enum class Sex { man, woman };

struct Person {
  std::string name;         // the figure file's name, e.g. "m1pats"
  bool contestant = false;  // contestants also have the two seated figures
  Sex sex = Sex::man;
  int tall = 0;      // extra rows of height (longer legs)
  double build = 0;  // extra half-width of the shoulders, in pixels
  int skin = 3;
  // short, quiff, bald, flattop, sidepart, afro, long, bob, curly, ponytail, bun, pigtails
  std::string hair = "short";
  int hairColour = 0;
  int hairEdge = 1;           // the contour of hair, drawn in this colour so dark hair shows
  std::string top = "shirt";  // shirt, tshirt, jacket, sweater, dress, blouse
  int topColour = 1;
  int shirtColour = 3;              // the shirt under a jacket, or a collar
  int tie = -1;                     // colour of a tie or a T-shirt's neckband, -1 for none
  std::string bottom = "trousers";  // trousers, skirt
  int bottomColour = 2;
  int legColour = 3;  // bare legs or stockings under a skirt
  int shoes = 3;
  int stripes = -1;  // colour of stripes across a sweater, -1 for none
  // glasses, moustache, beard, earrings, blush, freckles, lashes, lipstick
  std::set<std::string> extras;
  std::string neutral = "clasp";  // how the hands rest in the neutral pose: clasp, hips

  bool has(const std::string& extra) const { return extras.count(extra) != 0; }
};

// Reads a person; throws std::runtime_error naming the file and line on a bad line.
Person readPerson(const std::filesystem::path& file);
int colourByName(const std::string& word);

}  // namespace people
