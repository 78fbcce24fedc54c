#pragma once
// The native manager of the test company (CNPJ of the test certificate, in
// SP, homologation) with its NF-e components pointed at the local tax
// services, and NF-e typed in "D" with items, instalments and their layout
// data, as the note generation leaves them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "PastaDoTeste.h"
#include "SefazFixture.h"
#include "support/ErpFixture.h"

class TF_eDoc;
class TF_eDoc_Base;
class TF_eDoc_Nativo;
namespace rtl {
class TStringList;
}
namespace edoc_test {
class TServidorSmtp;
}
namespace rpt {
class TCustomReport;
}
namespace vcl {
class TComboBox;
}

namespace fiscaltest {

// The texts of each page of the report as generated, one string a page,
// the texts one a line.
std::vector<std::string> TextosDoRelatorio(rpt::TCustomReport& r);

// The visible buttons of the manager's operations group that lie over one
// another, "first / second" by caption; empty when each can be clicked.
std::vector<std::string> BotoesSobrepostos(const TF_eDoc_Base& t);

// The owner-drawn mode box of a company without FS-DA, its FS-DA item
// second: that item is drawn in grey (on white when highlighted), the first
// in black, the third highlighted in white, each text at the item's top left.
void ConfereDesenhoModoSemFSDA(vcl::TComboBox& modo);

// "Envia" twice over a selection its checks refuse: the refusal each time,
// and not one notification or attachment more, no carrier mail in the log.
void EnvioRecusadoNadaAvisa(testsupport::ErpDatabase& erp, TF_eDoc_Base& t);

// A plant's register texts past the 60 characters the issuer's name,
// street and town take in the NF-e, CT-e and MDF-e.
struct TEmitenteLongo {
    static inline const std::string nome = "COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO SUDOESTE GOIANO";
    static inline const std::string rua = "RODOVIA GO 174 KM 12 SAIDA PARA MONTIVIDIU ZONA RURAL FAZENDA SAO JOAO";
    static inline const std::string cidade = "CURITIBA - DISTRITO INDUSTRIAL DA CIDADE INDUSTRIAL DE CURITIBA CIC";
};

struct TNotaTeste {
    int id = 21000;
    long numero = 0;             // the id when 0
    bool semChave = false;       // the key not generated
    int itens = 2;               // of the kinds below, in turn
    bool parcelas = true;        // two instalments of positive value
    bool referencia = false;     // one key referred by two documents
    std::string destinatarioUf = "MG";
    int formaEmissao = 1;
};

// A document-manager peer beside the tax services of the fixture.
struct ServidorManager : mgrtest::ManagerTest {
    void TestBody() override {}
    using ManagerTest::peer;
    using ManagerTest::SetUp;
    using ManagerTest::TearDown;
};

// The peer's configuration also holding the demo's manager-server company
// with a certificate of its own, so the demo's stored keys go to the server
// as they stand; and that company pointed at the peer of `url`.
nlohmann::json ComEmpresaDemo(nlohmann::json c);
void DemoNoServidor(testsupport::ErpDatabase& erp, const std::string& url);

// A peer for the demo's manager-server company.
struct ServidorDemo : ServidorManager {
    nlohmann::json Configuracao() override { return ComEmpresaDemo(ServidorManager::Configuracao()); }
};

class NFeNativoTest : public edoc_test::SefazTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The test company's manager settings pointed at the peer.
    void NoServidorManager(ServidorManager& servidor);

    // Inserts the NF-e with its outbound note, items and titles; returns its key.
    std::string Nota(const TNotaTeste& n);
    // The lines of a list.
    static std::vector<std::string> Linhas(const rtl::TStringList& l);
    // A query's single value.
    std::string Valor(const std::string& sql);
    // Title `titulo` of 500 (of outbound note `nota`, none when 0) with 120
    // received through a settlement row, whose trigger keeps the title's
    // received value; SITUACAO/VALOR_RECEBIDO of a title.
    void RecebidoEmParte(int titulo, int nota);
    std::string SituacaoERecebido(int titulo);

