#include "media/clsMusic.h"

#include <gst/gst.h>

namespace plinkora {

void clsMusic::Initialize(int* argc, char*** argv) {
  gst_init(argc, argv);
}

clsMusic::clsMusic() = default;
clsMusic::~clsMusic() = default;

}  // namespace plinkora
