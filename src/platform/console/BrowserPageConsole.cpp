#include <emscripten.h>

#include <string>

#include "platform/console/Console.h"
#include "platform/console/PageConsole.h"

namespace engine {
namespace {

Console* page_console = nullptr;

}  // namespace

void ExposeConsoleToPage(Console& console) { page_console = &console; }

}  // namespace engine

// Called by the page's script (web/busgame.js) on the page's own thread, between frames. The
// answer stays valid until the next call. Blank lines and comments answer "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* busgame_console(const char* line) {
  static std::string answer;
  if (!engine::page_console) {
    answer = "error: the game has not started yet";
    return answer.c_str();
  }
  const auto reply = engine::page_console->Execute(line ? line : "");
  answer = reply ? reply->Format() : "";
  return answer.c_str();
}
