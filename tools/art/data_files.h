#pragma once
// The layout of every fixed data file of the game: its exact size (the largest size for the PCX
// pictures) and where each of its picture records lies, with the picture's rows and bytes a row.
// The contact sheet renders by this table and the validator test checks the files against it.

#include <string>
#include <vector>

namespace art {

enum class FileKind { Font, Pcx, Records, ChampionList };

struct RecordLayout {
  int offset;  // of the 4-byte header; the picture follows it
  int rows;
  int widthBytes;
  std::string label;
};

struct DataFileLayout {
  std::string name;
  FileKind kind;
  int bytes;  // exact size; for a PCX picture the most the game reads
  std::vector<RecordLayout> records;
};

const std::vector<DataFileLayout>& dataFileLayouts();
const DataFileLayout* findLayout(const std::string& name);

}  // namespace art
