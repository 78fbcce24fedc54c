#pragma once
// Line speeds that POSIX has no constant for (14400, 56000), set through
// the kernel's own serial call; kept apart because its header and
// <termios.h> cannot meet in one source.
namespace cport {
// False when the device refuses the speed.
bool SetCustomSpeed(int fd, int bps);
}  // namespace cport
