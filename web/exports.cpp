// The calls the page's worker makes into the wasm. A run is one object: the worker asks for room
// for the log, copies the log into it at once, converts, reads the results and frees the run.
//
//   run = kc_web_new(size); HEAPU8.set(bytes, kc_web_log(run));
//   status = kc_web_convert(run, name, note, adif3);
//   kc_web_adif(run), kc_web_adif_size(run), kc_web_adif_made(run), kc_web_contacts(run),
//   kc_web_transcript(run), kc_web_transcript_size(run); kc_web_free(run)

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "convert/log_record.hpp"
#include "web/log_run.hpp"

// The page's progress bar: the record being read and the count of records.
EM_JS(void, kc_web_progress, (double record, double count), {
  if (Module.onProgress) Module.onProgress(record, count);
});

namespace {

// About two hundred steps of the bar, whatever the log's size: a call out of the wasm per
// record would cost more than the record.
constexpr int64_t kSteps = 200;

class Progress : public kc::ReadWatcher {
 public:
  explicit Progress(int64_t count) : count_(count), step_(std::max<int64_t>(1, count / kSteps)) {}
  void Read(int64_t offset) override {
    const int64_t record = offset / kc::kRecordLength + 1;
    if (record < next_ || record > count_) return;
    kc_web_progress(static_cast<double>(record), static_cast<double>(count_));
    next_ = record + step_;
  }

 private:
  int64_t count_;
  int64_t step_;
  int64_t next_ = 1;
};

struct WebRun {
  std::vector<char> log;
  kc::web::RunResult result;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebRun* kc_web_new(size_t log_size) {
  auto run = std::make_unique<WebRun>();
  run->log.resize(log_size);
  return run.release();
}

EMSCRIPTEN_KEEPALIVE char* kc_web_log(WebRun* run) {
  return run->log.data();
}

EMSCRIPTEN_KEEPALIVE int kc_web_convert(WebRun* run, const char* name, const char* note,
                                        int adif3) {
  const int64_t count = static_cast<int64_t>(run->log.size()) / kc::kRecordLength;
  Progress progress(count);
  run->result = kc::web::ConvertLog(std::move(run->log), {name, note, adif3 != 0}, &progress);
  kc_web_progress(static_cast<double>(count), static_cast<double>(count));
  return run->result.status;
}

EMSCRIPTEN_KEEPALIVE const char* kc_web_adif(WebRun* run) {
  return run->result.adif.data();
}

EMSCRIPTEN_KEEPALIVE size_t kc_web_adif_size(WebRun* run) {
  return run->result.adif.size();
}

EMSCRIPTEN_KEEPALIVE int kc_web_adif_made(WebRun* run) {
  return run->result.adif_made ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double kc_web_contacts(WebRun* run) {
  return static_cast<double>(run->result.contacts);
}

EMSCRIPTEN_KEEPALIVE const char* kc_web_transcript(WebRun* run) {
  return run->result.transcript.data();
}

EMSCRIPTEN_KEEPALIVE size_t kc_web_transcript_size(WebRun* run) {
  return run->result.transcript.size();
}

EMSCRIPTEN_KEEPALIVE void kc_web_free(WebRun* run) {
  delete run;
}

}  // extern "C"
