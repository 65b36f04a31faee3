# A real SMTP server on loopback for the messaging tests (aiosmtpd from Debian). It prints
# its port, then stores every message it accepts as <n>.eml with a <n>.json summary that the
# tests read: envelope, log-in, TLS, decoded headers and every part's bytes. With --replies the
# end of each message gets the next of those answers ("451", "550", "drop" closes the
# connection before answering; past the list every message is accepted); the log-in and
# message attempts are counted in auth.count and data.count.
import argparse, base64, email, email.header, email.policy, json, os, socket, ssl, sys, threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--mode", choices=["plain", "starttls", "smtps"], default="starttls")
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--replies", default="")
args = parser.parse_args()

count = 0
lock = threading.Lock()
replies = [r for r in args.replies.split(",") if r]
attempts = {"auth": 0, "data": 0}


def counted(name):
    with lock:
        attempts[name] += 1
        n = attempts[name]
    with open(os.path.join(args.dir, name + ".count.tmp"), "w") as f:
        f.write(str(n))
    os.rename(os.path.join(args.dir, name + ".count.tmp"), os.path.join(args.dir, name + ".count"))
    return n


class Handler:
    async def handle_DATA(self, server, session, envelope):
        global count
        n = counted("data")
        if n <= len(replies):
            reply = replies[n - 1]
            if reply == "drop":
                server.transport.abort()
                return "421 closing"
            if reply == "451":
                return "451 Requested action aborted: try again later"
            if reply == "550":
                return "550 Mailbox unavailable: refused"
        with lock:
            count += 1
            n = count
        raw = envelope.original_content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for part in (msg.walk() if msg.is_multipart() else [msg]):
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({"type": part.get_content_type(), "charset": part.get_content_charset(),
                          "filename": part.get_filename(), "data": base64.b64encode(payload).decode()})
        summary = {
            "mail_from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
            "login": session.auth_data if session.authenticated else None,
            "tls": session.ssl is not None or args.mode == "smtps",
            "subject": str(msg["Subject"]), "from": str(msg["From"]), "to": str(msg["To"]),
            "bcc_header": msg["Bcc"] is not None, "x_mailer": str(msg["X-Mailer"]),
            "content_type": msg.get_content_type(), "parts": parts,
        }
        with open(os.path.join(args.dir, "%d.eml" % n), "wb") as f:
            f.write(raw)
        with open(os.path.join(args.dir, "%d.json.tmp" % n), "w") as f:
            json.dump(summary, f)
        os.rename(os.path.join(args.dir, "%d.json.tmp" % n), os.path.join(args.dir, "%d.json" % n))
        return "250 Message accepted for delivery"


def authenticate(server, session, envelope, mechanism, auth_data):
    counted("auth")
    ok = auth_data.login.decode() == args.user and auth_data.password.decode() == args.password
    return AuthResult(success=ok, handled=False, auth_data=auth_data.login.decode() if ok else None)


with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]

context = None
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticate if args.user else None,
              auth_required=bool(args.user), auth_require_tls=True)
if args.mode == "starttls":
    kwargs.update(tls_context=context, require_starttls=True)
elif args.mode == "smtps":
    # The whole session is TLS; the server's own "AUTH only after STARTTLS" rule does not see
    # that, so it is left to the TLS layer.
    kwargs.update(ssl_context=context, auth_require_tls=False)
controller = Controller(Handler(), **kwargs)
if args.mode == "smtps":
    # The controller's own readiness probe cannot speak TLS; it is told where to connect.
    controller.ssl_context = context
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
