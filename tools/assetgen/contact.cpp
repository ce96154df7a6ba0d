#include "tools/assetgen/contact.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "tools/assetgen/draw.h"

namespace assetgen {

namespace {

constexpr int kCell = 200;     // picture area of one cell
constexpr int kLabel = 34;     // two lines of label under it
constexpr int kPad = 10;
constexpr int kTitle = 60;
constexpr int kMaxColumns = 10;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int row = 0; row * 10 < h; ++row)
    for (int col = 0; col * 10 < w; ++col) {
      cairo_rectangle(cr, x + col * 10, y + row * 10, 10, 10);
      fill(cr, (row + col) % 2 ? rgb(0xdddddd) : rgb(0xf4f4f4));
    }
  cairo_restore(cr);
}

void smallLabel(cairo_t* cr, const std::string& s, double cx, double cy, Colour c) {
  text(cr, s, cx, cy, {fitText(cr, s, kCell - 4, 13), c});
}

// One picture scaled down into its cell, with its name and size under it.
void drawCell(cairo_t* cr, const Asset& a, const std::filesystem::path& file, double x, double y) {
  checkerboard(cr, x, y, kCell, kCell);
  cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
  const bool loaded = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
  if (loaded) {
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    const double s = std::min(1.0, double(kCell) / std::max(w, h));
    cairo_save(cr);
    cairo_translate(cr, x + (kCell - w * s) / 2, y + (kCell - h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, x + (kCell - w * s) / 2 - 0.5, y + (kCell - h * s) / 2 - 0.5, w * s + 1,
                    h * s + 1);
    stroke(cr, rgb(0x99aacc, 0.8), 1);
  }
  cairo_surface_destroy(img);
  const Colour ink = loaded ? rgb(0x222222) : rgb(0xcc0000);
  smallLabel(cr, a.file, x + kCell / 2.0, y + kCell + 9, ink);
  smallLabel(cr, std::to_string(a.width) + " x " + std::to_string(a.height), x + kCell / 2.0,
             y + kCell + 25, rgb(0x666666));
}

bool writeSheet(const std::string& name, const std::vector<const Asset*>& pictures,
                const std::filesystem::path& assetDir, const std::filesystem::path& target) {
  const int n = static_cast<int>(pictures.size());
  const int cols = std::min(n, kMaxColumns);
  const int rows = (n + cols - 1) / cols;
  Canvas sheet(kPad + cols * (kCell + kPad), kTitle + rows * (kCell + kLabel + kPad) + kPad);
  cairo_t* cr = sheet.cr();
  cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
  fill(cr, kWhite);
  text(cr, name + " (" + std::to_string(n) + " pictures)", sheet.width() / 2.0, kTitle / 2.0,
       {28, rgb(0x333355)});
  for (int i = 0; i < n; ++i) {
    const double x = kPad + (i % cols) * (kCell + kPad);
    const double y = kTitle + (i / cols) * (kCell + kLabel + kPad);
    drawCell(cr, *pictures[i], assetDir / pictures[i]->file, x, y);
  }
  return sheet.save(target);
}

}  // namespace

std::string subsystemOf(const std::string& family) {
  std::string s = family.substr(family.rfind('/') + 1);
  return s.substr(0, s.find('_'));
}

bool writeContactSheets(const std::vector<Listed>& assets, const std::filesystem::path& assetDir,
                        const std::filesystem::path& outDir) {
  std::map<std::string, std::vector<const Asset*>> bySubsystem;
  for (const Listed& l : assets)
    if (l.asset.kind == AssetKind::Picture) bySubsystem[subsystemOf(l.family)].push_back(&l.asset);
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  bool ok = !ec;
  for (auto& [name, pictures] : bySubsystem) {
    std::sort(pictures.begin(), pictures.end(),
              [](const Asset* a, const Asset* b) { return a->file < b->file; });
    ok = writeSheet(name, pictures, assetDir, outDir / (name + ".png")) && ok;
  }
  if (!ok) std::cerr << "assetgen: contact sheets incomplete in " << outDir << "\n";
  return ok;
}

}  // namespace assetgen
