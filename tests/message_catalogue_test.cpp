/*
 * Checks the table of Italian messages at three levels: its stored bytes, the lookup of a text by
 * its exact number, and the choice of a message for an error number. MessageText gives nullopt for
 * a number without a record, while FailureMessage falls back to a general text.
 */
#include "services/errors/message_catalogue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

TEST(MessageCatalogue, StoredFormIsMarkerRecordsAndEnd) {
  std::string_view table = CatalogueBytes();
  ASSERT_TRUE(table.starts_with("<<FMSG>>"));
  EXPECT_TRUE(table.ends_with("\xFF\xFF"));
  // The first record: 0x1005, low byte first, then its zero-ended text.
  EXPECT_EQ(table.substr(8, 2), std::string("\x05\x10", 2));
  // The text has 31 characters, and the zero that ends it makes 32. The length is given explicitly
  // because std::string would otherwise stop before that zero.
  EXPECT_EQ(table.substr(10, 32), std::string("Chiamata di funzione non lecita\0", 32));
}

// 0xFFFF has the same bytes as the end mark of the table and must not be found as a record.
TEST(MessageCatalogue, LooksUpByNumber) {
  struct Case {
    uint16_t number;
    std::optional<std::string_view> text;
  } cases[] = {
      {0x8000, "Ricominciare da capo"},
      {0x8007, "Premere un tasto per tornare al sistema"},
      {0x800D, "*Interruzione*"},
      {0x1036, "Errata modalit\x85 di accesso al file"},
      {0x1037, "File gi\x85 aperto"},
      {0x1035, "File non trovato"},
      {0x9800, "E' necessaria una versione DOS 2.10 o successiva"},
      {0x9A02, "R6002\r\n- virgola mobile non caricata\r\n"},
      {0x9AFF, "\r\nerrore durante l'esecuzione "},
      {0x1001, std::nullopt},
      {0x8001, std::nullopt},
      {0xFFFF, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageText(c.number), c.text) << std::hex << c.number;
}

// Small error numbers match the records from 0x1000 up: 53 has the text of 0x1035 and 54 that of
// 0x1036. Error 1 would be 0x1001, which has no record, so it gets the general text, as 200 and
// 0x9801 do. 0x9802 shares its text with error 7.
TEST(MessageCatalogue, FailureMessageOfEveryErrorTheProgramMeets) {
  struct Case {
    uint16_t number;
    std::string_view text;
  } cases[] = {
      {5, "Chiamata di funzione non lecita"},
      {7, "Memoria esaurita"},
      {13, "Mancata corrispondenza dei tipi"},
      {14, "Spazio stringhe esaurito"},
      {24, "Timeout di periferica"},
      {25, "Difetto di periferica"},
      {27, "Carta esaurita"},
      {53, "File non trovato"},
      {54, "Errata modalit\x85 di accesso al file"},
      {57, "Errore di I/O su periferica"},
      {61, "Disco pieno"},
      {62, "Input oltre la fine del file"},
      {63, "Numero del record errato"},
      {64, "Nome del file errato"},
      {67, "Troppi file"},
      {68, "Periferica non disponibile"},
      {70, "Permesso negato"},
      {71, "Disco non pronto"},
      {72, "Errore di supporto del disco"},
      {75, "Errore di accesso al percorso di ricerca del file"},
      {76, "Percorso di ricerca non trovato"},
      {1, "Errore non visualizzabile"},
      {200, "Errore non visualizzabile"},
      {0x9802, "Memoria esaurita"},
      {0x9801, "Errore non visualizzabile"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureMessage(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace kc
