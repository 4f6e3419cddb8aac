#pragma once

#include <cctype>
#include <string>

namespace plinkora::test {

// A case's name as a test name: letters and digits, the rest as "_".
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name;
    for (char ch : info.param.name) {
      name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
  }
};

}  // namespace plinkora::test
