#!/usr/bin/env python3
"""Serves the web build with the headers its threads need (cross-origin isolation).

  serve.py DIR                 http on 127.0.0.1:8080 (a browser on this machine)
  serve.py DIR --lan           https on every interface, port 8443, with a self-signed
                               certificate: a phone on the same network opens the printed address
                               (browsers give threads only to https pages and localhost)
  --port N, --host ADDRESS     another port (0: any free one) or address

A file with a compressed copy beside it (FILE.br, FILE.gz, made by the build) goes out compressed
to a browser that accepts that encoding, as a web server serving precompressed files does.
"""
import argparse
import functools
import http.server
import os
import socket
import ssl
import subprocess
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    # Best first: brotli, then gzip.
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def accepted_encodings(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, quality = part.strip().partition(";")
            if quality.strip().replace(" ", "") not in ("q=0", "q=0.0"):
                accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = self.accepted_encodings()
            for encoding, suffix in self.encodings:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_compressed(path, path + suffix, encoding)
        return super().send_head()

    def send_compressed(self, path, compressed, encoding):
        try:
            body = open(compressed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("BUSGAME_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def self_signed_certificate(folder):
    """A certificate for the LAN address, made once with openssl and kept in `folder`."""
    os.makedirs(folder, exist_ok=True)
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "825",
                        "-subj", "/CN=busgame", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
    return cert, key


def lan_address():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("10.255.255.255", 1))  # no packet is sent: only the route is looked up
            return probe.getsockname()[0]
        except OSError:
            return "127.0.0.1"


def main():
    parser = argparse.ArgumentParser(description="Serve the web build of the game.")
    parser.add_argument("folder")
    parser.add_argument("--lan", action="store_true", help="https on every interface, for a phone")
    parser.add_argument("--host")
    parser.add_argument("--port", type=int)
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "index.html")):
        sys.exit(f"error: {options.folder} holds no index.html: build the web preset first")
    host = options.host or ("0.0.0.0" if options.lan else "127.0.0.1")
    port = options.port if options.port is not None else (8443 if options.lan else 8080)
    handler = functools.partial(IsolatedHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    scheme = "http"
    if options.lan:
        cache = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "busgame-web", "tls")
        cert, key = self_signed_certificate(cache)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    shown = lan_address() if host == "0.0.0.0" else host
    port = server.server_address[1]  # the port given, or the one the system chose for 0
    print(f"Bus Game: open {scheme}://{shown}:{port}/ (Ctrl+C stops)", flush=True)
    if options.lan:
        print("The certificate is self-signed: the phone's browser asks once to go on.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
