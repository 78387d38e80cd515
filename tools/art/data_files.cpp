/*
 * Builds the table of data files in code and hands out read-only access to it. The table is made
 * on the first request and then shared by every caller, so references and pointers into it stay
 * valid until the program ends. Within a file the records lie back to back, each taking 4 header
 * bytes plus rows times bytes a row, and the last one ends at the file's stated size.
 */
#include "tools/art/data_files.h"

namespace art {

namespace {

std::vector<RecordLayout> figureRecords(bool contestant) {
  std::vector<RecordLayout> r{{0, 78, 10, "standing"}};
  // Each pose takes 4 + 34 * 10 = 344 bytes, so six of them from 784 end at 2848, where the next
  // record starts.
  for (int k = 0; k < 6; ++k) r.push_back({784 + 344 * k, 34, 10, "pose " + std::to_string(k)});
  r.push_back({2848, 74, 9, "at the easel"});
  for (int k = 0; k < 3; ++k) r.push_back({3518 + 260 * k, 32, 8, "drawing " + std::to_string(k)});
  r.push_back({4298, 50, 10, "small"});
  // Without the seated records a figure file ends at 4298 + 4 + 50 * 10 = 4802; with them it ends
  // at 6820. These are the two sizes makeLayouts gives, so a change here must be matched there.
  if (contestant) {
    r.push_back({4802, 68, 15, "seated left"});
    r.push_back({5826, 66, 15, "seated right"});
  }
  return r;
}

std::vector<DataFileLayout> makeLayouts() {
  std::vector<DataFileLayout> files{
      {"smascii", FileKind::Font, 512, {}},
      {"logo.pcx", FileKind::Pcx, 6000, {}},
      {"skpats", FileKind::Pcx, 4628, {}},
      {"setpats",
       FileKind::Records,
       8584,
       {{0, 8, 80, "back wall"},
        {644, 2, 80, "floor"},
        {808, 38, 47, "podium"},
        {2598, 12, 32, "podium base"},
        {2986, 18, 26, "unused"},
        {3458, 50, 30, "team 0 sign"},
        {4962, 18, 11, "team 0 lamp"},
        {5164, 68, 10, "team 0 tower"},
        {5848, 48, 14, "camera"},
        {6524, 34, 14, "team 1 lights"},
        {7004, 26, 13, "team 1 lamp"},
        {7346, 60, 13, "team 1 tower"},
        {8130, 30, 15, "team 1 sign"}}},
      {"couches", FileKind::Records, 1968, {{0, 70, 14, "couch 0"}, {984, 70, 14, "couch 1"}}},
      {"dview", FileKind::Records, 12804, {{0, 160, 80, "drawing view"}}},
      {"champban", FileKind::Records, 3172, {{0, 48, 66, "banner"}}},
      {"sbox", FileKind::Records, 776, {{0, 32, 12, "team 0 box"}, {388, 32, 12, "team 1 box"}}},
      {"chmlist", FileKind::ChampionList, 256, {}},
  };
  std::vector<RecordLayout> open;
  // 784 is the 4-byte header plus 78 rows of 10 bytes, and six such records make the 4704 bytes
  // below.
  for (int k = 0; k < 6; ++k) open.push_back({784 * k, 78, 10, "look " + std::to_string(k)});
  files.push_back({"openpats", FileKind::Records, 4704, open});
  for (const char* name : {"m1pats", "m2pats", "m3pats", "w1pats", "w2pats", "w3pats"})
    files.push_back({name, FileKind::Records, 6820, figureRecords(true)});
  for (const char* name : {"m4pats", "m5pats", "w4pats", "w5pats"})
    files.push_back({name, FileKind::Records, 4802, figureRecords(false)});
  return files;
}

}  // namespace

const std::vector<DataFileLayout>& dataFileLayouts() {
  static const std::vector<DataFileLayout> layouts = makeLayouts();
  return layouts;
}

// The name must match exactly, extension included. Returns null when there is none; otherwise the
// entry belongs to the shared table and must not be freed.
const DataFileLayout* findLayout(const std::string& name) {
  for (const auto& f : dataFileLayouts())
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace art
