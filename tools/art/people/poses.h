#pragma once
// Postures of the arms and the face, read from a text file, one a line:
//   name  eyes  mouth  leftElbow leftHand rightElbow rightHand  [palms]
// with points written x,y; "palms" opens both hands flat, palms up. Front postures give x from the
// body's middle; "left" is the arm on the left of the picture. Postures at the easel give the
// drawing arm only (the left pair "-").

#include <filesystem>
#include <map>
#include <string>

namespace people {

struct Point {
  double x = 0, y = 0;
};

struct Posture {
  std::string eyes = "open";
  std::string mouth = "smile";
  Point leftElbow, leftHand, rightElbow, rightHand;
  bool palms = false;
};

using Postures = std::map<std::string, Posture>;

Postures readPostures(const std::filesystem::path& file);
const Posture& findPosture(const Postures& postures, const std::string& name);

}  // namespace people
