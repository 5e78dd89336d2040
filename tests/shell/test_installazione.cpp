/*
 * Drives the installation dialog and the program start through their widgets, using a message
 * service that records what would be shown. The dialog refuses a password shorter than six
 * characters and stays open, then accepts a valid one and returns the password with the data
 * folder it was built with. A first start in an empty settings folder opens the installation
 * dialog, which a queued callback fills and submits, and installs. A second start opens what the
 * first wrote. A start whose archive file was removed shows one error, titled with the firm name,
 * and returns no value.
 */
#include "config/impostazioni.h"
#include "shell/FinestraInstallazione.h"
#include "shell/avvio_programma.h"
#include "shell/credenziali.h"
#include "shell/utenti_sql.h"
#include "support/dialoghi_di_prova.h"
#include "support/messaggi_di_prova.h"
#include "support/schermata.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Finds the line edit by object name and selects its whole text, so the typed keys replace what
// the box held instead of adding to it. ASSERT_NE in a void helper returns only from the helper,
// so the test goes on after a missing box.
void scrivi(QWidget* finestra, const char* casella, const QString& testo) {
    auto* c = finestra->findChild<QLineEdit*>(QString::fromLatin1(casella));
    ASSERT_NE(c, nullptr) << casella;
    c->selectAll();
    QTest::keyClicks(c, testo);
}

TEST(FinestraInstallazione, PasswordVerificataPrimaDiInstallare) {
    MessaggiDiProva messaggi;
    FinestraInstallazione finestra(QStringLiteral("/tmp/dati/"), messaggi);
    finestra.show();
    salvaSchermata(&finestra, QStringLiteral("installazione"));

    scrivi(&finestra, "casellaPassword", QStringLiteral("corta"));
    scrivi(&finestra, "casellaConferma", QStringLiteral("corta"));
    // Return in the confirmation box submits the dialog; the five-character password must produce
    // exactly this one message.
    QTest::keyClick(finestra.findChild<QLineEdit*>(QStringLiteral("casellaConferma")), Qt::Key_Return);
    EXPECT_EQ(messaggi.testi(),
              QStringList{"LA PASSWORD DELL'AMMINISTRATORE DEVE AVERE ALMENO 6 CARATTERI."});
    // A refused password leaves the dialog open, so the same window can be tried again below.
    EXPECT_TRUE(finestra.isVisible());

    scrivi(&finestra, "casellaPassword", QStringLiteral("Garage2026"));
    scrivi(&finestra, "casellaConferma", QStringLiteral("Garage2026"));
    QTest::keyClick(finestra.findChild<QLineEdit*>(QStringLiteral("casellaConferma")), Qt::Key_Return);
    // The second submit on the same window is accepted, so the earlier refusal left the dialog
    // usable.
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(finestra.dati().passwordAmministratore, QStringLiteral("Garage2026"));
    // The data folder comes from the constructor, because this test never types into a folder box.
    EXPECT_EQ(finestra.dati().cartellaDati, QStringLiteral("/tmp/dati/"));
}

// The first start installs; the second finds what the first made.
TEST(AvvioProgramma, PrimoAvvioPoiSecondo) {
    QTemporaryDir programma, dati;
    const QString cartellaDati = dati.path() + QStringLiteral("/archivio/");
    Impostazioni impostazioni(programma.path() + QLatin1Char('/'));
    MessaggiDiProva messaggi;

    // Queued before the start, so the installation dialog that the start opens is filled and
    // submitted by this callback instead of waiting for a user.
    alProssimoDialogo([&](QWidget* finestra) {
        scrivi(finestra, "casellaCartella", cartellaDati);
        scrivi(finestra, "casellaDitta", QStringLiteral("Autorimessa D'Angelo"));
        scrivi(finestra, "casellaPassword", QStringLiteral("Garage2026"));
        scrivi(finestra, "casellaConferma", QStringLiteral("Garage2026"));
        QTest::keyClick(finestra->findChild<QLineEdit*>(QStringLiteral("casellaConferma")), Qt::Key_Return);
    });
    auto primo = apriDatiDelProgramma(impostazioni, messaggi);
    // On failure, the collected message texts are printed to show why the start gave up.
    ASSERT_TRUE(primo.has_value()) << messaggi.testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(primo->cartellaDati, cartellaDati);
    EXPECT_TRUE(messaggi.mostrati().empty());
    // Destroys what the first start opened before the second start opens the same folder again.
    primo.reset();

    auto secondo = apriDatiDelProgramma(impostazioni, messaggi);
    ASSERT_TRUE(secondo.has_value());
    EXPECT_EQ(secondo->nome.ditta, QStringLiteral("Autorimessa D'Angelo"));
    // The administrator password is checked against the hash stored for that user, so the
    // installation must have hashed and saved it.
    EXPECT_TRUE(
        credenziali::verificaPassword(utenti_sql::hashDi(*secondo->archivio, QStringLiteral("administrator")),
                                      QStringLiteral("Garage2026")));
}

TEST(AvvioProgramma, ArchivioCancellatoMostraIlMessaggioEChiude) {
    QTemporaryDir programma, dati;
    Impostazioni impostazioni(programma.path() + QLatin1Char('/'));
    avvio_archivio::Installazione d;
    d.cartellaDati = dati.path() + QLatin1Char('/');
    d.nome = {QStringLiteral("GARAGE SUD"), QString()};
    d.passwordAmministratore = QStringLiteral("Garage2026");
    // Installs directly without the dialog, then removes the archive file, so the settings name a
    // folder that lacks it.
    avvio_archivio::installa(impostazioni, d);
    QFile::remove(d.cartellaDati + QStringLiteral("db_stalvo.mdb"));

    MessaggiDiProva messaggi;
    EXPECT_FALSE(apriDatiDelProgramma(impostazioni, messaggi).has_value());
    ASSERT_EQ(messaggi.mostrati().size(), 1u);
    // The error box takes its title from the firm name given at install.
    EXPECT_EQ(messaggi.mostrati()[0].titolo, QStringLiteral("GARAGE SUD"));
    EXPECT_EQ(messaggi.mostrati()[0].icona, ServizioMessaggi::Icona::Errore);
    EXPECT_TRUE(messaggi.mostrati()[0].testo.startsWith(QStringLiteral("PERCORSO DATI NON TROVATO!")));
}

}  // namespace
