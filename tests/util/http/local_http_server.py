#!/usr/bin/env python3
"""HTTP server of the HTTP client tests, on 127.0.0.1 only.

Usage: local_http_server.py PORT. Records every request as the raw bytes received and answers
from a fixed table of pages; every answer closes its connection. Control pages:
/__log (the recorded requests, each as its length in decimal, a line feed and its bytes),
/__clear (forget them), /__quit (stop). The server also stops after five idle minutes.
"""
import socket
import socketserver
import sys
import threading
import time

UTF8_PAGE = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">'
             '</head><body>\u4e2d\u6587</body></html>').encode('utf-8')
GB2312_PAGE = '<html><head><meta charset="gb2312"></head><body>\u4e2d\u6587</body></html>'.encode('gbk')

PAGES = {
    '/page': (200, 'OK', ['Content-Type: text/plain'], b'hello page'),
    '/empty': (200, 'OK', [], b''),
    '/cookies': (200, 'OK', ['Set-Cookie: a=1; Path=/; HttpOnly',
                             'Set-Cookie: b=2; Expires=Wed, 21 Oct 2037 07:28:00 GMT'], b'cookies set'),
    '/cookies-lower': (200, 'OK', ['set-cookie: low=1; Path=/'], b'lower'),
    '/cookie-delete': (200, 'OK', ['Set-Cookie: old=deleted; Path=/'], b'deleted'),
    '/redirect': (302, 'Found', ['Location: /page'], b'moved'),
    '/utf8': (200, 'OK', ['Content-Type: text/html'], UTF8_PAGE),
    '/gb2312': (200, 'OK', ['Content-Type: text/html'], GB2312_PAGE),
}

log = []
lock = threading.Lock()
last_activity = time.monotonic()


def read_request(sock):
    data = b''
    while b'\r\n\r\n' not in data:
        chunk = sock.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, rest = data.split(b'\r\n\r\n', 1)
    lines = head.split(b'\r\n')
    parts = lines[0].decode('latin-1').split(' ')
    if len(parts) < 3:
        return None
    headers = {}
    for line in lines[1:]:
        name, _, value = line.decode('latin-1').partition(':')
        headers.setdefault(name.strip().lower(), value.strip())
    length = int(headers.get('content-length', '0') or 0)
    while len(rest) < length:
        chunk = sock.recv(65536)
        if not chunk:
            return None
        rest += chunk
    return head + b'\r\n\r\n' + rest[:length], parts[0], parts[1], headers


def answer(sock, method, status, reason, header_lines, body, announced=None):
    out = 'HTTP/1.1 %d %s\r\n' % (status, reason)
    for line in header_lines:
        out += line + '\r\n'
    out += 'Content-Length: %d\r\nConnection: close\r\n\r\n' % (len(body) if announced is None else announced)
    data = out.encode('latin-1') + (b'' if method == 'HEAD' else body)
    sock.sendall(data)


def finish(sock):
    """Ends the connection after everything sent has reached the client: no more to send, then
    read until the client closes its side."""
    try:
        sock.shutdown(socket.SHUT_WR)
        while sock.recv(4096):
            pass
    except OSError:
        pass


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        global last_activity
        sock = self.request
        sock.settimeout(30)
        try:
            request = read_request(sock)
        except OSError:
            return
        if not request:
            return
        raw, method, target, headers = request
        last_activity = time.monotonic()
        path = target
        if '://' in path:
            rest = path.split('://', 1)[1]
            path = '/' + rest.split('/', 1)[1] if '/' in rest else '/'
        if path == '/__log':
            with lock:
                body = b''.join(b'%d\n' % len(r) + r for r in log)
            answer(sock, method, 200, 'OK', [], body)
            return
        if path == '/__clear':
            with lock:
                log.clear()
            answer(sock, method, 200, 'OK', [], b'')
            return
        if path == '/__quit':
            answer(sock, method, 200, 'OK', [], b'')
            threading.Thread(target=self.server.shutdown).start()
            return
        with lock:
            log.append(raw)

        if path == '/slow':
            # Held until the client goes away (its time-out), at most 20 seconds.
            sock.settimeout(20)
            try:
                sock.recv(1)
            except OSError:
                pass
            try:
                answer(sock, method, 200, 'OK', [], b'late')
            except OSError:
                pass
            return
        if path == '/cut':
            # A body announced 8000 bytes long whose connection ends after 3000. It ends in an
            # orderly way: a reset could overtake the bytes sent before it and leave the client
            # without even the response head, now and then.
            answer(sock, method, 200, 'OK', [], b'x' * 3000, announced=8000)
            finish(sock)
            return
        if path == '/auth':
            if headers.get('authorization') == 'Basic dXNlcjpwYXNz':  # user:pass
                answer(sock, method, 200, 'OK', [], b'welcome')
            else:
                answer(sock, method, 401, 'Unauthorized', ['WWW-Authenticate: Basic realm="test"'], b'who are you')
            return
        if path == '/proxy-auth':
            if headers.get('proxy-authorization') == 'Basic cHVzZXI6cHBhc3M=':  # puser:ppass
                answer(sock, method, 200, 'OK', [], b'through')
            else:
                answer(sock, method, 407, 'Proxy Authentication Required',
                       ['Proxy-Authenticate: Basic realm="proxy"'], b'halt')
            return
        status, reason, header_lines, body = PAGES.get(path, (404, 'Not Found', [], b'no such page'))
        answer(sock, method, status, reason, header_lines, body)
        finish(sock)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(('127.0.0.1', int(sys.argv[1])), Handler)

    def watchdog():
        while time.monotonic() - last_activity < 300:
            time.sleep(5)
        server.shutdown()

    threading.Thread(target=watchdog, daemon=True).start()
    server.serve_forever(poll_interval=0.1)


if __name__ == '__main__':
    main()
