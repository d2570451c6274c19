// The libcurl calls of the web fetch, opened on the first call instead of at process start.
// libcurl brings some 25 shared libraries (TLS, HTTP/2, SSH, LDAP, Kerberos...) that the loader
// would map and relocate before main in every run, while a headless run, which never fetches,
// calls none of this. The functions below stand in for libcurl's own: each opens the library
// once (thread-safe: the first fetch runs on a worker) and forwards to it. Without the library a
// call fails as libcurl fails (no handle, CURLE_FAILED_INIT), and the fetch reports it.
#define CURL_DISABLE_TYPECHECK  // the checks are macros named as the functions defined here
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  bool loaded = false;
};

template <class F>
void Find(void* library, const char* name, F& to, bool& all) {
  to = reinterpret_cast<F>(dlsym(library, name));
  all = all && to != nullptr;
}

// Opened once and kept for the run, as a linked library would be.
const Curl& Library() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return c;
    bool all = true;
    Find(library, "curl_global_init", c.global_init, all);
    Find(library, "curl_easy_init", c.easy_init, all);
    Find(library, "curl_easy_setopt", c.easy_setopt, all);
    Find(library, "curl_easy_perform", c.easy_perform, all);
    Find(library, "curl_easy_getinfo", c.easy_getinfo, all);
    Find(library, "curl_easy_cleanup", c.easy_cleanup, all);
    Find(library, "curl_easy_strerror", c.easy_strerror, all);
    Find(library, "curl_slist_append", c.slist_append, all);
    Find(library, "curl_slist_free_all", c.slist_free_all, all);
    Find(library, "curl_free", c.free, all);
    Find(library, "curl_url", c.url, all);
    Find(library, "curl_url_cleanup", c.url_cleanup, all);
    Find(library, "curl_url_set", c.url_set, all);
    Find(library, "curl_url_get", c.url_get, all);
    c.loaded = all;
    return c;
  }();
  return curl;
}

// The argument's type follows from the option's number range (curl.h's CURLOPTTYPE_*).
CURLcode SetOption(const Curl& c, CURL* handle, CURLoption option, va_list& args) {
  if (option < CURLOPTTYPE_OBJECTPOINT) return c.easy_setopt(handle, option, va_arg(args, long));
  if (option < CURLOPTTYPE_FUNCTIONPOINT || option >= CURLOPTTYPE_BLOB) {
    return c.easy_setopt(handle, option, va_arg(args, void*));
  }
  if (option < CURLOPTTYPE_OFF_T) {
    using Callback = void (*)();
    return c.easy_setopt(handle, option, va_arg(args, Callback));
  }
  return c.easy_setopt(handle, option, va_arg(args, curl_off_t));
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const Curl& c = Library();
  return c.loaded ? c.global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const Curl& c = Library();
  return c.loaded ? c.easy_init() : nullptr;
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const Curl& c = Library();
  if (!c.loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  const CURLcode result = SetOption(c, handle, option, args);
  va_end(args);
  return result;
}

CURLcode curl_easy_perform(CURL* handle) {
  const Curl& c = Library();
  return c.loaded ? c.easy_perform(handle) : CURLE_FAILED_INIT;
}

// Every CURLINFO takes a pointer to where the answer goes.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const Curl& c = Library();
  if (!c.loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  void* answer = va_arg(args, void*);
  va_end(args);
  return c.easy_getinfo(handle, info, answer);
}

void curl_easy_cleanup(CURL* handle) {
  if (const Curl& c = Library(); c.loaded) c.easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  const Curl& c = Library();
  return c.loaded ? c.easy_strerror(code) : "libcurl.so.4 could not be opened";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const Curl& c = Library();
  return c.loaded ? c.slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (const Curl& c = Library(); c.loaded) c.slist_free_all(list);
}

void curl_free(void* p) {
  if (const Curl& c = Library(); c.loaded) c.free(p);
}

CURLU* curl_url() {
  const Curl& c = Library();
  return c.loaded ? c.url() : nullptr;
}

void curl_url_cleanup(CURLU* handle) {
  if (const Curl& c = Library(); c.loaded) c.url_cleanup(handle);
}

CURLUcode curl_url_set(CURLU* handle, CURLUPart what, const char* part, unsigned int flags) {
  const Curl& c = Library();
  return c.loaded ? c.url_set(handle, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* handle, CURLUPart what, char** part, unsigned int flags) {
  const Curl& c = Library();
  return c.loaded ? c.url_get(handle, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

}  // extern "C"
