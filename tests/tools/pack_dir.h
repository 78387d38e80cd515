#pragma once
// A pack folder of the tests' own, written file by file and removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// An SVG drawing in the pad's own pixels: one polyline through the points.
inline std::string padSvg(const std::string& points) {
  return "<svg viewBox=\"0 0 320 200\"><polyline points=\"" + points + "\"/></svg>\n";
}

class PackDir {
 public:
  explicit PackDir(const std::string& name = "pack")
      : path_(std::filesystem::temp_directory_path() / ("scribblot-" + std::to_string(::getpid())) /
              name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "strokes");
  }
  ~PackDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    std::filesystem::remove(path_.parent_path(), error);  // when it is the last one
  }
  PackDir(const PackDir&) = delete;
  PackDir& operator=(const PackDir&) = delete;
  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
