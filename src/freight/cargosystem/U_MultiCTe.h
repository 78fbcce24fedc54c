#pragma once
// "Multi CTe": one loading list at the outside cargo system. The screen
// shows the list's load (protocol, situation, MDF-e) and its invoices with
// their orders' state there, and runs the operations that reach the cargo
// system through one call frame: the configuration check, the service
// address, a new SOAP client with the Token header per call, the rewrite of
// the outgoing request, the result-code rules, the integration-log entry and
// the load-status query.
//
// Topic sources: U_MultiCTe.cpp (components, refresh, selection, progress
// log, call frame), U_MultiCTe_Envia.cpp (sending the load),
// U_MultiCTe_Cancela.cpp (withdrawing it), U_MultiCTe_Resolve.cpp (invoices,
// CT-e and MDF-e), U_MultiCTe_ImportaCTe.cpp (the CT-e as inbound invoices).
#include <exception>
#include <memory>
#include <string>

#include "foundation/C_Form5.h"
#include "foundation/U_Progresso.h"
#include "net/SOAPHTTPClient.h"
#include "rtl/Variant.h"
#include "vcl/Graphics.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TButton;
class TcxGrid;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridLevel;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TRichEdit;
}  // namespace vcl
namespace xmldom {
class IXMLDocument;
}
namespace procCTe_v200 {
class IXMLCteProc;
}
namespace cargosystem {
class CargaIntegracao;
class Empresa;
class Pessoa;
class Protocolos;
class TokenNF;
class Veiculo;
}  // namespace cargosystem

// The header object of every call: an element "Token" holding the API's
// token.
class TSOAPCredentials : public net::TSOAPHeader {
public:
    std::string Token;
    // The header as it goes out: "Token" in the namespace "Token".
    net::TSOAPHeader ObjectToSOAP() const;
};

class TF_MultiCTe : public TF_Single_Form5 {
    VCL_CLASS(TF_MultiCTe, TF_Single_Form5)
public:
    explicit TF_MultiCTe(rtl::TComponent* AOwner);

    // ---- components ----
    vcl::TSpeedButton* B_Localiza = nullptr;  // "&Localiza"
    vcl::TPanel* pnlCabecalho = nullptr;
    vcl::TDBText* dbRomaneio = nullptr;
    vcl::TDBText* dbTransportador = nullptr;
    vcl::TDBText* dbPlaca = nullptr;
    vcl::TDBText* dbSituacaoCarga = nullptr;
    vcl::TGroupBox* gbMDFeCabecalho = nullptr;
    vcl::TDBText* dbMDFeNumero = nullptr;
    vcl::TDBText* dbMDFeSituacao = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBBandedTableView* cxGrid1DBBandedTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGridDBBandedColumn* cxGridSEL = nullptr;
    vcl::TcxGridDBBandedColumn* cxGridID_NOTA_FISCAL = nullptr;
    vcl::TcxGridDBBandedColumn* cxGridID_ITEM_MULTICTE = nullptr;
    vcl::TPanel* pnlBotoes = nullptr;
    vcl::TButton* b_SelecionarTodos = nullptr;
    vcl::TButton* b_DesmarcarTodos = nullptr;
    vcl::TButton* b_InverterSelecao = nullptr;
    vcl::TGroupBox* gbOperacoes = nullptr;
    vcl::TButton* btnEnviarNFe = nullptr;  // "Envia" / "Reenvia"
    vcl::TButton* btnResolveNFe = nullptr;
    vcl::TButton* btnCancelaNFe = nullptr;
    vcl::TGroupBox* gbCTe = nullptr;
    vcl::TButton* btnVisualizaCTe = nullptr;
    vcl::TButton* btnImprimeCTe = nullptr;
    vcl::TGroupBox* gbMDFe = nullptr;
    vcl::TButton* btnVisualizaMDFe = nullptr;
    vcl::TButton* btnImprimeMDFe = nullptr;
    vcl::TGroupBox* gbProgresso = nullptr;
    vcl::TRichEdit* RichEditProgresso = nullptr;

