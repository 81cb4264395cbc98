#pragma once
// The conversion: the dialogue, the source log read record by record, the ADIF file written.

#include <string>

#include "convert/contact_line.hpp"
#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

class Conversion : public Program {
 public:
  void Run(Services& s) override;
  std::string EndReport() const override;
  // The ADIF file as an ADIF 3 file that today's loggers read, instead of the old program's
  // format.
  void WriteAdif3() {
    format_ = kAdif3Format;
    contact_lines_ = ContactLines(format_);
  }

 private:
  AdifFormat format_ = kOldFormat;
  Text base_name_;
  Text header_note_;
  LogRecord record_;
  ContactLines contact_lines_{format_};
};

}  // namespace kc
