#pragma once
// The conversion: the dialogue, the source log read record by record, the ADIF file written.

#include "convert/log_record.hpp"
#include "services/services.hpp"

namespace kc {

class Conversion : public Program {
 public:
  void Run(Services& s) override;

 private:
  Text base_name_;
  Text header_note_;
  LogRecord record_;
};

}  // namespace kc
