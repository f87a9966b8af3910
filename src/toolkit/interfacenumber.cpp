#include "toolkit/interfacenumber.h"

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "toolkit/toolkitservices.h"

namespace toolkit {

std::string InterfaceNumber(long long number) {
  const int arabic = Services::Get().Language() == foundation::Language::Arabic ? 1 : 0;
  return KxConverter::Program().Convert(std::to_string(number), foundation::kCodeDisplay, arabic, 0, 0);
}

}  // namespace toolkit
