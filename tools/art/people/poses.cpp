/*
 * Reads a table of named postures, one per line, and finds them by name. Each line is split into
 * words first, then its four point words go through readPoint, so a malformed point is reported
 * with the file and line like a missing word.
 */
#include "tools/art/people/poses.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace people {

namespace {

Point readPoint(const std::string& word) {
  // An arm that is not given becomes the point 0,0, which is indistinguishable from a written
  // "0,0".
  if (word == "-") return {};
  Point p;
  char comma = 0;
  std::istringstream in(word);
  if (!(in >> p.x >> comma >> p.y) || comma != ',')
    throw std::runtime_error("a point is written x,y, not '" + word + "'");
  return p;
}

}  // namespace

Postures readPostures(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Postures postures;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string name, le, lh, re, rh;
    Posture p;
    // Blank and comment-only lines have no first word and are passed over before anything is
    // required of them.
    if (!(words >> name)) continue;
    try {
      if (!(words >> p.eyes >> p.mouth >> le >> lh >> re >> rh))
        throw std::runtime_error("expected name eyes mouth and four points");
      p.leftElbow = readPoint(le);
      p.leftHand = readPoint(lh);
      p.rightElbow = readPoint(re);
      p.rightHand = readPoint(rh);
      // The eighth word is optional; without it palms stays false.
      if (std::string extra; words >> extra) {
        if (extra != "palms") throw std::runtime_error("unknown word '" + extra + "'");
        p.palms = true;
      }
    } catch (const std::exception& e) {
      throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + e.what());
    }
    // Stored only once the whole line has parsed; a later line with the same name replaces the
    // earlier one.
    postures[name] = p;
  }
  return postures;
}

const Posture& findPosture(const Postures& postures, const std::string& name) {
  const auto it = postures.find(name);
  if (it == postures.end()) throw std::runtime_error("no posture '" + name + "'");
  return it->second;
}

}  // namespace people
