#include "web/log_run.hpp"

#include <algorithm>
#include <string_view>

#include "convert/ascii_text.hpp"
#include "convert/conversion.hpp"
#include "platform/plain_output.hpp"
#include "platform/web/cp437_text.hpp"
#include "platform/web/web_host.hpp"
#include "services/run_program.hpp"

namespace kc::web {
namespace {

// A valid DOS name whatever the log's own is called.
constexpr std::string_view kDosName = "LOG";
constexpr std::string_view kLogFile = "C:\\LOG.LOG";
constexpr std::string_view kAdifFile = "C:\\LOG.ADI";
constexpr std::string_view kHeaderOpening = "CONVERSIONE LOG ";
constexpr std::string_view kEndOfContact = "<eor>\r\n";
constexpr std::string_view kNameEcho = "File da convertire (Senza estensione .LOG)? LOG\r\n";

// A control byte in an answer would end it or interrupt the run: it is typed as "?".
std::string Answer(std::string_view text) {
  std::string bytes = Cp437OfUtf8(text);
  for (char& c : bytes) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return bytes;
}

// The first header line names the DOS name the run was given; it names the log's own instead.
// The file is moved once, by the difference of the two names' lengths.
void PutOwnName(std::vector<char>& adif, std::string_view name, bool adif3) {
  std::string typed(kHeaderOpening);
  typed += kDosName;
  typed += ' ';
  if (!std::string_view(adif.data(), adif.size()).starts_with(typed)) return;
  const std::string own = adif3 ? AsciiText(HeaderName(name)) : HeaderName(name);
  const auto at = adif.begin() + static_cast<std::ptrdiff_t>(kHeaderOpening.size());
  if (own.size() > kDosName.size()) {
    adif.insert(at, own.size() - kDosName.size(), ' ');
  } else {
    adif.erase(at, at + static_cast<std::ptrdiff_t>(kDosName.size() - own.size()));
  }
  std::copy(own.begin(), own.end(),
            adif.begin() + static_cast<std::ptrdiff_t>(kHeaderOpening.size()));
}

// The answer's echo in the transcript names the log's own name too, as its operator would type it.
void EchoOwnName(std::string& transcript, std::string_view name) {
  const size_t at = transcript.find(kNameEcho);
  if (at == std::string::npos) return;
  const size_t name_at = at + kNameEcho.size() - kDosName.size() - 2;
  transcript.replace(name_at, kDosName.size(), HeaderName(name));
}

int64_t CountContacts(const std::vector<char>& adif) {
  const std::string_view text(adif.data(), adif.size());
  int64_t count = 0;
  for (size_t at = text.find(kEndOfContact); at != std::string_view::npos;
       at = text.find(kEndOfContact, at + kEndOfContact.size())) {
    ++count;
  }
  return count;
}

}  // namespace

std::string HeaderName(std::string_view name) {
  std::string bytes = Answer(name);
  // ADIF has no escape for "<": as in the note, it is written as "(".
  std::replace(bytes.begin(), bytes.end(), '<', '(');
  return bytes;
}

RunResult ConvertLog(std::vector<char> log, const LogRun& run, ReadWatcher* watcher) {
  std::string answers(kDosName);
  answers += "\r\n" + Answer(run.note) + "\r\n";
  WebHost host(std::move(answers));
  host.files().Put(std::string(kLogFile), std::move(log), watcher);
  Conversion conversion;
  if (run.adif3) conversion.WriteAdif3();
  const Outcome outcome = RunProgram(host.platform(), conversion);

  // As the console program does once its screen is put back: what the operator should look at.
  if (outcome.signal == 0 && outcome.exit_code == 0) WriteToStderr(conversion.EndReport());

  RunResult result;
  result.status = outcome.signal != 0 ? outcome.signal : outcome.exit_code;
  result.transcript = host.transcript();
  EchoOwnName(result.transcript, run.name);
  if (std::vector<char>* adif = host.files().Find(kAdifFile)) {
    result.adif_made = true;
    result.adif = std::move(*adif);
    PutOwnName(result.adif, run.name, run.adif3);
    result.contacts = CountContacts(result.adif);
  }
  return result;
}

}  // namespace kc::web
