/*
 * Tests user login and management through utenti_sql on both engines, starting from an
 * administrator with a password and one ordinary user created in SetUp. Login trims the name but
 * keeps its case and compares the password exactly as stored; the administrator cannot be renamed
 * or deleted whatever case his stored name has; passwords are stored only in hashed form. The last
 * test checks routines that read tariffs, company rows and the cash periods.
 */
#include "archivio/sql.h"
#include "shell/credenziali.h"
#include "shell/routine_archivio.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <functional>

namespace {

class Utenti : public SuEntrambiIMotori {
  protected:
    // Returns early, writing no user, when the base setup skipped the test or failed fatally.
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        utenti_sql::impostaPassword(db(), QStringLiteral("administrator"), QStringLiteral("Capo2026"));
        utenti_sql::aggiungi(db(), QStringLiteral("mario"), QStringLiteral("banco1"));
    }
};

TEST_P(Utenti, AccessoConNomeEsattoEPasswordSenzaSpazi) {
    // The name is trimmed but its case must match the stored one; the name comes back in upper
    // case.
    const auto mario = utenti_sql::accedi(db(), QStringLiteral(" mario "), QStringLiteral("banco1"));
    ASSERT_TRUE(mario.has_value());
    EXPECT_EQ(mario->utente, QStringLiteral("MARIO"));
    EXPECT_FALSE(mario->amministratore);
    // Name and password are both case-sensitive, so a capital in either is refused.
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("Mario"), QStringLiteral("banco1")).has_value());
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("mario"), QStringLiteral("Banco1")).has_value());
    // the password is compared as it was stored, spaces included
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("mario"), QStringLiteral("  banco1 ")).has_value());
    // Empty name and password find no one.
    EXPECT_FALSE(utenti_sql::accedi(db(), QString(), QString()).has_value());

    const auto amm = utenti_sql::accedi(db(), QStringLiteral("administrator"), QStringLiteral("Capo2026"));
    ASSERT_TRUE(amm.has_value());
    EXPECT_TRUE(amm->amministratore);
    EXPECT_EQ(amm->utente, QStringLiteral("ADMINISTRATOR"));
}

TEST_P(Utenti, AmministratoreConLaMaiuscolaSeCosiRegistrato) {
    // the flag compares in lower case; the name must match as stored (an older
    // archive may hold it so: the program no longer renames him)
    sql::esegui(db(), QStringLiteral("UPDATE Password SET nome_utente = ? WHERE ID_Utente = ?"),
                {QStringLiteral("Administrator"), utenti_sql::elenco(db()).front().id});
    // The administrator flag still holds for a name stored with a capital initial, as long as it
    // is typed as stored.
    const auto amm = utenti_sql::accedi(db(), QStringLiteral("Administrator"), QStringLiteral("Capo2026"));
    ASSERT_TRUE(amm.has_value());
    EXPECT_TRUE(amm->amministratore);
}

TEST_P(Utenti, DoppioniEAmministratoreIntoccabile) {
    // A duplicate name throws, and esiste finds the user even when asked in upper case.
    EXPECT_THROW(utenti_sql::aggiungi(db(), QStringLiteral("mario"), QStringLiteral("x")), ErroreArchivio);
    EXPECT_TRUE(utenti_sql::esiste(db(), QStringLiteral("MARIO")));
    const auto elenco = utenti_sql::elenco(db());
    ASSERT_EQ(elenco.size(), 2u);
    // The first listed user is the administrator and cannot be deleted; deleting mario leaves one
    // user.
    EXPECT_FALSE(utenti_sql::elimina(db(), elenco[0].id));
    EXPECT_TRUE(utenti_sql::elimina(db(), elenco[1].id));
    EXPECT_EQ(utenti_sql::elenco(db()).size(), 1u);
}

// A password is stored and compared as typed; one with spaces at its ends is
// refused when set, since it could never be typed again unseen.
TEST_P(Utenti, PasswordConSpaziAiBordi) {
    const QString messaggio = QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UNO SPAZIO.");
    const qint64 mario = utenti_sql::elenco(db()).back().id;
    // True only for an ErroreArchivio with exactly the message above; no exception, or another
    // message, gives false.
    const auto rifiutata = [&](const std::function<void()>& azione) {
        try {
            azione();
        } catch (const ErroreArchivio& e) {
            return e.messaggio() == messaggio;
        }
        return false;
    };
    EXPECT_TRUE(
        rifiutata([&] { utenti_sql::aggiungi(db(), QStringLiteral("lucia"), QStringLiteral("segreto1 ")); }));
    EXPECT_FALSE(utenti_sql::esiste(db(), QStringLiteral("lucia")));
    EXPECT_TRUE(rifiutata(
        [&] { utenti_sql::modifica(db(), mario, QStringLiteral("mario"), QStringLiteral(" x1")); }));
    EXPECT_TRUE(rifiutata([&] {
        utenti_sql::impostaPassword(db(), QStringLiteral("administrator"), QStringLiteral("Capo2026\t"));
    }));
    // The refusals changed nothing: the old passwords still work and lucia was never added.
    EXPECT_TRUE(utenti_sql::accedi(db(), QStringLiteral("mario"), QStringLiteral("banco1")).has_value());
    EXPECT_TRUE(utenti_sql::passwordAmministratoreGiusta(db(), QStringLiteral("Capo2026")));

    // Spaces inside a password are allowed.
    utenti_sql::aggiungi(db(), QStringLiteral("lucia"), QStringLiteral("turno di notte"));
    EXPECT_TRUE(
        utenti_sql::accedi(db(), QStringLiteral("lucia"), QStringLiteral("turno di notte")).has_value());

    // a user saved with a trailing space before it was refused can still log in
    sql::esegui(db(), QStringLiteral("INSERT INTO Password (nome_utente, password) VALUES (?, ?)"),
                {QStringLiteral("piero"), credenziali::hashPassword(QStringLiteral("segreto1 "))});
    // A hash written directly for a password with a trailing space still logs in when typed
    // exactly, and only so, since login does not trim the password.
    EXPECT_TRUE(utenti_sql::accedi(db(), QStringLiteral("piero"), QStringLiteral("segreto1 ")).has_value());
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("piero"), QStringLiteral("segreto1")).has_value());
}

