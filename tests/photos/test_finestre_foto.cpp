/*
 * GUI tests for the vehicle photo windows, driven the way an operator would use them. The fixture
 * sets up a test program, a fake camera and a ScattoIngresso that writes into the program's data
 * folder. apriParcheggio opens the parking window and hooks that snapshot to it, so an F6 entry
 * can save a photo. apriWebCam opens the WebCam window with a callback that reports the stay
 * selected in the parking window. Each test then checks the resulting photo files through fileDi,
 * along with the dialogs (Scorri_foto, Show_foto, Driver_per_cancellare, PaginaFoto) that list or
 * show them.
 */
#include "parking/ModelloTabellone.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/uscite_sql.h"
#include "photos/Driver_per_cancellare.h"
#include "photos/PaginaFoto.h"
#include "photos/ScattoIngresso.h"
#include "photos/Scorri_foto.h"
#include "photos/Show_foto.h"
#include "photos/WebCam.h"
#include "photos/foto_veicoli.h"
#include "support/dialoghi_di_prova.h"
#include "support/fotocamera_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// Returns the first child button whose text matches exactly, or nullptr when none does. The match
// is exact, so the trailing space in "Salva " must be kept.
QPushButton* pulsante(QWidget* w, const QString& testo) {
    for (QPushButton* p : w->findChildren<QPushButton*>())
        if (p->text() == testo) return p;
    return nullptr;
}

class FotoVeicoli : public testing::Test {
  protected:
    // Fixes the clock before any window is created, so entry times are predictable; the photo list
    // later expects "09:41". It also writes the Festivi_SI_NO key as false before any window can
    // read it.
    void SetUp() override {
        m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(9, 41)));
        m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
    }
    // Hooking m_scatto to the window is what lets F6 entries take a photo. ASSERT_TRUE inside a
    // void helper only leaves the helper, not the calling test.
    void apriParcheggio() {
        m_parcheggio = std::make_unique<Parcheggio_a_tempo>(m_prova.programma(), m_ricevute);
        m_parcheggio->impostaScatto(&m_scatto);
        m_parcheggio->resize(1400, 800);
        m_parcheggio->show();
        m_parcheggio->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_parcheggio.get()));
    }
    void apriWebCam() {
        // The WebCam asks through this callback which stay is selected. The callback yields
        // nullopt when the parking window is not open or no stay is selected, and its conta
        // otherwise. Manual saving uses it.
        m_webcam = std::make_unique<WebCam>(m_scatto, [this]() -> std::optional<qint64> {
            const auto s = m_parcheggio ? m_parcheggio->soggiornoSelezionato() : std::nullopt;
            return s ? std::optional<qint64>(s->conta) : std::nullopt;
        });
        m_webcam->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_webcam.get()));
    }
    // An entry as the operator makes it: plate and F6.
    qint64 ingresso(const QString& targa) {
        // Key presses go to the active window, and showing the WebCam window can take activation
        // away from the parking window, so it is activated again first.
        if (!m_parcheggio->isActiveWindow()) {
            m_parcheggio->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_parcheggio.get()));
        }
        // The plate is typed into the combo box's line edit. selectAll makes the new plate replace
        // the previous one instead of being appended.
        auto* casella = m_parcheggio->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
        casella->setFocus();
        casella->selectAll();
        digita(targa);
        premi(Qt::Key_F6);
        // After F6 the new stay is the selected one. Its conta names the photo file; 0 comes back
        // when nothing is selected.
        const auto s = m_parcheggio->soggiornoSelezionato();
        EXPECT_TRUE(s && s->targa == targa);
        return s ? s->conta : 0;
    }
    // The expected photo path is the Photos folder under the data folder plus the conta-based file
    // name, for example 57 gives "57.bmp".
    QString fileDi(qint64 conta) {
        return foto_veicoli::cartella(m_prova.programma().cartellaDati) + foto_veicoli::nomeFile(conta);
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
    FotocameraDiProva m_camera;
    // This member depends on m_camera and m_prova, which are declared above it and so are
    // constructed first.
    ScattoIngresso m_scatto{m_camera, m_prova.programma().cartellaDati};
    std::unique_ptr<Parcheggio_a_tempo> m_parcheggio;
    std::unique_ptr<WebCam> m_webcam;
};

