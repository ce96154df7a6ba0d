// assetgen: writes every picture, particle description, sound and font the
// game loads into one folder, then the manifest and the contact sheets.
//   assetgen --out DIR [--contact DIR] [--only FAMILY-PART] [--jobs N]
// Assets are independent of each other, so they are made on all cores; each
// one's bytes depend only on its own drawing code, never on the order.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/assetgen/contact.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/parallel.h"
#include "tools/assetgen/png_check.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
  fs::path out;
  fs::path contact;
  std::string only;  // generate only families whose name contains this
  unsigned jobs = defaultJobs();
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue) o.out = argv[++i];
    else if (!std::strcmp(argv[i], "--contact") && hasValue) o.contact = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && hasValue) o.only = argv[++i];
    else if (!std::strcmp(argv[i], "--jobs") && hasValue) o.jobs = std::max(1, std::atoi(argv[++i]));
    else return false;
  }
  return !o.out.empty();
}

// Makes one asset and checks that a picture has the size it promised, since
// the layouts and hit tests of the game rely on that size.
bool makeOne(const Listed& l, const fs::path& dir) {
  const Asset& a = l.asset;
  const fs::path target = dir / a.file;
  bool ok = a.make(target) && fs::exists(target);
  if (ok && a.kind == AssetKind::Picture) {
    const PngSize size = readPngSize(target);
    if (size.width != a.width || size.height != a.height) {
      std::cerr << "assetgen: " << a.file << " is " << size.width << " x " << size.height
                << ", promised " << a.width << " x " << a.height << "\n";
      ok = false;
    }
  }
  if (!ok) {
    std::cerr << "assetgen: " << l.family << ": failed to make " << a.file << "\n";
    std::error_code ec;
    fs::remove(target, ec);
  }
  return ok;
}

bool makeAll(const std::vector<Listed>& assets, const fs::path& dir, unsigned jobs) {
  std::atomic<bool> ok{true};
  parallelFor(assets.size(), jobs, [&](std::size_t i) {
    if (!makeOne(assets[i], dir)) ok = false;
  });
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: assetgen --out DIR [--contact DIR] [--only FAMILY-PART] [--jobs N]\n";
    return 2;
  }
  if (!textReady()) return 1;
  std::vector<Listed> assets;
  bool ok = collectAssets(assets);
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    std::cerr << "assetgen: cannot create " << o.out << ": " << ec.message() << "\n";
    return 1;
  }
  if (!o.only.empty()) {
    std::erase_if(assets, [&](const Listed& l) { return l.family.find(o.only) == std::string::npos; });
  } else {
    removeStale(o.out, assets);
    ok = writeManifest(o.out, assets) && ok;
  }
  ok = makeAll(assets, o.out, o.jobs) && ok;
  if (!o.contact.empty()) ok = writeContactSheets(assets, o.out, o.contact, o.jobs) && ok;
  std::cout << "assetgen: " << assets.size() << " assets in " << o.out.string()
            << (ok ? "" : " (with errors)") << "\n";
  return ok ? 0 : 1;
}
