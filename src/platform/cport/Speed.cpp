/*
 * Sets a serial line to an arbitrary speed by reading its termios2 settings, replacing the speed
 * and writing them back.
 */
#include "cport/Speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace cport {

bool SetCustomSpeed(int fd, int bps) {
    termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_ispeed = speed_t(bps);
    t.c_ospeed = speed_t(bps);
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace cport
