/*
 * Draws contact sheets, one PNG per subsystem with its pictures scaled into labelled cells, and
 * previews that place pictures on a mock game screen. writeContactSheets groups and sorts the
 * listed pictures, makes each sheet and preview a task and runs the tasks in parallel. writeSheet
 * lays out a grid and leaves the cells to drawCell, while writePreview composes one screen. Both
 * read pictures back from the asset folder, so these must be written first; one that cannot be
 * loaded is marked or skipped without making the result false.
 */
#include "tools/assetgen/contact.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/parallel.h"

namespace assetgen {

namespace {

constexpr int kCell = 200;     // picture area of one cell
constexpr int kLabel = 34;     // two lines of label under it
constexpr int kPad = 10;
constexpr int kTitle = 60;
constexpr int kMaxColumns = 10;

// The pattern makes transparent parts of a picture visible. The clip trims the last squares when
// the area is not a multiple of 10.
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
  // Cairo reports a missing or unreadable file through the surface's status, not a null pointer,
  // so the surface is destroyed in either case.
  const bool loaded = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
  if (loaded) {
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // Shrinks by the longer side and never enlarges: 400 x 100 gets 0.5 and becomes 200 x 50,
    // while 50 x 50 stays as it is.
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
  // The size the asset list promises, not the one loaded, so it is shown even when the file is
  // missing.
  smallLabel(cr, std::to_string(a.width) + " x " + std::to_string(a.height), x + kCell / 2.0,
             y + kCell + 25, rgb(0x666666));
}

// "V1_polish_2" before "V1_polish_10": numbers compare by value.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      // Leading zeros do not count: "a01" and "a1" tie here and the rest decides. A run of digits
      // must fit in a long, or std::stol throws.
      const long x = std::stol(a.substr(i, ei - i)), y = std::stol(b.substr(j, ej - j));
      if (x != y) return x < y;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name has run out, and the one with less left sorts first: "bow" before "bow_2". Equal
  // remainders give false, as std::sort requires for ties.
  return a.size() - i < b.size() - j;
}

// The picture with its colour multiplied by `tint`, its alpha kept.
cairo_surface_t* tinted(cairo_surface_t* img, unsigned tint) {
  const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  const Colour c = rgb(tint);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_paint(cr);
  // Multiplying by an opaque colour also fills the transparent parts with it; DEST_IN cuts the
  // result back to the shape of the original.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

// A screen of placed pictures on a neutral grey, as the game would compose it.
bool writePreview(const Preview& p, const std::filesystem::path& assetDir,
                  const std::filesystem::path& target) {
  Canvas screen(Sheet::kWidth, Sheet::kHeight);
  cairo_t* cr = screen.cr();
  cairo_rectangle(cr, 0, 0, Sheet::kWidth, Sheet::kHeight);
  fill(cr, rgb(0x808890));
  for (const Placed& placed : p.pictures) {
    cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir / placed.file).c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && placed.tint != 0xffffff) {
      // tinted returns a new surface, so the plain one is released here and the destroy at the end
      // of the loop takes the tinted one.
      cairo_surface_t* plain = img;
      img = tinted(plain, placed.tint);
      cairo_surface_destroy(plain);
    }
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      // Another family's picture may not be drawn yet; the preview goes on without it.
      std::cerr << "assetgen: preview " << p.name << ": no " << placed.file << "\n";
    } else {
      const double w = cairo_image_surface_get_width(img);
      const double h = cairo_image_surface_get_height(img);
      const Point at = Sheet::at(placed.x, placed.y);
      cairo_save(cr);
      // Cairo applies the transform set last first: the picture is scaled, then turned, then
      // moved. With the anchor drawn at the origin, scale and rotation both work about it.
      cairo_translate(cr, at.x, at.y);
      cairo_rotate(cr, placed.rotation * std::numbers::pi / 180);
      cairo_scale(cr, placed.scale, placed.scale * placed.stretchY);
      // Anchors count up from the bottom, cairo's y down from the top: with anchorY 0.25, a
      // picture 100 high starts 75 above its anchor.
      cairo_set_source_surface(cr, img, -placed.anchorX * w, -(1 - placed.anchorY) * h);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(img);
  }
  return screen.save(target);
}

