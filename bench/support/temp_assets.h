// A throw-away assets root for one benchmark run: files written into it by
// relative path, the whole folder removed when it goes.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace benchsupport {

class TempAssets {
 public:
  explicit TempAssets(const std::string& tag) {
    static std::atomic<int> next{0};
    root_ = std::filesystem::temp_directory_path() /
            ("duskfront-bench-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }

  void Write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A file of the game's content sources, copied as the build copies it.
  void CopyContent(const std::filesystem::path& contentRoot, const std::string& relativePath) const {
    const std::filesystem::path file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(contentRoot / relativePath, file, std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace benchsupport
