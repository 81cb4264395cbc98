#include "tests/support/temp_dir.hpp"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kc::test {

namespace {

constexpr auto kEverybody = std::filesystem::perms::all;

}  // namespace

TempDir::TempDir() {
  // A name nobody holds yet: creating it fails if another test took it first.
  static std::mt19937_64 names{std::random_device{}()};
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("no temporary directory");
    std::filesystem::path candidate = base / ("kestconv-" + std::to_string(names()));
    if (std::filesystem::create_directory(candidate)) path_ = candidate;
  }
  // Unprivileged runs (setpriv) must be able to enter it.
  std::filesystem::permissions(path_, kEverybody);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only directories made by a test must not keep their content.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored))
      std::filesystem::permissions(entry.path(), kEverybody, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  WriteFile(path_ / name, bytes);
}

std::string TempDir::Read(std::string_view name) const {
  return ReadFile(path_ / name);
}

bool TempDir::Exists(std::string_view name) const {
  return std::filesystem::exists(path_ / name);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kc::test