// Without him nobody could manage users or settings again.
TEST_P(Utenti, AmministratoreNonSiRinominaNeSiElimina) {
    const qint64 amm = utenti_sql::elenco(db()).front().id;
    // A different name, a capitalised one and a longer one are each refused with the same message;
    // ADD_FAILURE marks an attempt that did not throw.
    for (const char* nuovo : {"pippo", "Administrator", "administrator2"}) {
        try {
            utenti_sql::modifica(db(), amm, QString::fromUtf8(nuovo), QString());
            ADD_FAILURE() << "rinominato in " << nuovo;
        } catch (const ErroreArchivio& e) {
            EXPECT_EQ(e.messaggio(), QString::fromUtf8(utenti_sql::kMsgAmministratoreNonRinominabile));
        }
    }
    // The name stays as it was after every refused rename.
    EXPECT_EQ(utenti_sql::elenco(db()).front().nome, QStringLiteral("administrator"));
    EXPECT_FALSE(utenti_sql::elimina(db(), amm));

    // his password still changes, with the name as it is
    utenti_sql::modifica(db(), amm, QStringLiteral(" administrator "), QStringLiteral("Capo2027"));
    // The padded name trims to the stored one, so the edit is accepted and changes the password.
    EXPECT_TRUE(
        utenti_sql::accedi(db(), QStringLiteral("administrator"), QStringLiteral("Capo2027")).has_value());

    // stored with another case by an older archive: still the administrator
    sql::esegui(db(), QStringLiteral("UPDATE Password SET nome_utente = ? WHERE ID_Utente = ?"),
                {QStringLiteral("ADMINISTRATOR"), amm});
    // Stored in upper case he is still protected from deletion and renaming, and both users
    // remain.
    EXPECT_FALSE(utenti_sql::elimina(db(), amm));
    EXPECT_THROW(utenti_sql::modifica(db(), amm, QStringLiteral("mario2"), QString()), ErroreArchivio);
    EXPECT_EQ(utenti_sql::elenco(db()).size(), 2u);
}

TEST_P(Utenti, NessunaPasswordInChiaro) {
    // Neither plain password appears in any stored value.
    QSqlQuery q = sql::esegui(db(), QStringLiteral("SELECT password FROM Password"));
    while (q.next()) {
        EXPECT_FALSE(q.value(0).toString().contains(QStringLiteral("banco1")));
        EXPECT_FALSE(q.value(0).toString().contains(QStringLiteral("Capo2026")));
    }
}

TEST_P(Utenti, RoutineCheLeggonoLArchivio) {
    // A known letter gives its description, an unknown one or a deleted row gives an empty string.
    EXPECT_EQ(descrivi_categoria(db(), QStringLiteral("P")), QStringLiteral("Piccola"));
    EXPECT_EQ(descrivi_categoria(db(), QStringLiteral("K")), QStringLiteral("TARIFFA K"));
    sql::esegui(db(), QStringLiteral("DELETE FROM tariffe_Parcheggio WHERE Lettera = ?"),
                {QStringLiteral("K")});
    EXPECT_EQ(descrivi_categoria(db(), QStringLiteral("K")), QString());
    EXPECT_EQ(descrivi_categoria(db(), QStringLiteral("Z")), QString());

    // Row 1 of the company data has text; row 6 comes back empty.
    EXPECT_EQ(leggi_riga_ditta(db(), 1), QStringLiteral("AUTORIMESSA"));
    EXPECT_EQ(leggi_riga_ditta(db(), 6), QString());

    // No period, and then only a closed one, mean no open cash; an open row makes it open.
    EXPECT_FALSE(cassa_aperta(db()));
    sql::esegui(db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                {QStringLiteral("MARIO"), true});
    EXPECT_FALSE(cassa_aperta(db()));
    sql::esegui(db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                {QStringLiteral("MARIO"), false});
    EXPECT_TRUE(cassa_aperta(db()));
}

SU_ENTRAMBI_I_MOTORI(Utenti);

}  // namespace
