// SPDX-License-Identifier: Zlib
// A write to an X connection that can no longer be written to. Once the
// server is gone Xlib usually reads the end of the connection first, and
// only a write that comes just before the server's end, under load, meets
// the dead socket: that write raised SIGPIPE, which killed the program by
// the signal before Xlib could say anything. Here the server is stopped
// (so it neither reads nor closes anything) and the writing half of each of
// the process's X connections is shut: nothing comes to be read, and the
// next write is the one that fails.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "XServer.h"
#include "core/Backends.h"

namespace sferon::test {
namespace {

const HWND kWindow = reinterpret_cast<HWND>(1);

bool IsXConnection(int fd) {
  sockaddr_un peer{};
  socklen_t length = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX)
    return false;
  const std::string path(peer.sun_path, peer.sun_path + (length - offsetof(sockaddr_un, sun_path)));
  return path.find(".X11-unix/X") != std::string::npos;
}

// SDL's connections, and any other of the process's.
int ShutXConnectionsForWriting() {
  int shut = 0;
  for (int fd = 3; fd < 1024; ++fd)
    if (IsXConnection(fd) && shutdown(fd, SHUT_WR) == 0) ++shut;
  return shut;
}

TEST(DeadDisplayWriteTest, AWriteThatFindsTheConnectionDeadEndsTheProgramWithItsOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const oneMessage =
      "^sferon-test: lost the connection to the X server \\(it ended or was killed\\); stopping\\.\n$";
  EXPECT_EXIT(
      {
        XServer::Options o;
        o.glx = false;
        XServer server(o);
        setenv("DISPLAY", server.DisplayName().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string error;
        std::unique_ptr<platform::Backend> backend = platform::CreateBackend("sdl", "sferon-test", error);
        platform::WindowGeometry geometry = platform::WindowGeometry::ForFrame({0, 0, 200, 100}, true);
        if (!backend || !backend->CreateNativeWindow(kWindow, geometry, "Znika")) std::exit(2);
        // Continued as this process ends, to act on its parent-death signal.
        if (!server.Stop()) std::exit(5);
        if (ShutXConnectionsForWriting() == 0) std::exit(4);
        // A title is a property written and flushed at once, with no reply
        // to wait for.
        backend->SetNativeTitle(kWindow, "Po serwerze");
        std::exit(3);
      },
      ::testing::ExitedWithCode(1), oneMessage);
}

}  // namespace
}  // namespace sferon::test
