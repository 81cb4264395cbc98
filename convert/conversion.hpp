#pragma once
// The conversion: the dialogue, the source log read record by record, the ADIF file written.

#include <string>

#include "convert/adif3_writer.hpp"
#include "convert/adif_writer.hpp"
#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

class Conversion : public Program {
 public:
  void Run(Services& s) override;
  // The ADIF file as an ADIF 3 file that today's loggers import whole, instead of the old
  // program's format.
  void WriteAdif3() {
    header_fields_ = Adif3HeaderFields();
    write_contact_line_ = WriteAdif3ContactLine;
  }

 private:
  Text base_name_;
  Text header_note_;
  LogRecord record_;
  std::string header_fields_;
  void (*write_contact_line_)(Services&, const LogRecord&, int) = WriteContactLine;
};

}  // namespace kc