    // The NF-e on loading list 21100, handed to the manager under key 14;
    // returns their keys. NaLista adds one more invoice to the list.
    std::vector<std::string> Romaneio(std::vector<TNotaTeste> notas);
    std::string NaLista(const TNotaTeste& n);
    // Customer 21003 of the issuer's state (SP, where the vehicle goes in
    // the text) and product 1 of ICMS group 1 (5101 at 12 % there).
    void VendaEmSaoPaulo();
    // More columns of a row: their names and their values, each list
    // beginning with ", ".
    struct Colunas {
        std::string nomes, valores;
    };
    // Loading list `romaneio` (with `lista`) billed with its one order of
    // the same key (customer 21003 unless `pedido` names another) of one
    // item of `peso` kg (gross half a kilo more) of product 1 at
    // `valorUnitario` (with `item`): its NF-e record's key, 0 without one.
    int Fatura(int romaneio, const Colunas& lista, const Colunas& pedido = {}, const Colunas& item = {},
               const std::string& peso = "10", const std::string& valorUnitario = "30",
               const std::string& expedido = "2");
    // Runs the manager on the loading list; `acoes` acts on the screen.
    void Gerenciar(const std::function<void(TF_eDoc_Nativo&)>& acoes);
    // Runs the manager-server screen through `entrada` (its loading-list or
    // MDF-e entry); `acoes` acts on the screen.
    void NaTelaDoServidor(void (TF_eDoc::*entrada)(), const std::function<void(TF_eDoc&)>& acoes);
    // The sending polls its receipts at once, with a long answer time (a
    // batch checked by the peer can take a while on a busy machine).
    void SemEspera();
    // The technical note of 2025 in force in homologation.
    void Vigente2025001();
    std::string Nfe(int id, const std::string& coluna);
    static std::string Log(TF_eDoc_Nativo& t);
    // A contingency document left in processing with its signed XML, read
    // through `valor` (a column of its row): with the tax service
    // `autorizador` back, "Resolve" in normal mode transmits it. It keeps its
    // key and form, is authorised (its column `situacao` "A"), and its stored
    // XML (column `xml`) holds the protocol element `protocolo` over the very
    // document signed before (its signature value), never one signed again.
    void ResolveTransmiteOAssinado(TF_eDoc_Nativo& t, const std::string& autorizador,
                                   const std::function<std::string(const std::string& coluna)>& valor,
                                   const std::string& situacao, const std::string& xml, const std::string& protocolo);
    // A contingency document of the native screen that the tax service
    // refuses once it reaches it: `tipo` its kind at the peer (MDFe, CTe),
    // `autorizador` its service, `forma` its contingency form, `situacao`
    // the column of its situation, `emProcessamento` the start of the
    // resolve's warning for one not in processing; `enviar` sends the
    // document of the id alone in the contingency mode, `marcar` ticks it
    // alone; `valor` reads a column of its row.
    struct TContingenciaRecusada {
        std::string tipo, autorizador;
        char forma;
        std::string situacao, emProcessamento;
        std::function<void(int id)> enviar, marcar;
        std::function<std::string(int id, const std::string& coluna)> valor;
    };
    // Three such documents, of `ids`: one sent while the service was down
    // and refused when the resolve transmits it, one refused at its own
    // send, each back in typing under a normal key to be corrected, which
    // no resolve sends again and which a send in normal mode authorises
    // under its number; and one the resolve's transmission finds held under
    // another key (539), refused by nothing, in processing with its form
    // and key.
    void RecusadaNaContingencia(TF_eDoc_Nativo& t, const TContingenciaRecusada& d, const std::vector<int>& ids);
    static TNotaTeste Numero(int id);
    // A document of the tab, by key, with its stored XML: empty when none.
    struct TDocumentoExportado {
        std::string chave, xml;
    };
    // "Exporta XML" of the tab's ticked documents, on either screen, into a
    // new folder: each document with its XML is its file, each one without
    // is no file but the red line `semXml` of its key, and success is said
    // only when every document was written.
    void ConfereExportacao(TF_eDoc_Base& t, const std::vector<TDocumentoExportado>& documentos,
                           const std::function<std::string(const std::string& chave)>& semXml);
    // "Envia" of the documents `ids` (ticked by `marca`), then "Exporta XML"
    // of them ticked again, through ConfereExportacao: each is written as
    // `documento` reads it back (which also checks its situation), and the
    // stored XML of the second holds `texto`.
    void EnviaEExporta(TF_eDoc_Base& t, const std::vector<int>& ids,
                       const std::function<void(TF_eDoc_Base&, const std::vector<int>&)>& marca,
                       const std::function<TDocumentoExportado(int id)>& documento, const std::string& texto);
    // The loading list's carrier wants the e-mail of its lists (text under
    // process 21900, one address).
    void TransportadoraQuerEmail();
    // Order `pedido`'s customer goes through Supplier Pay (external credit
    // analysis), the order pre-authorised there.
    void PeloSupplierPay(int pedido);
    // The clerk unticks invoice `id` in the loading-list grid.
    static void DesmarcaNaLista(TF_eDoc_Nativo& t, double id);
    // How often `texto` stands in the screen's log.
    static int VezesNoLog(TF_eDoc_Nativo& t, const std::string& texto);
    // The company's mail at the peer, the components trusting its certificate.
    void CorreioNoServidor(edoc_test::TServidorSmtp& smtp);

    std::unique_ptr<PastaDoTeste> dir;
    testsupport::ErpDatabase erp;
    TF_eDoc_Nativo* f = nullptr;
};

}  // namespace fiscaltest
