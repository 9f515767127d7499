"""A throw-away FTP server for the upload tests: 127.0.0.1 only, on a free port.

Reads one JSON line from stdin: {"root": DIR, "users": [{"name", "password", "writable"}]}; prints the port it
listens on, then serves until killed. Credentials come through stdin so they never show in a process list.
"""
import json
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    config = json.loads(sys.stdin.readline())
    authorizer = DummyAuthorizer()
    for user in config["users"]:
        authorizer.add_user(user["name"], user["password"], config["root"],
                            perm="elradfmw" if user["writable"] else "elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "test server"
    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
