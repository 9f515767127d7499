"""A throw-away FTP server for the upload tests: 127.0.0.1 only, on a free port.

Reads one JSON line from stdin: {"root": DIR, "users": [{"name", "password", "writable", "failAfterData"}]};
prints the port it listens on, then serves until killed. A "failAfterData" user's uploads are received whole and
then answered with 451 instead of 226, as a server whose disk fills up would. Credentials come through stdin so they never show in a process list.
"""
import json
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


FAILING_USERS = set()


class FailingDTPHandler(DTPHandler):
    def close(self):
        if (self.cmd_channel.username in FAILING_USERS and self._resp
                and self._resp[0].startswith("226")):
            self._resp = ("451 Local error in processing.", self._resp[1])
        DTPHandler.close(self)


def main():
    config = json.loads(sys.stdin.readline())
    authorizer = DummyAuthorizer()
    for user in config["users"]:
        authorizer.add_user(user["name"], user["password"], config["root"],
                            perm="elradfmw" if user["writable"] else "elr")
        if user.get("failAfterData"):
            FAILING_USERS.add(user["name"])
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = FailingDTPHandler
    handler.banner = "test server"
    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
