"""An SMTP server for the mail sender tests, built on aiosmtpd.

Listens on a free port of 127.0.0.1, prints "PORT <n>" and serves until its standard input
closes. Every accepted message is saved in the folder as <n>.eml (the bytes as received) and
taken apart with Python's own e-mail parser: <n>.part<i> holds the decoded payload of the i-th
leaf part, <n>.parts.json its file name and content type, <n>.env.json the envelope. Every
authentication attempt is appended to auth.log.

    smtp_sink.py FOLDER [--tls CERT KEY] [--auth] [--auth-without-tls]
"""
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

USER = b"mailer"
PASSWORD = b"s3cr\xc3\xa9t"  # UTF-8


class Saver:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        message = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for index, part in enumerate(p for p in message.walk() if not p.is_multipart()):
            with open("%s.part%d" % (base, index), "wb") as f:
                f.write(part.get_payload(decode=True) or b"")
            parts.append({"filename": part.get_filename(),
                          "content_type": part.get_content_type()})
        with open(base + ".parts.json", "w") as f:
            json.dump({"parts": parts, "subject": message["subject"],
                       "date": message["date"], "to": message["to"],
                       "date_valid": message["date"].datetime is not None}, f)
        with open(base + ".env.json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos}, f)
        return "250 OK"


class StandardPrompts(SMTP):
    # The LOGIN prompts most servers send.
    AuthLoginUsernameChallenge = "Username:"
    AuthLoginPasswordChallenge = "Password:"


def main():
    folder = sys.argv[1]
    args = sys.argv[2:]
    tls = None
    if "--tls" in args:
        i = args.index("--tls")
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args[i + 1], args[i + 2])
    auth = "--auth" in args or "--auth-without-tls" in args

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == USER
              and auth_data.password == PASSWORD)
        with open(os.path.join(folder, "auth.log"), "a") as f:
            f.write("%s %s %s\n" % (mechanism, getattr(auth_data, "login", b"").decode(),
                                    "ok" if ok else "refused"))
        return AuthResult(success=ok)

    handler = Saver(folder)
    loop = asyncio.new_event_loop()

    def factory():
        return StandardPrompts(handler, hostname="sink.test", tls_context=tls,
                               authenticator=authenticator if auth else None,
                               auth_require_tls="--auth-without-tls" not in args)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.add_reader(sys.stdin.fileno(), lambda: sys.stdin.read() or loop.stop())
    loop.run_forever()


if __name__ == "__main__":
    main()
