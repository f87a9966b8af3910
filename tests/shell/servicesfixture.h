#pragma once
// A test over the sample library's data provider with the shell's services
// installed (its string conversions, collation and page word, which the
// provider asks for): the services ground (support/ground/servicesground.h)
// with a provider, without any window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/kxtavlinfo.h"
#include "platform/profile.h"
#include "shell/shellservices.h"
#include "support/ground/servicesground.h"

namespace shell::test {

class ServicesTest : public ground::ServicesGround {
 protected:
  KxTavlInfo provider{std::string(TAVELON_LIBRARY_DIR) + "/"};
};

}  // namespace shell::test
