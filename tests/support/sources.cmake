list(APPEND TEST_SOURCES
  support/files.cpp
  support/kill_runs.cpp
  support/live_editor.cpp
  support/main.cpp
  support/pty_session.cpp
  support/sandbox.cpp
  support/screen_session.cpp
  support/small_disk.cpp
  support/sjis.cpp)
