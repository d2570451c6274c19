# Names the web build: a stamp of every file the page loads, written to build.json (the page shows
# it) and into the service worker with the list of files it keeps for offline starts.
#   cmake -DPAGE_DIR=DIR -DTEMPLATE=web/sw.js -P cmake/WebBuildStamp.cmake
file(GLOB_RECURSE files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
# The server and the worker itself are not the page's, and the compressed copies beside the files
# are the server's to send (the browser keeps what they decode to); the stamp is of the rest.
list(REMOVE_ITEM files serve.py sw.js build.json)
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT files)
set(hashes "")
foreach(file ${files})
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 stamp "${hashes}")
string(SUBSTRING ${stamp} 0 16 BUSGAME_BUILD)
file(WRITE ${PAGE_DIR}/build.json "{\"build\": \"${BUSGAME_BUILD}\"}\n")
set(BUSGAME_FILES "\"./\", \"build.json\"")
foreach(file ${files})
  string(APPEND BUSGAME_FILES ", \"${file}\"")
endforeach()
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