TEST_F(FotoVeicoli, IngressoConLaWebCamApertaSalvaLaFotoELaStrisciaLaMostra) {
    apriParcheggio();
    const qint64 primo = ingresso(QStringLiteral("AB123CD"));  // window closed: no photo
    EXPECT_FALSE(QFileInfo::exists(fileDi(primo)));

    apriWebCam();
    EXPECT_EQ(m_camera.avvii, 1);  // the preview starts on opening
    // The frame is sent before the entry. The entry saves the latest frame of the running preview
    // instead of waiting for a new one.
    m_camera.invia(FotocameraDiProva::fotogramma(QStringLiteral("AB 777 XY")));
    salvaSchermata(m_webcam.get(), QStringLiteral("webcam_anteprima"));
    const qint64 secondo = ingresso(QStringLiteral("XY777ZZ"));
    EXPECT_EQ(m_camera.avvii, 1);  // the entry takes the running preview's frame: no restart
    ASSERT_TRUE(QFileInfo::exists(fileDi(secondo))) << fileDi(secondo).toStdString();
    const QImage foto(fileDi(secondo));
    // The saved photo is a 320×240 BMP named after the second stay's number.
    EXPECT_EQ(foto.size(), QSize(320, 240));
    EXPECT_EQ(QFileInfo(fileDi(secondo)).suffix(), QStringLiteral("bmp"));

    // the strip: only the board's stays with a photo; Conferma starts that exit
    alProssimoDialogo([&](QWidget* d) {
        // The handler has to be registered before mostraFotoVeicoli below opens the strip dialog.
        auto* striscia = qobject_cast<Scorri_foto*>(d);
        ASSERT_NE(striscia, nullptr);
        // Only the second stay is listed, because the first was entered while the WebCam window
        // was closed and has no file.
        EXPECT_EQ(striscia->elencate(), std::vector<qint64>{secondo});
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("targa"))->text(), QStringLiteral("XY777ZZ"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("tipoSosta"))->text(), QStringLiteral("ORARIO"));
        salvaSchermata(d, QStringLiteral("striscia_foto"));
        pulsante(d, QStringLiteral("Conferma"))->click();
    });
    m_parcheggio->mostraFotoVeicoli();
    // an hourly exit confirms by itself: the shown vehicle is out, the other still in
    EXPECT_TRUE(uscite_sql::soggiorno(m_prova.db(), secondo)->uscito);
    EXPECT_FALSE(uscite_sql::soggiorno(m_prova.db(), primo)->uscito);

    // closed window: no more photos, even though frames still come
    m_webcam->close();
    // Closing the window stops the camera. The test then starts the camera directly and sends a
    // frame, which shows that the photo depends on the window being open, not on the camera
    // running.
    EXPECT_FALSE(m_camera.inFunzione());
    m_camera.avvia(0);
    m_camera.invia(FotocameraDiProva::fotogramma(QStringLiteral("ZZ")));
    const qint64 terzo = ingresso(QStringLiteral("ZZ111ZZ"));
    EXPECT_FALSE(QFileInfo::exists(fileDi(terzo)));
}

TEST_F(FotoVeicoli, SenzaTelecameraGliIngressiProcedonoENienteVieneMostrato) {
    // A fake camera with an empty device list stands for a machine with no camera. The local
    // ScattoIngresso below replaces the fixture's snapshot for the first entry.
    FotocameraDiProva nessuna(QStringList{});
    ScattoIngresso scatto(nessuna, m_prova.programma().cartellaDati);
    apriParcheggio();
    m_parcheggio->impostaScatto(&scatto);
    WebCam webcam(scatto, [] { return std::optional<qint64>(); });
    webcam.show();
    EXPECT_TRUE(webcam.findChild<QLabel*>(QStringLiteral("statoWebCam"))
                    ->text()
                    .startsWith(QStringLiteral("Nessuna telecamera")));
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    EXPECT_GT(conta, 0);
    EXPECT_FALSE(QFileInfo::exists(fileDi(conta)));
    // With no camera the entry goes ahead and no message is shown to the operator.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // a camera that is on but has sent nothing yet: no waiting, no photo
    m_parcheggio->impostaScatto(&m_scatto);
    apriWebCam();
    const qint64 altro = ingresso(QStringLiteral("CD456EF"));
    EXPECT_FALSE(QFileInfo::exists(fileDi(altro)));

    // With no photo on file, the strip lists nothing and shows the "nessunaFoto" label. Conferma
    // is disabled, so Chiudi is the only way out.
    alProssimoDialogo([](QWidget* d) {
        EXPECT_TRUE(qobject_cast<Scorri_foto*>(d)->elencate().empty());
        EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("nessunaFoto"))->isVisibleTo(d));
        EXPECT_FALSE(pulsante(d, QStringLiteral("Conferma"))->isEnabled());
        pulsante(d, QStringLiteral("Chiudi"))->click();
    });
    m_parcheggio->mostraFotoVeicoli();
}