    db::TQuery* Q_Romaneio = nullptr;
    db::TQuery* Q_NotasFiscais = nullptr;
    db::TQuery* Q_DadosAPI = nullptr;
    db::TQuery* Q_Remetente = nullptr;
    db::TQuery* Q_Transportadora = nullptr;
    db::TQuery* Q_Veiculo = nullptr;
    db::TQuery* Q_ItensNotaFiscal = nullptr;
    db::TQuery* Q_RomaneioMultiCTe = nullptr;
    db::TUpdateSQL* UPD_RomaneioMultiCTe = nullptr;
    db::TQuery* Q_ItemMultiCTe = nullptr;
    db::TUpdateSQL* UPD_ItemMultiCTe = nullptr;
    db::TQuery* Q_ParametrosEDoc = nullptr;     // the CT-e import's company state
    db::TQuery* Q_ParametroMultiCte = nullptr;  // the CT-e import's category, account and cost object
    db::TDataSource* DS_Romaneio = nullptr;
    db::TDataSource* DS_NotasFiscais = nullptr;

    // ---- state ----
    double FSequencialRomaneio = 0;  // set by the opener before the screen shows
    std::string FXMLRequest;         // the last request as sent
    std::string FXMLResponse;        // the last answer as received
    // Working state of the CT-e import.
    double id_categoria_MultiCTe = 0;
    rtl::Variant codEmpresa;
    std::shared_ptr<procCTe_v200::IXMLCteProc> DocXMLCTe;
    std::shared_ptr<xmldom::IXMLDocument> XMLDocument1;
    // The order protocol of the invoice whose CT-e is being imported: where
    // an error that reaches the application meanwhile is stored.
    int FProtocoloImportacao = 0;

    // ---- handlers ----
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void B_LocalizaClick(rtl::TObject* Sender);  // the refresh
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void btnEnviarNFeClick(rtl::TObject* Sender);  // U_MultiCTe_Envia.cpp
    // The resolve, the cancel and the CT-e and MDF-e documents: their topics.
    void btnResolveNFeClick(rtl::TObject* Sender);
    void btnCancelaNFeClick(rtl::TObject* Sender);
    void btnVisualizaCTeClick(rtl::TObject* Sender);
    void btnImprimeCTeClick(rtl::TObject* Sender);
    void btnVisualizaMDFeClick(rtl::TObject* Sender);
    void btnImprimeMDFeClick(rtl::TObject* Sender);
    // Before a request is posted and after its answer came.
    void httpRioBeforeExecute(const std::string& MethodName, std::string& SOAPRequest);
    void httpRioAfterExecute(const std::string& MethodName, std::string& SOAPResponse);
    void Q_RomaneioMultiCTeAfterInsert(db::TDataSet& DataSet);
    void Q_RomaneioMultiCTeAfterPost(db::TDataSet& DataSet);
    void Q_ItemMultiCTeAfterInsert(db::TDataSet& DataSet);
    void Q_ItemMultiCTeAfterPost(db::TDataSet& DataSet);

    // ---- the call frame ----
    // One line of the progress log: bold unless black.
    void exibirLog(const std::string& texto, vcl::TColor cor = kCorPasso);
    // Raises one of its three messages when the company's configuration is
    // incomplete.
    void ValidaConfiguracaoAPI();
    // 0 loads, 1 NF-e, 2 CT-e, 3 MDF-e: the API's URL as stored, "/" and the
    // service's file.
    std::string EnderecoServico(int servico);
    // A new client for one call, with the events and the Token header.
    std::shared_ptr<net::THTTPRIO> CriaHTTPRIO();
    // The integration-log entry of one call; its own failures go to the
    // progress log and never stop the caller.
    void GravaLogIntegracao(const std::string& NomeRecurso, const std::string& Chave, const std::string& Resposta,
                            const std::string& Requisicao, bool Pendente, const std::string& MensagemRetorno,
                            const std::string& Identificador);
    // Asks the cargo system for the load's situation and stores it; silent.
    void AtualizaSituacaoCarga(int protocolo);
    int QuantidadeSelecionados();
    // A numeric column of the current row, null read as 0.
    static int Inteiro(db::TQuery* q, const char* campo);

