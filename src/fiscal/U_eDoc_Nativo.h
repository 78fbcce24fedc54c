#pragma once
// The native fiscal-document manager: the company's NF-e, CT-e and MDF-e go
// through the fiscal-document components. This header holds the whole
// screen; its areas grow by topic sources (U_eDoc_Nativo_<Area>.cpp).
#include <memory>
#include <string>

#include "fiscal/U_eDoc_Base.h"
#include "rtl/DateTime.h"

namespace db {
class TDatabase;
}
namespace edoc {
class TspdNFe;
class TspdNFCe;
class TspdCTe;
class TspdMDFe;
}  // namespace edoc

class TF_eDoc_Nativo : public TF_eDoc_Base {
    VCL_CLASS(TF_eDoc_Nativo, TF_eDoc_Base)
public:
    explicit TF_eDoc_Nativo(rtl::TComponent* AOwner);
    ~TF_eDoc_Nativo() override;

    // ---- fiscal-document components (set up by the factory) -----------------------
    edoc::TspdNFe* spdNFe = nullptr;
    edoc::TspdCTe* spdCTe = nullptr;
    edoc::TspdMDFe* spdMDFe = nullptr;
    // Made for an NFC-e when the screen opens one.
    std::unique_ptr<edoc::TspdNFCe> spdNFCe;

    // ---- printers --------------------------------------------------------------------
    vcl::TComboBox* cmbImpressoras = nullptr;
    vcl::TLabel* lblImpressoras = nullptr;

    // ---- public state ----------------------------------------------------------------
    int vTipo = 0;
    bool exceptionStandBy = false;
    std::string sql_impressao_duplicata;
    std::string texto1, texto2, texto3;
    std::string Extenso;
    double Emitente_CTe() const { return FEmitente_CTe; }

    // ---- IImplementsEdoc --------------------------------------------------------------
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetEmitenteCTe(double pEmitente) override;

    // ---- frame ---------------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    // Reopens Q_Parametros for the company of the documents on screen.
    void abrirParametros();
    void selecionarImpressora();
    void gravarImpressora();
    void atualizarStatusServico();
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void TimerStandByTimer(rtl::TObject* Sender);
    void formaEmissaoAtual(TFormaEmissao& forma);
    // The TX2 field lines of the query's current row (U_eDoc_Nativo_TX2.cpp).
    void gerarTags(rtl::TStringList& lista, db::TQuery& query);

    // ---- coupon work on the coupon connection (U_eDoc_Nativo_Cupom.cpp) -----------------
    void setarCupomCancelado(const std::string& data, const std::string& motivo, const std::string& usuario,
                             double idCupom);
    void buscarDescricaoSituacaoNFCe(const std::string& situacao, std::string& descricao);
    U_KORVA::TRetornoManager lerRetornoCancelamentoNFCe(const std::string& resposta);
    void lerRetornoInutilizacaoNFCe(const std::string& resposta, U_KORVA::TRetornoManager& retorno);
    void validarRetornoInutilizacaoNFCe(const std::string& resposta);
    rtl::TDateTime fDataServidor();
    rtl::TDateTime ServerDate();
    std::string GetNomeDiretorioTemp();
    void adicionarCamposTX2NFCe(rtl::TStringList& lista, db::TQuery& query);
    // A second connection to the module's database.
    db::TDatabase& ConexaoCupom();

    static constexpr const char* kArquivoConfigNFe = "nfeConfig.ini";
    static constexpr const char* kArquivoEDoc = "eDOC.ini";

    // Whether the creation handler stopped (a settings value it could not read).
    bool FalhouCriacao() const { return FFalhouCriacao; }

    int FIntervaloConsultaSefaz = 5000;
    int FNumeroTentativas = 2;
    std::string FNomeImpressora;

private:
    void Marca(U_eDoc_Comum::TMarca modo);

    bool FIs_NFCe = false;
    bool FFalhouCriacao = false;
    std::unique_ptr<db::TDatabase> FConexaoCupom;
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;