bool writeSheet(const std::string& name, const std::vector<const Asset*>& pictures,
                const std::filesystem::path& assetDir, const std::filesystem::path& target) {
  const int n = static_cast<int>(pictures.size());
  // pictures must not be empty, or the next line divides by zero; a group in writeContactSheets
  // exists only once it has a picture.
  const int cols = std::min(n, kMaxColumns);
  // Rounds up: 23 pictures in 10 columns give (23 + 9) / 10 = 3 rows.
  const int rows = (n + cols - 1) / cols;
  Canvas sheet(kPad + cols * (kCell + kPad), kTitle + rows * (kCell + kLabel + kPad) + kPad);
  cairo_t* cr = sheet.cr();
  cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
  fill(cr, kWhite);
  const std::string title = name + " (" + std::to_string(n) + " pictures)";
  text(cr, title, sheet.width() / 2.0, kTitle / 2.0,
       {fitText(cr, title, sheet.width() - 2 * kPad, 28), rgb(0x333355)});
  for (int i = 0; i < n; ++i) {
    const double x = kPad + (i % cols) * (kCell + kPad);
    const double y = kTitle + (i / cols) * (kCell + kLabel + kPad);
    drawCell(cr, *pictures[i], assetDir / pictures[i]->file, x, y);
  }
  return sheet.save(target);
}

}  // namespace

// "pictures/dressup_hats" gives "dressup". Without a slash, npos + 1 wraps to 0 and the whole name
// is used; without an underscore nothing is cut off.
std::string subsystemOf(const std::string& family) {
  std::string s = family.substr(family.rfind('/') + 1);
  return s.substr(0, s.find('_'));
}

bool writeContactSheets(const std::vector<Listed>& assets, const std::filesystem::path& assetDir,
                        const std::filesystem::path& outDir, unsigned jobs) {
  std::map<std::string, std::vector<const Asset*>> bySubsystem;
  for (const Listed& l : assets)
    if (l.asset.kind == AssetKind::Picture) bySubsystem[subsystemOf(l.family)].push_back(&l.asset);
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // Every sheet and preview is one task.
  std::vector<std::function<bool()>> tasks;
  for (auto& [name, pictures] : bySubsystem) {
    std::sort(pictures.begin(), pictures.end(),
              [](const Asset* a, const Asset* b) { return naturalLess(a->file, b->file); });
    // name is copied because it belongs to this turn of the loop, while the rest outlives the
    // tasks. at() never inserts, so parallel tasks can share the map.
    tasks.push_back([&, name = name] {
      return writeSheet(name, bySubsystem.at(name), assetDir, outDir / (name + ".png"));
    });
  }
  // Filled completely before tasks refer to its elements, since a later emplace_back could move
  // them.
  std::vector<std::pair<std::string, Preview>> previews;
  for (const auto& [subsystem, list] : registeredPreviews())
    if (bySubsystem.count(subsystem))
      for (Preview& p : list()) previews.emplace_back(subsystem, std::move(p));
  for (const auto& [subsystem, p] : previews)
    tasks.push_back([&] { return writePreview(p, assetDir, outDir / (subsystem + "_" + p.name + ".png")); });
  // Starts false if the folder could not be made. Tasks only ever set it to false, so their order
  // does not matter.
  std::atomic<bool> ok{!ec};
  parallelFor(tasks.size(), jobs, [&](std::size_t i) {
    if (!tasks[i]()) ok = false;
  });
  if (!ok) std::cerr << "assetgen: contact sheets incomplete in " << outDir << "\n";
  return ok;
}

}  // namespace assetgen
