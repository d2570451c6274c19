#pragma once

namespace engine {

class Console;

// Hands the automation console to scripts in the page (BrowserPageConsole.cpp): the page's
// window.busgame.console(line) runs one line between two frames and answers the reply's text,
// as a --script run prints it. The desktop has no page (DesktopPageConsole.cpp does nothing).
// `console` outlives the page's calls.
void ExposeConsoleToPage(Console& console);

}  // namespace engine
