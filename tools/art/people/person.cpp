/*
 * Turns a person's text description into a Person that starts from the struct's defaults, so a
 * file need only give what differs. readPerson cuts each line to a key and a value and hands them
 * to setField, which checks the value and stores it in the matching field. Helpers report a bad
 * word by throwing a plain message; readPerson catches it and adds the file and line.
 */
#include "tools/art/people/person.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace people {

// The numbers are the bitmap's pixel values. "none" becomes -1, which the clothes drawing tests
// with >= 0 before it paints a tie or stripes.
int colourByName(const std::string& word) {
  if (word == "black") return 0;
  if (word == "cyan") return 1;
  if (word == "magenta") return 2;
  if (word == "white") return 3;
  if (word == "none") return -1;
  throw std::runtime_error("unknown colour '" + word + "'");
}

namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  // Some other character exists here, so the second search must succeed; for "  a b " the bounds
  // are 2 and 4, giving the 3 characters "a b".
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Returns the word unchanged, so the drawing code can compare these strings without handling
// unknown ones.
std::string oneOf(const std::string& value, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (value == w) return value;
  throw std::runtime_error("'" + value + "' is not a known choice");
}

// A key given again replaces the earlier value, except extras, which add up.
void setField(Person& p, const std::string& key, const std::string& value) {
  if (key == "name")
    p.name = value;
  else if (key == "contestant")
    p.contestant = value == "yes";
  else if (key == "sex") {
    if (value != "man" && value != "woman") throw std::runtime_error("sex is man or woman");
    p.sex = value == "man" ? Sex::man : Sex::woman;
  } else if (key == "tall")
    p.tall = std::stoi(value);
  else if (key == "build")
    p.build = std::stod(value);
  else if (key == "skin")
    p.skin = colourByName(value);
  else if (key == "hair")
    p.hair = oneOf(value, {"short", "quiff", "bald", "flattop", "sidepart", "afro", "long", "bob",
                           "curly", "ponytail", "bun", "pigtails"});
  else if (key == "hairColour")
    p.hairColour = colourByName(value);
  else if (key == "hairEdge")
    p.hairEdge = colourByName(value);
  else if (key == "top")
    p.top = oneOf(value, {"shirt", "tshirt", "jacket", "sweater", "dress", "blouse"});
  else if (key == "topColour")
    p.topColour = colourByName(value);
  else if (key == "shirtColour")
    p.shirtColour = colourByName(value);
  else if (key == "tie")
    p.tie = colourByName(value);
  else if (key == "bottom")
    p.bottom = oneOf(value, {"trousers", "skirt"});
  else if (key == "bottomColour")
    p.bottomColour = colourByName(value);
  else if (key == "legColour")
    p.legColour = colourByName(value);
  else if (key == "shoes")
    p.shoes = colourByName(value);
  else if (key == "stripes")
    p.stripes = colourByName(value);
  else if (key == "neutral")
    p.neutral = oneOf(value, {"clasp", "hips"});
  else if (key == "extras") {
    // Words are split at whitespace, and the set drops repeats.
    std::istringstream words(value);
    for (std::string w; words >> w;)
      p.extras.insert(oneOf(w, {"glasses", "moustache", "beard", "earrings", "blush", "freckles",
                                "lashes", "lipstick"}));
  } else
    throw std::runtime_error("unknown key '" + key + "'");
}

}  // namespace

Person readPerson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Person p;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. "skin = white # pale" is cut
    // to "skin = white", then split into "skin" and "white", stored as 3.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto eq = line.find('=');
    // This also catches what std::stoi and std::stod throw on text that is no number, so those
    // errors get a line number too.
    try {
      if (eq == std::string::npos) throw std::runtime_error("expected key = value");
      setField(p, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    } catch (const std::exception& e) {
      throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + e.what());
    }
  }
  // Checked after the last line because keys may come in any order; the name also becomes the
  // output file's name.
  if (p.name.empty()) throw std::runtime_error(file.string() + ": no name");
  return p;
}

}  // namespace people
