#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Usage: server_smtp_di_prova.py MODO CERTIFICATO CHIAVE UTENTE PASSWORD CARTELLA
MODO is "starttls" (plain port that requires STARTTLS before AUTH), "ssl"
(TLS from the first byte) or "chiaro" (no TLS at all, and AUTH accepted in
clear: a client must refuse it). Each message accepted is written to CARTELLA as
N.eml. Prints "PORTA <n>" once it listens on 127.0.0.1, then runs until its
standard input closes.
"""
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    # the plain-text mode warns on purpose; the tests read only the port line
    warnings.simplefilter("ignore")
    logging.disable(logging.WARNING)
    modo, certificato, chiave, utente, password, cartella = sys.argv[1:7]
    contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contesto.load_cert_chain(certificato, chiave)

    def autentica(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == utente
              and auth_data.password.decode() == password)
        return AuthResult(success=ok, handled=False)

    class Raccolta:
        contati = 0

        async def handle_DATA(self, server, session, envelope):
            Raccolta.contati += 1
            with open(os.path.join(cartella, "%d.eml" % Raccolta.contati), "wb") as f:
                f.write(("MAIL FROM: %s\nRCPT TO: %s\n\n" % (envelope.mail_from, ",".join(envelope.rcpt_tos)))
                        .encode())
                f.write(envelope.original_content)
            return "250 OK"

    with socket.socket() as libero:
        libero.bind(("127.0.0.1", 0))
        porta = libero.getsockname()[1]
    parametri = dict(authenticator=autentica, auth_required=True)
    if modo == "starttls":
        controllo = Controller(Raccolta(), hostname="127.0.0.1", port=porta, tls_context=contesto,
                               require_starttls=True, auth_require_tls=True, **parametri)
    elif modo == "chiaro":
        controllo = Controller(Raccolta(), hostname="127.0.0.1", port=porta, auth_require_tls=False, **parametri)
    else:
        # the link is encrypted from the start: no STARTTLS to wait for
        controllo = Controller(Raccolta(), hostname="127.0.0.1", port=porta, ssl_context=contesto,
                               auth_require_tls=False, **parametri)
    controllo.start()
    print("PORTA %d" % porta, flush=True)
    sys.stdin.read()
    controllo.stop()


if __name__ == "__main__":
    main()