    // Whether an answer code is accepted for the operation (the table of
    // result codes).
    static bool CodigoAceito(const std::string& Operacao, int Codigo);
    // A rejected answer: its pending log entry, then "Código Retorno: ..."
    // raised.
    [[noreturn]] void Recusa(const std::string& Recurso, const std::string& Chave, int Codigo,
                             const std::string& Mensagem, const std::string& Identificador);
    // An accepted answer: its concluded log entry (an empty message of the
    // success read as "Integração realizada com sucesso!" unless told not to).
    void Aceita(const std::string& Recurso, const std::string& Chave, int Codigo, const std::string& Mensagem,
                const std::string& Identificador, bool TrocaVazia = true);
    // IDENTIFICADOR of the load's calls: "<operation>: Romaneio(r) Protocolo Integracao (p)".
    std::string IdentificadorCarga(const std::string& Operacao, int protocolo) const;
    // SITUACAO_CANCELAMENTO from the details' SituacaoCancelamento.
    static std::string LetraCancelamento(const std::string& SituacaoCancelamento);
    // The request as the integration log keeps it: the token's text masked.
    std::string RequisicaoParaLog() const;
    // MENSAGEM_RETORNO of a call: the code, " - " and the message, an empty
    // message of a success read as "Integração realizada com sucesso!".
    static std::string MensagemRetorno(int Codigo, const std::string& Mensagem, bool Sucesso);

    // ---- sending the load (U_MultiCTe_Envia.cpp) ----
    void ValidaSituacaoNFe();
    // The parties and vehicles of the request, from the current rows.
    net::Owned<cargosystem::Pessoa> GeraDestinatario();
    net::Owned<cargosystem::Pessoa> GeraRemetente();
    net::Owned<cargosystem::Empresa> GeraTransportadora();
    net::Owned<cargosystem::Veiculo> GeraVeiculo();

    // ---- the resolve, the cancel and the CT-e import (their topics) ----
    std::unique_ptr<cargosystem::TokenNF> EnviaXMLNFe(double SequencialPedido, double IdNotaFiscal);
    void IntegraNotaFiscal(const cargosystem::Protocolos& Protocolo, const cargosystem::TokenNF& Token,
                           double SequencialPedido);
    void BuscaCTesCarga();
    void BuscaMDFesCarga();
    static std::string ConverteSituacaoCTe(const std::string& SituacaoCTeSefaz);
    static std::string ConverteSituacaoMDFe(const std::string& StatusMDFe);
    void ExibePDF(bool Imprimir, bool MDFe);
    std::string GravaArquivoPDF(double IdDocumento, bool MDFe);
    void SolicitaCancelamentoCarga(int protocolo, const std::string& motivo, const std::string& usuario);
    void ConsultaCancelamentoCarga(int protocolo);
    // ---- the CT-e as inbound invoices (U_MultiCTe_ImportaCTe.cpp) ----
    // Step 3 of the resolve: every authorised CT-e of the list not yet
    // registered among the received documents.
    void ImportaCTesCarga();
    void ImportaXmlMultiCTE(const rtl::Variant& CodigoEmpresa, const std::string& ChaveAcesso, const std::string& nNF);
    // The versao of the CT-e in XML, read through the CT-e binding.
    std::string RetornaVersaoXML(const std::string& XML);
    // The document loaded on a mapping screen of its version and read once.
    void PreparaImportacaoXML(const std::string& XML, const std::string& Especie);
    void GravaLogErroMultiCTE(int FProtocoloIntegracao, const std::string& FMessage);
    void NotificarErroMultiCTE(rtl::TObject* Sender, const std::exception& E);

    static constexpr vcl::TColor kCorPasso = U_Progresso::kCorPasso;
    static constexpr vcl::TColor kCorSucesso = U_Progresso::kCorSucesso;
    static constexpr vcl::TColor kCorErro = U_Progresso::kCorErro;

private:
    void MarcaTodos(int Marca);
    void InverteSelecao();
    void ReabreRomaneioMultiCTe();
    void ReabreItemMultiCTe(double SequencialPedido);
    // The request of the current invoice row; Fecha closes the load.
    std::unique_ptr<cargosystem::CargaIntegracao> MontaCarga(bool Fecha);
    // One invoice added to the load (the current row of Q_NotasFiscais).
    void EnviaNota(bool Fecha, const std::string& Palavra);
};

extern TF_MultiCTe* F_MultiCTe;
