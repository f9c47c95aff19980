#pragma once
// Timed waits on a Qt timer with a local event loop: the window and the sockets keep running
// while the replay waits, and nothing spins or sleeps.

#include "play/Ports.h"

namespace xq {

class QtClock : public Clock {
  public:
    void Wait(int milliseconds) override;
    void ProcessEvents() override;
};

}  // namespace xq
