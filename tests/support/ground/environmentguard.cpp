// Linked into every test program: a test that leaves one of the program's
// environment variables changed fails, naming the variable, and the
// variable is put back so that the tests after it in the same process run
// in the environment they expect. (Tests change the environment through
// testing_support::ScopedEnv, which restores it.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ground/environment.h"

namespace {

class EnvironmentGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kept_ = std::make_unique<ground::KeptEnvironment>(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!kept_) return;
    for (const std::string& name : kept_->Changed())
      ADD_FAILURE() << "the test left the environment variable " << name << " changed; it is put back now";
    kept_.reset();
  }
  std::unique_ptr<ground::KeptEnvironment> kept_;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentGuard);
  return true;
}();

}  // namespace
