#pragma once
// "Importação de XML CTe 2.00 e NFe 3.10": the older mapping screen. It is
// the newer screen with fewer features (no contracts, returns, cattle
// orders, remittance notes, withheld ST or FCP), its purchase orders kept
// as lines of a memo, an NF-e read through the 3.10 binding, its own
// messages (each text starts with `nNF`, which nothing fills, so with
// " - ") and its own document kind and freight-mapping latch. Only what
// differs is stated here; the rest is the newer screen's.
//
// Built by topic: the form and the load (this unit's .cpp), the item grid's
// lookups and the order memo (_Pesquisas), the own material and the titles
// list (_Material), the cost distribution (_Distribuicao), the posting and
// its checks (_Grava).
#include <memory>
#include <optional>
#include <string>

#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace procNFe_v310 {
class IXMLTNfeProc;
}

namespace U_Nota_Entrada_DE_PARA_Produtos_V2_Novo {
// Kind of the document this screen loaded: "NFe" or "CTe".
inline std::string TipoDocumentoXML;
// A CT-e's freight mapping has been recorded during the current posting.
inline bool ParametroCteGravado = false;
}  // namespace U_Nota_Entrada_DE_PARA_Produtos_V2_Novo

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
    VCL_CLASS(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo)
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(rtl::TComponent* AOwner);

    // The NF-e as the 3.10 binding reads it (a CT-e: DocXMLCTe).
    std::shared_ptr<procNFe_v310::IXMLTNfeProc> DocXML310;
    // Never assigned: the messages that start with it start with " - ".
    std::string nNF;

    // ---- the purchase orders of the memo ------------------------------------------------------------
    vcl::TLabel* Label2 = nullptr;
    vcl::TSpeedButton* B_OrdemCompra = nullptr;
    vcl::TSpeedButton* B_LimpaOC = nullptr;
    void B_OrdemCompraClick(rtl::TObject* Sender);
    void B_LimpaOCClick(rtl::TObject* Sender);

    // ---- the load ---------------------------------------------------------------------------------------
    void FormShow(rtl::TObject* Sender) override;
    void ExecutaWS(const std::string& sEspecie) override;
    void CarregaDadosNotaFiscal() override;
    void RxMemoryDataNewRecord(db::TDataSet& DataSet) override;
    void RxMemoryDataAfterOpen(db::TDataSet& DataSet) override;

    // ---- the mapping ------------------------------------------------------------------------------------
    void edt_CategoriaEntradaExit(rtl::TObject* Sender) override;

    // ---- lookups ------------------------------------------------------------------------------------------
    void PesquisaGrade(int Tipo, std::string& Resultado) override;

    // ---- the posting ----------------------------------------------------------------------------------------
    void B_GravaClick(rtl::TObject* Sender) override;
    void ConfereAntesDaGravacao() override;
    void ConfereItensGravacao() override;
    void ConfereDistribuicaoGravacao() override;
    void ConfereTitulosGravacao() override;
    // The partner's failures as boxes, not errors.
    [[noreturn]] void RecusaParceiro(const std::string& Texto) override;
    [[noreturn]] void RecusaEntidadeInativa(const std::string& Texto) override;
    // The own CFOP's first digit against the document's, for both kinds.
    void ValidaCFOPEntrada() override;
    // After the XML is stored: the new invoice committed, listed in the
    // workspace and handed to its detail screen.
    void PosicionaNotaImportada(double SequencialNotaEntrada);
    // When the posting asked for it, every item of the new invoice gets its
    // unit cost again through the inbound item screen.
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);
    double EmpresaDaArea() const;

