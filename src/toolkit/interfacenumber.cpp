/*
 * Writes integers through the converter's display code, passing digit variant 1 when the program's
 * language is Arabic and 0 for any other language.
 */
#include "toolkit/interfacenumber.h"

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "toolkit/toolkitservices.h"

namespace toolkit {

int InterfaceDigitVariant() { return Services::Get().Language() == foundation::Language::Arabic ? 1 : 0; }

std::string InterfaceNumber(long long number) {
  return KxConverter::Program().Convert(std::to_string(number), foundation::kCodeDisplay, InterfaceDigitVariant(), 0,
                                        0);
}

}  // namespace toolkit
