#pragma once
// One contact of the log as one line of an ADIF 3 file, which today's loggers import whole:
// values without their padding, ASCII text, locators only as grid squares when they are ones,
// and what has no ADIF field of its own kept in the contact's notes.

#include <string>

#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

// The header fields that make the file an ADIF 3 file, written before "<eoh>".
std::string Adif3HeaderFields();

// Writes the contact line of the record just read into the ADIF file.
void WriteAdif3ContactLine(Services& s, const LogRecord& record, int adif_file);

}  // namespace kc