protected:
    std::string& TipoDocumento() override;
    bool& ParametroCteGravadoTela() override;
    void TitulosFaturaCTe(double Adiantamentos) override;
    void MapeiaFreteCTe() override;
    void MapeiaItensNFe() override;
    // Each rule step on its own: a missing rule warns, an error shows its
    // dialog and asks the screen to close; the mapping goes on.
    void EmEnvoltorio(const char* Imposto, const std::function<void()>& Passo) override;
    void PoeRegraICMSReducao(const rtl::Variant& Reducao, const rtl::Variant& FormatoST) override;
    bool ParametroFreteNosDoisModos() const override { return true; }
    // Quantities as grouped, the own unit's by retornaQtd; credit by the
    // situation alone.
    void QuantidadesItemGravacao(db::TQuery& q, db::TDataSet& g) override;
    int CreditoItemGravacao(bool Tributado, int DaCategoria) override { return Tributado ? 1 : 0; }
    std::string PrefixoMensagem() const override { return nNF + " - "; }
    // Field rules refuse with a box led by " - ", units as typed.
    [[noreturn]] void RecusaCampo(const std::string& Texto, const char* Titulo) override;
    std::string UnidadeConsultada(const std::string& Unidade) const override { return Unidade; }
    bool AliquotasDaSituacaoPisCofins() const override { return false; }
    // The user's collection company, else the company's for payable titles;
    // the company's default species, without the user's rights; no mark.
    void PoeSQLCobranca(db::TQuery& Cobranca) override;
    rtl::Variant EspecieTituloGravacao(const std::string& Usuario) override;
    bool MarcaDocumentosRelacionados() const override { return false; }
    bool BuscaNfeComChave() const override { return false; }
    // A group's PIS and COFINS are its items' values summed.
    bool PisCofinsPelaTaxaNoGrupo() const override { return false; }
    // A return too, unless it complements a note.
    bool ExigeQuantidadeGravacao(int64_t, int64_t Complemento) const override { return Complemento == 0; }
    // The IPI translation is remembered as typed.
    bool ConfereSituacaoIPIMemoria() const override { return false; }
    // The supplier's code moves onto the first link whatever the others hold.
    bool GuardaCodigoFornecedor() const override { return false; }
    // No service rule: a CT-e keeps its service value, an NF-e its products.
    bool CabecalhoDeServico() override { return TipoDocumento() == "CTe"; }
    // The freight mode as the 3.10 binding reads it.
    std::optional<std::string> ModalidadeFreteNFe() const override;
    bool ItemReduzidoGravacao() const override { return true; }
    bool ParteComImpostos() const override { return false; }
    // The same with and without a user: the box.
    bool RecusaLevantaSemUsuario() const override { return false; }
    // The distribution rows with account, cost object and value only: no
    // asset, no trip.
    void GravaDistribuicaoNota(double Nota) override;
    // The own-CFOP rule by the supplier's first digit, a CT-e's too.
    bool RegraCFOPSoNFe() const override { return false; }
    // This screen knows no interstate exception.
    bool ExcecaoUFCFOP() override { return false; }
    // The own material (_Material): a code as typed, a missing one refused
    // by its box; a direct order's item gives the material's own warehouse,
    // and the refresh reads the company's warehouses from their table,
    // walks every item, always writes the warehouse and rebuilds the
    // distribution only when the document listed orders; the
    // direct-application column keeps its editing.
    void rxmDataProdutoChange() override;
    AlmoxarifadoItem AlmoxarifadoDoMaterial(const std::string& Produto, bool DoRefresh) override {
        return LeAlmoxarifado(Produto, true, true, DoRefresh);
    }
    bool RefreshConfereEmpresa() const override { return false; }
    bool EdicaoPelaAplicacaoDireta() const override { return false; }
    bool RefreshSoMapeados() const override { return false; }
    bool RateioNoRefresh() const override;
    bool FocaTituloInserido() const override { return false; }

public:
    // The distribution grid (_Distribuicao): lines without trip expenses or
    // assets, the checks as boxes of their own and silent stops.
    void RxMDistribuicaoCustoBeforePost(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoCodigoContaContabilChange(db::TField& Sender);
    void RxMDistribuicaoCustoCodigoObjetoCustoChange(db::TField& Sender);
    void RxMDistribuicaoCustoAuxFilterRecord(db::TDataSet& DataSet, bool& Accept);
    void RxMemoryDataAfterScroll(db::TDataSet& DataSet);
    void BIncluirDistribuicaoClick(rtl::TObject* Sender);
    // A direct-application item's lines from the memo's orders, by their
    // purchase requests only.
    void GeraRateioOrdemCompra(const std::string& CodigoMaterial) override;
    // The own-material button: the memo's orders into the order list when it
    // is empty, the rateio of a direct-application item whatever the
    // document lists, the direct-application column left as it is.
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);

private:
    void LigaEventosDistribuicaoV2();
    void LigaEventosV2();
    void AjustaLayout();
    void ReduzTabelas();
    void CarregaTitulosV2();
    void CarregaDocumentosRelacionadosV2();
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
