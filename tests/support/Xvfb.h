#pragma once
// A private X server for tests that open windows: Xvfb on a display number
// it picks itself. DISPLAY names it once it runs.
namespace testsupport {

// Starts the server (once per process) and sets DISPLAY; false when Xvfb is
// missing or does not come up.
bool StartXvfb();
// Stops it, when it was started.
void StopXvfb();

}  // namespace testsupport