TEST_F(FotoVeicoli, FotoNonScrivibileAvvisaELaSostaResta) {
    apriParcheggio();
    // a file where the photo folder should be: the folder cannot be made
    QFile ostacolo(m_prova.programma().cartellaDati + QStringLiteral("Photos"));
    // An empty file is created at the path where the photo folder should go.
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    apriWebCam();
    m_camera.invia(FotocameraDiProva::fotogramma(QStringLiteral("AB 123 CD")));
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    EXPECT_GT(conta, 0);
    // The failed save leaves exactly one notification, and the entry itself is still recorded
    // (conta > 0).
    EXPECT_EQ(m_prova.messaggi().notifiche(),
              QStringList({"Attenzione!! Si è verificato un errore con la webCam"}));
}

TEST_F(FotoVeicoli, SalvaAManoLaFotoDellaRigaSceltaCreandoLaCartella) {
    apriParcheggio();
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    // The folder does not exist yet. The manual save has to create it.
    ASSERT_FALSE(QDir(foto_veicoli::cartella(m_prova.programma().cartellaDati)).exists());
    apriWebCam();
    m_camera.invia(FotocameraDiProva::fotogramma(QStringLiteral("A MANO")));
    // The manual save writes the latest frame under the number of the stay the callback reports,
    // which is the stay just entered.
    pulsante(m_webcam.get(), QStringLiteral("Salva "))->click();
    EXPECT_EQ(QImage(fileDi(conta)).size(), QSize(320, 240));
}

TEST_F(FotoVeicoli, FotoSingolaMancanteEListaDelleFoto) {
    // No photo exists for stay 57. The single-photo window shows exactly one message instead of
    // opening.
    Show_foto::apri(m_prova.programma(), 57, nullptr);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("immagine Veicolo"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione!! Non esiste foto per questo veicolo!!"));

    apriParcheggio();
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    const QString cartella = foto_veicoli::cartella(m_prova.programma().cartellaDati);
    // One photo is named after a stay and one, abc.bmp, is not, so the list has a row without stay
    // data.
    ASSERT_TRUE(
        ScattoIngresso::salva(m_prova.programma().cartellaDati, conta, FotocameraDiProva::fotogramma("X")));
    ASSERT_TRUE(FotocameraDiProva::fotogramma("Y").save(cartella + QStringLiteral("abc.bmp"), "BMP"));

    alProssimoDialogo([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Foto Veicolo"));
        pulsante(d, QStringLiteral("Chiudi"))->click();
    });
    Show_foto::apri(m_prova.programma(), conta, nullptr);

    Driver_per_cancellare elenco(m_prova.programma());
    elenco.show();
    elenco.scegli(0);  // by name: the stay's photo first, then abc.bmp
    EXPECT_EQ(elenco.didascalia(QStringLiteral("Targa:")), QStringLiteral("AB123CD"));
    EXPECT_EQ(elenco.didascalia(QStringLiteral("Entrata:")), QStringLiteral("09:41"));
    EXPECT_EQ(elenco.didascalia(QStringLiteral("Veicolo:")), QStringLiteral("MARCA MODELLO (AB123CD)"));
    salvaSchermata(&elenco, QStringLiteral("lista_foto"));
    elenco.scegli(1);
    // abc.bmp matches no stay, so its captions stay empty.
    EXPECT_TRUE(elenco.didascalia(QStringLiteral("Targa:")).isEmpty());
    EXPECT_TRUE(elenco.didascalia(QStringLiteral("Tipo:")).isEmpty());

    // the photos by default; "All" lists the folder's other files too
    auto* griglia = elenco.findChild<QTableView*>(QStringLiteral("elencoFoto"));
    // A non-photo file goes into the same folder. "All" counts the two BMPs plus this file, while
    // filtroTxt leaves only it; column 1 of the grid holds the file name.
    QFile altro(cartella + QStringLiteral("leggimi.txt"));
    ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
    altro.close();
    elenco.findChild<QRadioButton*>(QStringLiteral("filtroAll"))->click();
    EXPECT_EQ(griglia->model()->rowCount(), 3);
    elenco.findChild<QRadioButton*>(QStringLiteral("filtroTxt"))->click();
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    EXPECT_EQ(griglia->model()->index(0, 1).data().toString(), QStringLiteral("leggimi.txt"));

    PaginaFoto pagina(m_prova.programma());
    // The page reports the folder's size, which is nonzero now that two photos exist.
    EXPECT_NE(pagina.findChild<QLabel*>(QStringLiteral("dimensioneFoto"))->text(), QStringLiteral("0 byte"));
    // Changing the spin box writes Giorni_Foto to the settings right away, before the page is even
    // shown.
    pagina.findChild<QSpinBox*>(QStringLiteral("giorniFoto"))->setValue(7);
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Giorni_Foto), 7);
    pagina.show();
    salvaSchermata(&pagina, QStringLiteral("opzioni_lista_auto"));
}

}  // namespace
