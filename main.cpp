#include "convert/driver.hpp"
#include "services/lifecycle.hpp"

int main() {
  kc::Conversion conversion;
  return kc::StartProgram(conversion);
}
