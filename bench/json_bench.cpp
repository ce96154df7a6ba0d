// The hosts' JSON writer against nlohmann's ordered JSON on the runner's two
// shapes: a host-log line, and a scene dump of 300 nodes.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "host/common/json.h"

namespace {

using Ordered = nlohmann::ordered_json;

// The writer is made anew in each iteration, so its set-up is part of the measured cost. Keys go
// out in the order of the calls, and BM_LogLine_Nlohmann assigns the same keys and values in the
// same order; change both together or the comparison no longer holds.
void BM_LogLine_Writer(benchmark::State& state) {
  for (auto _ : state) {
    salon::host::JsonWriter w;
    w.beginObject().key("t").value(12.016666666666667).key("class").value("com/sdk/quorvix/Quorvix");
    w.key("method").value("showIconAd").key("signature").value("(IIII)V").key("args").beginArray();
    for (int v : {412, 80, 100, 100}) w.value(v);
    w.endArray().key("answer").null().endObject();
    // Handing over the text's address keeps the compiler from dropping the building of it as
    // unused work.
    benchmark::DoNotOptimize(w.text().data());
  }
}
BENCHMARK(BM_LogLine_Writer);

void BM_LogLine_Nlohmann(benchmark::State& state) {
  for (auto _ : state) {
    Ordered line;
    line["t"] = 12.016666666666667;
    line["class"] = "com/sdk/quorvix/Quorvix";
    line["method"] = "showIconAd";
    line["signature"] = "(IIII)V";
    // A braced list of plain numbers becomes a JSON array, the counterpart of beginArray to
    // endArray above.
    line["args"] = {412, 80, 100, 100};
    line["answer"] = nullptr;
    // An indent of -1 gives compact output on one line, and the replace handler substitutes
    // invalid UTF-8 instead of throwing.
    const std::string text = line.dump(-1, ' ', false, Ordered::error_handler_t::replace);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_LogLine_Nlohmann);

constexpr int kNodes = 300;

void BM_Dump_Writer(benchmark::State& state) {
  for (auto _ : state) {
    salon::host::JsonWriter w;
    w.beginArray();
    for (int i = 0; i < kNodes; ++i) {
      w.beginObject().key("type").value("Sprite").key("picture").value("NA_MS_bg.png");
      w.key("x").value(512.5f).key("y").value(384.25f).key("anchor").beginArray().value(0.5f);
      w.value(0.5f).endArray().key("scale_x").value(1.0f).key("rotation").value(-12.5f);
      w.key("opacity").value(255).key("visible").value(true).key("text").null();
      w.key("children").beginArray().endArray().endObject();
    }
    w.endArray();
    benchmark::DoNotOptimize(w.text().data());
  }
}
BENCHMARK(BM_Dump_Writer);

// Builds the whole tree of values and then serialises it, both inside the timed loop, whereas
// BM_Dump_Writer emits text as it goes.
void BM_Dump_Nlohmann(benchmark::State& state) {
  for (auto _ : state) {
    Ordered nodes = Ordered::array();
    for (int i = 0; i < kNodes; ++i) {
      Ordered n;
      n["type"] = "Sprite";
      n["picture"] = "NA_MS_bg.png";
      n["x"] = 512.5f;
      n["y"] = 384.25f;
      n["anchor"] = {0.5f, 0.5f};
      n["scale_x"] = 1.0f;
      n["rotation"] = -12.5f;
      n["opacity"] = 255;
      n["visible"] = true;
      n["text"] = nullptr;
      n["children"] = Ordered::array();
      // Moved, so the node's members are not copied a second time.
      nodes.push_back(std::move(n));
    }
    const std::string text = nodes.dump(-1, ' ', false, Ordered::error_handler_t::replace);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_Dump_Nlohmann);

}  // namespace

BENCHMARK_MAIN();
