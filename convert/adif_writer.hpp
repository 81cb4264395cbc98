#pragma once
// One contact of the log as one line of ADIF data specifiers.

#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

// Writes the contact line of the record just read into the ADIF file, piece by piece.
void WriteContactLine(Services& s, const LogRecord& record, int adif_file);

}  // namespace kc
