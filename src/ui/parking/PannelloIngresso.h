#pragma once

#include "parking/listino.h"
#include "parking/parcheggio_sql.h"

#include <QGroupBox>
#include <optional>

struct Programma;
class PannelloTariffe;
class ServizioRicevute;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry panel of the timed-parking window: kind, plate, brand, model,
// category, clock and date, and the two ways in (Conferma and the function keys).
class PannelloIngresso final : public QGroupBox {
    Q_OBJECT
  public:
    PannelloIngresso(Programma& programma, ServizioRicevute& ricevute, PannelloTariffe& tariffe,
                     QWidget* genitore = nullptr);

    // Reloads kinds, auxiliary tariffs, prices and the brand and model drop-downs
    // (the plate box asks the archive as the operator types).
    void ricarica();
    // Prices and auxiliary tariffs again (changed in the options meanwhile).
    void ricaricaTariffe();
    // The clock and date boxes from the program's clock.
    void aggiornaOrologio();

    void registraConConferma();
    // F2-F12: true when the key is an entry key here (it was handled).
    bool registraConTasto(int tasto);
    void focusSullaTarga();
    void focusSulTipo();

    QString tipoSelezionato() const;
    // Selects the first kind that begins with `tipo`.
    void selezionaTipo(const QString& tipo);
    QString categoriaCorrente() const { return m_categoria; }
    QLineEdit* casellaTarga() const;

  signals:
    void ingressoRegistrato(qint64 conta);
    // F1, or a plate already inside that the operator wants out.
    void uscitaRichiesta(const QString& targa);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    struct Scelta {
        TipoSosta tipoSosta;
        QString categoria;
    };

    bool registra(std::optional<QString> letteraTasto);
    std::optional<Scelta> scegliCategoriaOConvenzione(const QString& tipo);
    void invioSullaTarga();
    bool uscitaDallaTarga();
    bool controllaLunghezza(QComboBox* casella, const QString& messaggio);
    void impostaCategoria(const QString& lettera);
    void mettiProssimoNumero();
    void aggiornaLegenda();
    void avvisa(const QString& titolo, const QString& testo, int icona);
    bool modalitaProgressiva() const;

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    PannelloTariffe& m_tariffe;
    std::optional<Listino> m_listino;
    std::vector<TariffaAusiliaria> m_ausiliarie;
    QString m_categoria = QStringLiteral("P");
    parcheggio_sql::Anagrafica m_ultimaAnagrafica;

    QComboBox* m_tipo;
    QLabel* m_etichettaTarga;
    QComboBox* m_targa;
    QComboBox* m_marca;
    QComboBox* m_modello;
    QLabel* m_etichettaCategoria;
    QLineEdit* m_ora;
    QLineEdit* m_data;
    QLabel* m_numero;
    QPushButton* m_conferma;
    QCheckBox* m_soloTarga;
    QCheckBox* m_chiediMarca;
    QLabel* m_legenda;
};
