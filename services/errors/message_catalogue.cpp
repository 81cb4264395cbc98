/*
 * Packs the message texts into one constant byte table at compile time and finds them by walking
 * it. CatalogueSize and BuildCatalogue share one record layout, which MessageText then steps
 * through from the first record to the end number. FailureMessage maps a failure's number to a
 * record and falls back to a general text, while CatalogueBytes gives out the same table whole.
 */
#include "services/errors/message_catalogue.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kc {
namespace {

struct Entry {
  uint16_t number;
  std::string_view text;
};

// Texts in code page 437: byte 0x85 is the a with grave accent.
constexpr Entry kEntries[] = {
    {0x1005, "Chiamata di funzione non lecita"},
    {0x1006, "Overflow"},
    {0x1007, "Memoria esaurita"},
    {0x100B, "Divisione per zero"},
    {0x100D, "Mancata corrispondenza dei tipi"},
    {0x100E, "Spazio stringhe esaurito"},
    {0x1018, "Timeout di periferica"},
    {0x1019, "Difetto di periferica"},
    {0x101B, "Carta esaurita"},
    {0x1032, "Overflow dell'istruzione FIELD"},
    {0x1034, "Nome o numero di file errato"},
    {0x1035, "File non trovato"},
    {0x1036, "Errata modalit\x85 di accesso al file"},
    {0x1037, "File gi\x85 aperto"},
    {0x1039, "Errore di I/O su periferica"},
    {0x103D, "Disco pieno"},
    {0x103E, "Input oltre la fine del file"},
    {0x103F, "Numero del record errato"},
    {0x1040, "Nome del file errato"},
    {0x1043, "Troppi file"},
    {0x1044, "Periferica non disponibile"},
    {0x1046, "Permesso negato"},
    {0x1047, "Disco non pronto"},
    {0x1048, "Errore di supporto del disco"},
    {0x104B, "Errore di accesso al percorso di ricerca del file"},
    {0x104C, "Percorso di ricerca non trovato"},
    {0x10FF, "Errore non visualizzabile"},
    {0x8000, "Ricominciare da capo"},
    {0x8007, "Premere un tasto per tornare al sistema"},
    {0x8008, " nel "},
    {0x800B, "modulo "},
    {0x800C, " all'indirizzo "},
    {0x800D, "*Interruzione*"},
    {0x9000, "Spazio stringhe alterato"},
    {0x9800, "E' necessaria una versione DOS 2.10 o successiva"},
    {0x9802, "Memoria esaurita"},
    {0x9A00, "R6000\r\n- overflow dello stack\r\n"},
    {0x9A02, "R6002\r\n- virgola mobile non caricata\r\n"},
    {0x9A03, "R6003\r\n- intero diviso per 0\r\n"},
    {0x9AFF, "\r\nerrore durante l'esecuzione "},
};

constexpr std::string_view kMarker = "<<FMSG>>";
constexpr uint16_t kEndOfTable = 0xFFFF;

// Must count exactly what BuildCatalogue writes: the 2 outside the loop is the end number, and
// "Overflow" takes 2 + 8 + 1 = 11 bytes.
constexpr size_t CatalogueSize() {
  size_t size = kMarker.size() + 2;
  for (const Entry& e : kEntries) size += 2 + e.text.size() + 1;
  return size;
}

// The catalogue in its stored form: the marker, then records of a number (low byte first) and
// a zero-ended text, closed by the number 0xFFFF.
constexpr std::array<char, CatalogueSize()> BuildCatalogue() {
  std::array<char, CatalogueSize()> table{};
  size_t at = 0;
  auto put_number = [&](uint16_t n) {
    table[at++] = static_cast<char>(n & 0xFF);
    table[at++] = static_cast<char>(n >> 8);
  };
  for (char c : kMarker) table[at++] = c;
  for (const Entry& e : kEntries) {
    put_number(e.number);
    for (char c : e.text) table[at++] = c;
    table[at++] = '\0';
  }
  put_number(kEndOfTable);
  return table;
}

constexpr auto kCatalogue = BuildCatalogue();

// The bytes go through uint8_t because char may be signed: the low byte of 0x10FF would widen to
// -1 and make the number 0xFFFF, the end mark.
uint16_t NumberAt(size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(kCatalogue[at]) |
                               static_cast<uint8_t>(kCatalogue[at + 1]) << 8);
}

}  // namespace

std::optional<std::string_view> MessageText(uint16_t number) {
  size_t at = kMarker.size();
  for (;;) {
    uint16_t record = NumberAt(at);
    // Tested before the comparison below, so asking for 0xFFFF itself finds nothing.
    if (record == kEndOfTable) return std::nullopt;
    at += 2;
    const char* start = kCatalogue.data() + at;
    // A view into the constant table, valid for the whole run; it stops at the first zero, so no
    // text may contain one.
    std::string_view text(start,
                          static_cast<size_t>(std::find(start, kCatalogue.end(), '\0') - start));
    if (record == number) return text;
    at += text.size() + 1;
  }
}

std::string_view CatalogueBytes() {
  return {kCatalogue.data(), kCatalogue.size()};
}

std::string_view FailureMessage(uint16_t number) {
  // Error 5 becomes 0x1005, while 0x800D is looked up unchanged.
  uint16_t key = number < 256 ? static_cast<uint16_t>(msg::kRunErrorBase + number) : number;
  // The fallback is looked up and dereferenced on every call, even when the key is found, so the
  // kNoText record must stay in kEntries.
  return MessageText(key).value_or(*MessageText(msg::kNoText));
}

}  // namespace kc
