// tests/support/live_editor.h - the editor running in a sandbox, its input fed line by line.
#pragma once

#include <sys/types.h>

#include <string>

class Sandbox;

// The program run in the sandbox with a pipe for its standard input, so that the test
// decides when each line arrives; its standard output goes to a file in the sandbox.
class LiveEditor {
 public:
  // The screen goes to screenPath, by default the sandbox's ".screen".
  LiveEditor(const Sandbox& box, const std::string& fileName, const std::string& screenPath = "");
  ~LiveEditor();
  LiveEditor(const LiveEditor&) = delete;
  LiveEditor& operator=(const LiveEditor&) = delete;

  // Writes a UTF-8 line to the program's input as Shift-JIS.
  void type(const std::string& line);
  // True once the screen ends with the text and the program sits in a read of its input.
  bool waitsAfter(const std::string& screenEnd);
  // SIGKILL: no exit handler, no flush; only what is already in the file counts. Returns
  // the signal that ended the program, -1 when it ended otherwise.
  int kill();
  // Sends sig and waits for the end: the exit status, or 128 + the signal that ended it.
  int signal(int sig);
  // Sends sig and goes on: the program is to live on.
  void send(int sig);
  // Closes the program's input and waits for its end (status as for signal).
  int finish();
  // The screen so far, as UTF-8.
  std::string screen() const;

 private:
  bool isReadingInput() const;
  int waitForEnd();

  std::string screenPath_;
  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
};
