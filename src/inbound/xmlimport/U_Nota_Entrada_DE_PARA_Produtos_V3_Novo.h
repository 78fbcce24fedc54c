#pragma once
// "Importação de XML CTe 3.00 e NFe 4.00": one received NF-e 4.00 or CT-e
// 3.00 becomes an inbound invoice. The screen reads the document's header,
// supplier, transport data, first payable titles and related documents;
// once the entry date and category are given it maps every supplier item
// onto the firm's own material and tax codes, lets the user correct them,
// and posts the whole as one inbound invoice.
//
// One class, built by topic: the load (U_Nota_Entrada_DE_PARA_Produtos_V3_
// Novo.cpp), the item tax readers (_Impostos), the automatic-tax switch
// (_ImpostoAutomatico), the posting's support routines (_Apoio), the titles
// (_Titulos); the other topics add their own sources.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/xmlimport/ParteFrete.h"
#include "oraemu/Decimal.h"
#include "rtl/Variant.h"
#include "xmldom/XMLIntf.h"

namespace db {
class TDatabase;
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TRxMemoryData;
}  // namespace db
namespace rpt {
class TppDBPipeline;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TBitBtn;
class TDBRadioGroup;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TCanvas;
class TcxCustomEdit;
class TcxCustomGridTableView;
class TcxDateEdit;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl
namespace xmldom {
class TXMLDocumentComponent;
}
namespace xmlimport_detail {
struct ProdutoXML;
}
namespace oraemu {
class Decimal;
}
namespace procNFe_v400 {
class IXMLTNfeProc;
class IXMLICMS;
class IXMLTIpi;
class IXMLPIS;
class IXMLCOFINS;
}  // namespace procNFe_v400
namespace procCTe_v200 {
class IXMLCteProc;
class IXMLImp;
}  // namespace procCTe_v200
class TNumEdit;
class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;

namespace U_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
// Kind of the document loaded: "NFe" or "CTe" (the handlers test it, not
// the caller's kind).
inline std::string TipoDocumentoXML;
// A CT-e's freight mapping has been recorded during the current posting.
inline bool ParametroCteGravado = false;
}  // namespace U_Nota_Entrada_DE_PARA_Produtos_V3_Novo

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5, public IMapeamentoXMLAutomatico {
    VCL_CLASS(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo, TF_DetailGrid5)
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(rtl::TComponent* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;

    // ---- the document ---------------------------------------------------------------
    // Its lines as the caller put them; ExecutaWS activates it.
    xmldom::TXMLDocumentComponent* XMLDocument1 = nullptr;
    std::shared_ptr<procNFe_v400::IXMLTNfeProc> DocXML;
    std::shared_ptr<procCTe_v200::IXMLCteProc> DocXMLCTe;

    // ---- given by the caller ----------------------------------------------------------
    std::string nEspecie;  // "NFE", else a CT-e
    std::string nChaveAcesso;
    double CodigoEmpresa = 0;
    std::string UfEmpresa;
    double codigo_fornecedor = 0;  // 0 when the caller does not know the supplier
    std::string CNPJEmitente;
    std::string UfDestinatario;
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    std::string MultiCte_DESCR_CONTA_CONTABIL_MC;
    std::string MultiCte_DESCR_OBJETO_CUSTO_MC;

    // ---- the header as read (the XML's texts, dot decimals) ----------------------------
    std::string ChaveAcessoNFe;
    std::string DataEmissao;  // dd/mm/yyyy, "//" without a date
    std::string NumeroNota, Serie, Especie;
    std::string ValorTotal, TotalProdutos, Descontos, DespesasAcessorias, ValorFrete, SubstituicaoICMS,
        ValorIPINota, valorServico, Valor_FCP_ST, Valor_FCP_ST_RET;
    std::string PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora;
    std::string cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim;

    // ---- the supplier --------------------------------------------------------------------
    double codFornec = 0;
    double IdEntidade = 0;
    double codFornecNf = 0;  // as the load found it, kept for the posting's checks
    std::string UF;
    int NaturezaEstabelecimento = 0;
    std::string NaturezaEstabelecimentoDescricao;
    int EnquadramentoFornecedor = 0;
    std::string EnquadramentoFornecedorDescricao;
    int EnquadramentoCliente = 0;
    std::string EnquadramentoClienteDescricao;

    double nValotTotalNF = 0;  // the document total as a number
    bool Confere = false;      // the load has ended; field rules act only then

    // ---- automatic inbound taxes and CFOP rule --------------------------------------------
    bool ExisteRegraCTE = false;
    bool ExisteRegraNFE = false;
    std::string SQLRegraCFOPCTE;
    std::string SQLRegraCFOPNFE;
    bool vImpostoEntradaAutomatico = false;
    rtl::Variant vDataImpostoEntradaAutomatico;

    // ---- one item's tax values as the readers leave them -------------------------------
    std::string CstICMS, CstIPI, CstCOFINS, CstPIS;
    std::string ValorICMS, ValorICMSST, ValorIPI, ValorCOFINS, ValorPIS;
    std::string AliquotaICMS, AliquotaICMSST, AliquotaIPI, AliquotaCOFINS, AliquotaPIS;
    std::string AliquotaICMSReducao, AliquotaICMSReducaoST;
    std::string BaseICMS, BaseICMSST, BaseIPI, BaseCOFINS, BasePIS;
    std::string BaseCalculoFCPST, AliquotaCalculoFCPST, ValorFCPST;
    std::string BaseCalculoFCPSTRet, AliquotaCalculooFCPSTRet, ValoroFCPSTRet;

    // ---- options of the entry category ---------------------------------------------------
    int solicita_boletim_ocorrencia = 0;
    int contrato_despesa = 0;
    int ordem_compra_animais = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int vCategoriaServico = 0;
    int vIdModalidadeTransporte = 0;
    int vPermiteTrasporteInterestadual = 0;
    bool permiteAlterarAliqPISCOFINS = false;
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    double old_Categoria = 0;
    double calcula_qtd = 0;
    rtl::Variant FSeqCategoriaEntrada;

    // ---- working values of the mapping, lookups and posting ---------------------------------
    int ordemCompraDireta = 0;
    bool geraCustoMedio = false;
    double ClienteBOCodigo = 0;
    std::string ClienteBOCnpj;
    double SeqTituloPagar = 0;
    std::string NumeroTitulo;
    std::string CodigoProdutoAux;
    rtl::Variant FormatoIcmsStRetido;
    int IdClassificacaoFiscal = 0;

    // ---- published properties -------------------------------------------------------------
    std::string FUrlWebService, FUsuarioInvoice, FSenhaInvoice, FChaveNFe;
    const std::string& UrlWebService() const { return FUrlWebService; }
    void SetUrlWebService(const std::string& v) { FUrlWebService = v; }
    const std::string& UsuarioInvoice() const { return FUsuarioInvoice; }
    void SetUsuarioInvoice(const std::string& v) { FUsuarioInvoice = v; }
    const std::string& SenhaInvoice() const { return FSenhaInvoice; }
    void SetSenhaInvoice(const std::string& v) { FSenhaInvoice = v; }
    const std::string& ChaveNFe() const { return FChaveNFe; }
    void SetChaveNFe(const std::string& v) { FChaveNFe = v; }
    const rtl::Variant& SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const rtl::Variant& v) { FSeqCategoriaEntrada = v; }

    // ---- top panel ---------------------------------------------------------------------------
    vcl::TPanel* Panel_Dados = nullptr;
    vcl::TLabel* lbNotaEntrada = nullptr;
    vcl::TLabel* L_Documento = nullptr;
    vcl::TLabel* lbRemetente = nullptr;
    vcl::TLabel* L_Remetente = nullptr;
    vcl::TLabel* lbValor = nullptr;
    vcl::TLabel* L_Valor = nullptr;
    vcl::TLabel* lbDataEmissao = nullptr;
    vcl::TcxDateEdit* edt_DataEmi = nullptr;
    vcl::TLabel* lbDataEntrada = nullptr;
    vcl::TcxDateEdit* edt_Data = nullptr;
    vcl::TLabel* lbCategoriaEntrada = nullptr;
    TNumEdit* edt_CategoriaEntrada = nullptr;
    vcl::TSpeedButton* b_Pesquisa = nullptr;
    vcl::TLabel* lblCategoria = nullptr;
    vcl::TLabel* lbAgruparQtde = nullptr;
    vcl::TLabel* lbPreenchimento = nullptr;
    vcl::TBitBtn* btnPreview = nullptr;

    vcl::TPanel* pnTopoDireito = nullptr;
    vcl::TGroupBox* gbContratoDespesas = nullptr;
    vcl::TLabel* lbContrato = nullptr;
    vcl::TLabel* lbParcela = nullptr;
    vcl::TLabel* lbValorParcela = nullptr;
    vcl::TLabel* lbVencimento = nullptr;
    vcl::TEdit* edtContrato = nullptr;
    vcl::TEdit* edtParcela = nullptr;
    vcl::TcxDateEdit* edtDataVencimento = nullptr;
    vcl::TSpeedButton* btnContrato = nullptr;
    vcl::TSpeedButton* btnParcela = nullptr;
    vcl::TLabel* txtContrato = nullptr;
    vcl::TLabel* txtValor = nullptr;

    vcl::TGroupBox* gbOrdemCompra = nullptr;
    vcl::TcxGrid* cxGridOrdemCompra = nullptr;
    vcl::TcxGridDBTableView* cxGridOrdemCompraDBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGridOrdemCompraLevel1 = nullptr;
    vcl::TSpeedButton* b_add_ordem = nullptr;
    vcl::TSpeedButton* b_exclui_ordem = nullptr;
    vcl::TMemo* Memo_OrdemCompra = nullptr;

    vcl::TGroupBox* gbBoletimOcorrencia = nullptr;
    vcl::TcxGrid* cxGridBO = nullptr;
    vcl::TcxGridDBTableView* cxGridBODBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGridBOLevel1 = nullptr;
    vcl::TSpeedButton* btnAdicionaBO = nullptr;
    vcl::TSpeedButton* btnExcluiBO = nullptr;
    vcl::TGroupBox* GRB_RegraFinanceira = nullptr;
    vcl::TDBRadioGroup* cxDB_RegraFinanceira = nullptr;

    vcl::TGroupBox* gbOrdemCompraAnimais = nullptr;
    vcl::TcxGrid* cxGridOcAnimais = nullptr;
    vcl::TcxGridDBTableView* cxGridOcAnimaisDBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGridOcAnimaisLevel1 = nullptr;
    vcl::TSpeedButton* btnAdicionaOcAnimais = nullptr;
    vcl::TSpeedButton* btnExcluiOcAnimais = nullptr;

    // ---- the items grid ----------------------------------------------------------------------
    vcl::TPanel* pnlItens = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBBandedTableView* cxGrid1DBBandedTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoDe = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoDescricao = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoQtde = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1UnidadeMedida = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoUnitario = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoValor = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoValorLiquido = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ProdutoPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1DescricaoProdutoPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1NotaRemessa = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1UnidadeMaterial = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1QtdeXCPC = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1QuantidadeCompra = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1Fator = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1UnidadeEstoque = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1QuantidadeConvertida = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1AplicacaoDireta = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1CodigoAlmoxarifado = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1AgruparMaterial = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1CfopDe = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1CfopPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1IcmsDe = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1IcmsPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableViewAliqICMS = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ReducaoIcms = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1BaseCalculoIcmsST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1AliquotaIcmsST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1Column1 = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ValorIcmsST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1IpiDe = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1IpiPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableViewALIQIPI = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1CofinsDe = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1CofinsPara = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableViewAliqPIS = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ColumnALQCOFINS = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1VALOR_FCP_ST = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST_RET = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST_RET = nullptr;
    vcl::TcxGridDBBandedColumn* cxGrid1DBBandedTableView1VALOR_FCP_ST_RET = nullptr;
    vcl::TPanel* pnlBotoesItens = nullptr;
    vcl::TSpeedButton* btn_ExportaExcelNotaEntrada = nullptr;
    vcl::TSpeedButton* btnVisualizaRegrasImpostos = nullptr;

    // ---- lower half: titles, distribution, related documents --------------------------------
    vcl::TPanel* pnlVencimentos = nullptr;
    vcl::TGroupBox* gbDocumentosReferenciados = nullptr;
    vcl::TcxGrid* cxGrid3 = nullptr;
    vcl::TcxGridDBTableView* cxGridDBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid3Level1 = nullptr;
    vcl::TPanel* pnlDocRefNaoEncontrado = nullptr;
    vcl::TLabel* lbDocRefNaoEncontrado = nullptr;
    vcl::TPanel* pnlDocRefNaoEncontradoSaida = nullptr;

    vcl::TGroupBox* gbTitulosPagar = nullptr;
    vcl::TcxGrid* cxGrid2 = nullptr;
    vcl::TcxGridDBTableView* cxGrid2DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid2Level1 = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1Fornedeor = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1RazaoSocial = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableViewVenc = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1Valor = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1AdiantamentoDescricao = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1Aprovado = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1Adiantamento = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1SequencialTitulo = nullptr;
    vcl::TPanel* pTituloPagar = nullptr;
    vcl::TSpeedButton* sbInserirTitulo = nullptr;
    vcl::TSpeedButton* sbExcluirTitulo = nullptr;

    vcl::TGroupBox* GBDistribuicao = nullptr;
    vcl::TcxGrid* cxGrid5 = nullptr;
    vcl::TcxGridDBTableView* cxGridDBDistribuicaoFinanceira = nullptr;
    vcl::TcxGridLevel* cxGrid5Level1 = nullptr;
    vcl::TcxGridDBColumn* cxGrid5DBCodigoContaContabil = nullptr;
    vcl::TcxGridDBColumn* cxGrid5DBContaContabil = nullptr;
    vcl::TcxGridDBColumn* cxGrid5DBCodObjetoCusto = nullptr;
    vcl::TcxGridDBColumn* cxGrid5DBObjetoCusto = nullptr;
    vcl::TcxGridDBColumn* cxGrid5DBValor = nullptr;
    vcl::TSpeedButton* BIncluirDistribuicao = nullptr;
    vcl::TSpeedButton* BExcluirDistribuicao = nullptr;

    vcl::TPanel* pnlGerandoNota = nullptr;

    // ---- memory tables and their sources ------------------------------------------------------
    db::TRxMemoryData* RxMemoryData = nullptr;
    db::TRxMemoryData* RxMemoryDataAux = nullptr;
    db::TRxMemoryData* RxMTitulos = nullptr;
    db::TRxMemoryData* RxMDistribuicaoCusto = nullptr;
    db::TRxMemoryData* RxMDistribuicaoCustoAux = nullptr;
    db::TRxMemoryData* RxMemoryOrdemCompra = nullptr;
    db::TRxMemoryData* RxMemoryBO = nullptr;
    db::TRxMemoryData* RxMemoryOcAnimais = nullptr;
    db::TRxMemoryData* RxMemoryDocRelacionados = nullptr;
    db::TField* RxMemoryDataPercentualAliquota = nullptr;  // PctReducaoAliq
    db::TField* RxMTitulosfornecedor = nullptr;
    db::TField* rxmlDocRelacionadoChaveAcesso = nullptr;
    db::TField* rxmlDocRelacionadoNota = nullptr;
    db::TDataSource* DS_RxMemoryData = nullptr;
    db::TDataSource* Ds_Titulos = nullptr;
    db::TDataSource* DS_DistribuicaoCusto = nullptr;
    db::TDataSource* DS_RxMemoryOrdemCompra = nullptr;
    db::TDataSource* DS_RxMemoryBO = nullptr;
    db::TDataSource* DS_RxMemoryOcAnimais = nullptr;
    db::TDataSource* DS_RxMemoryDocRelacionados = nullptr;

    // ---- queries ---------------------------------------------------------------------------------
    db::TQuery* Q_FormatoST = nullptr;
    db::TDataSource* DS_FormatoST = nullptr;
    db::TQuery* q_CategoriaEntrada = nullptr;
    db::TQuery* Q_Almoxarifado = nullptr;
    db::TQuery* Q_ParametrosMateriais = nullptr;
    db::TQuery* Q_Titulo_Adiantamento = nullptr;
    db::TDataSource* DS_Titulo_Adiantamento = nullptr;
    db::TQuery* Q_VerificaTransportadora = nullptr;
    db::TQuery* Q_BuscaNotaEntradaSaida = nullptr;
    db::TQuery* Q_GravaXML = nullptr;
    db::TQuery* Q_Divergencia = nullptr;
    db::TDataSource* ds_Divergencia = nullptr;
    db::TQuery* Q_ContaContabil = nullptr;
    db::TQuery* Q_MaterialFornecedor = nullptr;
    db::TQuery* Q_NatOperacao = nullptr;
    db::TQuery* Q_STIcmsPara = nullptr;
    db::TQuery* Q_IPIPara = nullptr;
    db::TQuery* Q_PISCofinsPara = nullptr;
    db::TQuery* Q_UltimoLancamento = nullptr;
    db::TQuery* Q_BuscaParametroImport = nullptr;
    db::TQuery* Q_parametros_cte = nullptr;
    db::TQuery* Q_BuscaNfe = nullptr;
    db::TQuery* Q_BuscaNFP = nullptr;
    db::TQuery* Q_insereDocReferenciado = nullptr;
    db::TQuery* Q_RateioCusto = nullptr;
    db::TQuery* Q_InsereNotaEntrada = nullptr;
    db::TQuery* Q_InsereItemNota = nullptr;
    db::TQuery* Q_ModeloDocumento = nullptr;
    db::TQuery* Q_TituloPagar = nullptr;
    db::TQuery* Q_ParametroCobranca = nullptr;
    db::TQuery* Q_InsereMatFornec = nullptr;
    db::TQuery* Q_AlteraMatFornec = nullptr;
    db::TQuery* Q_InsereConversao = nullptr;
    db::TQuery* Q_AtualizaConversao = nullptr;
    db::TQuery* Q_InsereDistribuicaoCusto = nullptr;
    db::TQuery* Q_InsereDistribuicaoCustoDespesa = nullptr;
    db::TQuery* Q_InsereOrdemCompra = nullptr;
    db::TQuery* q_buscaMaterialFornecedor = nullptr;

    // ---- the divergence report -------------------------------------------------------------------
    rpt::TppReport* ppRDivergencia = nullptr;
    rpt::TppDBPipeline* ppDBPDivergencia = nullptr;
    rpt::TppImage* ppImage1 = nullptr;
    rpt::TppLabel* ppLabel2 = nullptr;

    // ---- the opener's face ------------------------------------------------------------------------
    vcl::TForm* Form() override { return this; }
    void CarregaXML(const std::string& Texto) override;
    void DefineDestino(double Empresa, const std::string& Uf) override;
    void DefineChave(const std::string& Chave) override;
    void DefineEspecie(const std::string& Especie) override;
    void DefineFornecedor(double Fornecedor) override;
    std::string Emitente() override { return CNPJEmitente; }
    std::string Destinatario() override { return CNPJDestinatario; }

    // ---- driven without a user: the cargo system's CT-e (_MultiCTe) ----------------------------
    void DefineImportacaoAutomatica(bool Ligada) override;
    void ExecutaFormShow() override;
    void DefineDatas(rtl::TDateTime Emissao, rtl::TDateTime Entrada) override;
    void DefineCategoriaEntrada(const std::string& Categoria) override;
    void DefineContabilMultiCte(double Conta, double ObjetoCusto, const std::string& DescricaoConta,
                                const std::string& DescricaoObjeto) override;
    void Grava() override;

    // ---- load (this unit's main source) ------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    virtual void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void ExecutaWS(const std::string& sEspecie) override;
    void CarregaDadosNotaFiscal() override;
    virtual void RxMemoryDataNewRecord(db::TDataSet& DataSet);

    // ---- item tax readers (_Impostos) ----------------------------------------------------------------
    static void LeICMSNFe(const std::shared_ptr<procNFe_v400::IXMLICMS>& ICMS, std::string& CST,
                          std::string& AliquotaICMS, std::string& BaseICMS, std::string& ValorICMS,
                          std::string& AliquotaICMSReducao, std::string& AliquotaICMSST, std::string& BaseICMSST,
                          std::string& ValorICMSST, std::string& AliquotaICMSReducaoST, std::string& BaseCalculoFCPST,
                          std::string& AliquotaCalculoFCPST, std::string& ValorFCPST,
                          std::string& BaseCalculoFCPSTRet, std::string& AliquotaCalculooFCPSTRet,
                          std::string& ValoroFCPSTRet);
    static void LeICMSCTe(const std::shared_ptr<procCTe_v200::IXMLImp>& Imp, std::string& CST,
                          std::string& AliquotaICMS, std::string& BaseICMS, std::string& ValorICMS,
                          std::string& AliquotaICMSST, std::string& BaseICMSST, std::string& ValorICMSST);
    static void LeIPI(const std::shared_ptr<procNFe_v400::IXMLTIpi>& IPI, std::string& CST, std::string& AliquotaIPI,
                      std::string& BaseIPI, std::string& ValorIPI);
    static void LePIS(const std::shared_ptr<procNFe_v400::IXMLPIS>& PIS, std::string& CST, std::string& AliquotaPIS,
                      std::string& BasePIS, std::string& ValorPIS);
    static void LeCOFINS(const std::shared_ptr<procNFe_v400::IXMLCOFINS>& COFINS, std::string& CST,
                         std::string& AliquotaCOFINS, std::string& BaseCOFINS, std::string& ValorCOFINS);

    // ---- automatic inbound taxes (_ImpostoAutomatico) ------------------------------------------------
    void HabilitaDesabilitaImpostoEntradaAutomatico() override;
    void HabilitaDesabilitaColunasImpostoAuto();
    void BuscaCreditoCategoria(int& CreditaICMS, int& CreditaIPI, double Categoria);
    void DefineRegraCFOP();
    // Whether that rule waits for an NF-e (the older screen narrows a
    // CT-e's own CFOPs by the same table).
    virtual bool RegraCFOPSoNFe() const { return true; }

    // ---- posting support (_Apoio) -------------------------------------------------------------------------
    void verificaOrdemCompraDireta();
    bool CategoriaExigeOrdemCompra(double Categoria);
    bool AlmoxarifadoPermitido(double Material, double Almoxarifado);
    void GravaXMLNotaEntrada(double SequencialNotaEntrada);

    // ---- payable titles (_Titulos) ------------------------------------------------------------------------
    double SomaTitulosAdiantamento();
    void geraTitulosAutomaticos();
    void sbInserirTituloClick(rtl::TObject* Sender);
    // A title typed by hand leaves the focus on its supplier.
    virtual bool FocaTituloInserido() const { return true; }
    void sbExcluirTituloClick(rtl::TObject* Sender);
    void Adiciona1Click(rtl::TObject* Sender);
    void Exclui1Click(rtl::TObject* Sender);
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid2DBTableView1InitEdit(vcl::TcxCustomGridTableView* Sender, vcl::TcxGridColumn* AItem,
                                     vcl::TcxCustomEdit* AEdit);
    void cxGrid2DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void RxMTitulosNewRecord(db::TDataSet& DataSet);
    void RxMTitulosCalcFields(db::TDataSet& DataSet);
    void RxMTitulosfornecedorChange(db::TField& Sender);
    void RxMTitulosBeforeInsert(db::TDataSet& DataSet);
    void RxMTitulosBeforeEdit(db::TDataSet& DataSet);
    void RxMTitulosBeforeDelete(db::TDataSet& DataSet);

    // ---- item grid lookups and validations --------------------------------------------------------------
    virtual void PesquisaGrade(int Tipo, std::string& Resultado);
    // Valores: the statement's values, bound by name.
    void AbrePesquisa(const std::string& SQL, int CampoPadrao, std::string& Resultado,
                      const std::vector<std::pair<std::string, rtl::Variant>>& Valores = {});
    void cxGrid1DBBandedTableView1EditKeyDown(vcl::TcxCustomGridTableView* Sender, vcl::TcxGridColumn* AItem,
                                              vcl::TcxCustomEdit* AEdit, vcl::Word& Key, vcl::TShiftState Shift);
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column8PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column10PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column12PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column14PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(rtl::TObject* Sender, rtl::Variant& DisplayValue,
                                                                std::string& ErrorText, bool& Error);
    void cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(rtl::TObject* Sender, rtl::Variant& DisplayValue,
                                                                std::string& ErrorText, bool& Error);
    void RxMemoryDataCfopParaValidate(db::TField& Sender);
    void RxMemoryDataIcmsParaValidate(db::TField& Sender);
    void RxMemoryDataIpiParaValidate(db::TField& Sender);
    void RxMemoryDataIpiParaChange(db::TField& Sender);
    void RxMemoryDataCofinsParaValidate(db::TField& Sender);
    // What leads the texts of the field checks (the older screen's " - ");
    // whether a PIS/COFINS situation brings its rates.
    virtual std::string PrefixoMensagem() const { return std::string(); }
    // A field rule's refusal (Titulo: the older screen's box caption); the
    // unit as the unit checks look it up (upper case here).
    [[noreturn]] virtual void RecusaCampo(const std::string& Texto, const char* Titulo);
    virtual std::string UnidadeConsultada(const std::string& Unidade) const;
    virtual bool AliquotasDaSituacaoPisCofins() const { return true; }
    void RxMemoryDataNotaRemessaValidate(db::TField& Sender);
    void RxMemoryDataFatorConversaoChange(db::TField& Sender);
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
    virtual void ValidaCFOPEntrada();
    virtual void GeraRateioOrdemCompra(const std::string& CodigoMaterial);
    // The own-material button's first steps: the chosen material into the
    // row with its direct application (also by an order placed for its
    // type-2 request); whether the document lists orders.
    bool PoeMaterialProprio(const std::string& Codigo);
    int AplicacaoDiretaDoMaterial(const std::string& Codigo);

    // ---- returns, cattle purchase orders and expense contracts ----------------------------------------------
    void btnAdicionaBOClick(rtl::TObject* Sender);
    void btnExcluiBOClick(rtl::TObject* Sender);
    void btnAdicionaOcAnimaisClick(rtl::TObject* Sender);
    void btnExcluiOcAnimaisClick(rtl::TObject* Sender);
    void btnContratoClick(rtl::TObject* Sender);
    void edtContratoExit(rtl::TObject* Sender);
    void edtContratoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnParcelaClick(rtl::TObject* Sender);
    void edtParcelaExit(rtl::TObject* Sender);
    void edtParcelaKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtDataVencimentoExit(rtl::TObject* Sender);

    // ---- entry date and entry category ------------------------------------------------------------------------
    virtual void edt_CategoriaEntradaExit(rtl::TObject* Sender);
    void b_PesquisaClick(rtl::TObject* Sender);
    void edt_CategoriaEntradaKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edt_CategoriaEntradaChange(rtl::TObject* Sender);
    void edt_DataPropertiesChange(rtl::TObject* Sender);
    void edt_DataPropertiesEditValueChanged(rtl::TObject* Sender);
    void AjustaColunaNotaRemessa();
    // The typed category's description in lblCategoria.
    void MostraDescricaoCategoria();
    void AtualizaOrdensCompraMapeadas();

    // ---- divergence report, DANFE preview and side buttons -----------------------------------------------------
    void B_NovoClick(rtl::TObject* Sender);
    void ppRDivergenciaBeforePrint(rtl::TObject* Sender);
    void btnPreviewClick(rtl::TObject* Sender);
    void btn_ExportaExcelNotaEntradaClick(rtl::TObject* Sender);
    void btnVisualizaRegrasImpostosClick(rtl::TObject* Sender);

    // ---- product mapping, own material, tax situation rules -----------------------------------------------------
    void buscaDeParaCategoria();
    virtual void rxmDataProdutoChange();
    void RxMemoryDataProdutoParaChange(db::TField& Sender);
    void cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void validaUnidadeMedida(const std::string& unidade_medida);
    void RxMemoryDataIcmsParaChange(db::TField& Sender);
    void RxMemoryDataCofinsParaChange(db::TField& Sender);
    virtual void RxMemoryDataAfterOpen(db::TDataSet& DataSet);

    // ---- CT-e freight parameters, purchase orders, related documents ----------------------------------------------
    void gravaParametrosCte();
    void b_add_ordemClick(rtl::TObject* Sender);
    void b_exclui_ordemClick(rtl::TObject* Sender);
    void RxMemoryOrdemCompraAfterPost(db::TDataSet& DataSet);
    void RxMemoryOrdemCompraAfterDelete(db::TDataSet& DataSet);
    void GravaDocumentosRelacionados(double SequencialNotaEntrada);

    // ---- cost distribution ----------------------------------------------------------------------------------------
    void RxMemoryDataAfterScroll(db::TDataSet& DataSet);
    void RxMemoryDataBeforeInsert(db::TDataSet& DataSet);
    void RxMemoryDataBeforeEdit(db::TDataSet& DataSet);
    void RxMemoryDataBeforeDelete(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoAfterOpen(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoFilterRecord(db::TDataSet& DataSet, bool& Accept);
    void RxMDistribuicaoCustoNewRecord(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoBeforePost(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoBeforeInsert(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoBeforeEdit(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoBeforeDelete(db::TDataSet& DataSet);
    void RxMDistribuicaoCustoCodigoContaContabilChange(db::TField& Sender);
    void RxMDistribuicaoCustoCodigoObjetoCustoChange(db::TField& Sender);
    void RxMDistribuicaoCustoAuxFilterRecord(db::TDataSet& DataSet, bool& Accept);
    void BIncluirDistribuicaoClick(rtl::TObject* Sender);
    void BExcluirDistribuicaoClick(rtl::TObject* Sender);
    void cxGrid5DBCodigoContaContabilPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid5DBCodObjetoCustoPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    double ValorTotalDistribuicaoDespesa();
    void GeraDistribuicaoOrdemCompra();
    void GeraDistribuicaoMultiCTe();
    void GeraDistribuicaoFrete();

    // ---- item refresh, category panels, related-documents display --------------------------------------------------
    void AtualizaItensMapeados();
    void RxMemoryDataProdutoParaValidate(db::TField& Sender);
    void RxMemoryDataUnidadeMaterialValidate(db::TField& Sender);
    double retornaQtd(const std::string& unidade, double qtdeConvertida, double produtoQtde, double codigoMaterial);
    void LimpaDadosCategoria();
    void ConfiguraPaineisCategoria();
    bool NovaDevolucaoFinanceiraAtiva();
    void AtualizaMemoOrdemCompra();
    bool BoletimPedidoCartao(double SequencialNotaEntrada);
    void cxGridDBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                          vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void RxMemoryDocRelacionadosBeforeInsert(db::TDataSet& DataSet);
    void RxMemoryDocRelacionadosBeforeEdit(db::TDataSet& DataSet);
    void RxMemoryDocRelacionadosBeforeDelete(db::TDataSet& DataSet);

    // ---- posting ------------------------------------------------------------------------------------------------------
    virtual void B_GravaClick(rtl::TObject* Sender);
    // Its checks (_GravaChecagens), in the order the posting runs them: the
    // category of the invoice; the entries before the transaction; the
    // mapped items; the distribution copied into RxMDistribuicaoCustoAux and
    // checked against the direct-application items; the titles against the
    // total; the partner (supplier, or the customer of a return).
    void DefineCategoriaGravacao();
    virtual void ConfereAntesDaGravacao();
    // The typed category among those checks, on both screens: none, or a
    // number that names none, refused (PrefixoMensagem() leads the text);
    // one never accepted by leaving its field is accepted as leaving does.
    void ConfereCategoriaGravacao();
    virtual void ConfereItensGravacao();
    void CopiaDistribuicaoGravacao();
    virtual void ConfereDistribuicaoGravacao();
    virtual void ConfereTitulosGravacao();
    void DefineParceiroGravacao();
    // How the posting refuses a partner of the wrong kind and an inactive
    // entity (of the document or of a title); Texto: this screen's error.
    [[noreturn]] virtual void RecusaParceiro(const std::string& Texto);
    [[noreturn]] virtual void RecusaEntidadeInativa(const std::string& Texto);
    double CodigoClienteNota = 0;  // the customer of a return, for the header
    // What both screens' postings share: the start (the checks before the
    // transaction, which it then opens; Erro: the text that leads the
    // failure without a database), the pending edits posted, the items
    // walked in posting order with the grid disabled, and an item's five
    // "Para" fields checked (Prefixo leads each text).
    db::TDatabase& IniciaGravacao(const std::string& Erro);
    void PostaEdicoesGravacao();
    void PercorreItensGravacao(const std::function<void()>& PorItem);
    void ConfereCamposPara(const std::string& Prefixo, const char* TituloProduto, const char* Titulo);
    // The header (_GravaCabecalho): the invoice inserted, its number
    // returned; then its cattle orders and return reports linked.
    double GravaCabecalhoNota();
    void GravaVinculosNota(double Nota);
    // The items grouped into RxMemoryDataAux (_GravaMemoria); the warehouse
    // of the last item grouped, for distribution lines without one.
    void AgrupaItensGravacao();
    // Whether the category's items must carry a quantity.
    virtual bool ExigeQuantidadeGravacao(int64_t Devolucao, int64_t Complemento) const {
        return Devolucao == 0 && Complemento == 0;
    }
    double UltimoAlmoxarifado = 0;
    // What the posting teaches the database (_GravaMemoria): the supplier's
    // product codes linked to the own materials; the units' conversions and
    // the category's CFOP and tax-situation translations.
    void GravaVinculosFornecedor();
    void GravaMemoriaMapeamento();
    // A new IPI translation must name a registered IPI situation.
    virtual bool ConfereSituacaoIPIMemoria() const { return true; }
    // A supplier's product code moves onto a link only when no other link of
    // the same supplier and material holds it.
    virtual bool GuardaCodigoFornecedor() const { return true; }
    // Whether the header keeps the document's total as a service value (and
    // no products' total).
    virtual bool CabecalhoDeServico() { return vCategoriaServico != 0; }
    // The bound NF-e's modFrete, through the binding the screen read it
    // with; none when no NF-e is bound.
    virtual std::optional<std::string> ModalidadeFreteNFe() const;
    // The older screen's item record: without remittance note, boxes,
    // retained ST and FCP, its total as given, every taxed PIS/COFINS
    // credited, its ICMS situation kept.
    virtual bool ItemReduzidoGravacao() const { return false; }
    // What an item is distributed by (the orders' shares of it, the amount
    // the posting compares its lines with) carries its IPI and retained ST
    // too.
    virtual bool ParteComImpostos() const { return true; }
    // A refused warehouse or material raises its text when nobody is at the
    // screen (the automatic CT-e import logs it); else it is shown.
    virtual bool RecusaLevantaSemUsuario() const;
    // A group without PIS or COFINS value takes rate × base; else the
    // items' values are summed as they are.
    virtual bool PisCofinsPelaTaxaNoGrupo() const { return true; }
    // The invoice's dependants and its closing, each called with the new
    // invoice's number: items, distribution, delivered purchase orders,
    // payable titles, related documents (above), box quantities; after the
    // commit the close through the detail screen, the messages and the
    // detail opened on the new invoice.
    void GravaItensNota(double Nota);
    // An item record's quantities and unit value from its group; its IPI or
    // ICMS credit flag (Tributado: the situation is taxed).
    virtual void QuantidadesItemGravacao(db::TQuery& q, db::TDataSet& g);
    virtual int CreditoItemGravacao(bool Tributado, int DaCategoria);
    virtual void GravaDistribuicaoNota(double Nota);
    void GravaOrdensCompraNota(double Nota);
    void GravaTitulosNota(double Nota);
    // The titles' collection company statement (:P_CODIGO_EMPRESA) and
    // species; whether related documents found by key mark the invoice.
    virtual void PoeSQLCobranca(db::TQuery& Cobranca);
    virtual rtl::Variant EspecieTituloGravacao(const std::string& Usuario);
    virtual bool MarcaDocumentosRelacionados() const { return true; }
    // The own invoice found by a related key is read with its key.
    virtual bool BuscaNfeComChave() const { return true; }
    void AtualizaCaixasNota(double Nota);
    void FechaNotaGravada(double Nota);
    void MensagensGravacao(double Nota);
    void AbreNotaGravada(double Nota);
    // From the supplier links to the box quantities, in the posting's order.
    void GravaDependentesNota(double Nota);
    // The workspace's list (which must exist) reopened on the new invoice alone.
    void ListaSoNotaGravada(double Empresa, double Nota);

protected:
    // The document kind and the freight-mapping latch of the screen's own
    // unit: the older screen keeps its own apart from this one's.
    virtual std::string& TipoDocumento();
    virtual bool& ParametroCteGravadoTela();

    std::string CNPJDestinatario;
    // The document's lines parsed (Liga binds its root); a failure leaves
    // the document inactive. The recipient's and issuer's tax numbers, the
    // CPF where the CNPJ is empty.
    void LigaXML(const std::function<void(const xmldom::IXMLDocumentPtr&)>& Liga);
    void DefinePartes(const std::string& Dest, const std::string& DestCPF, const std::string& Emit,
                      const std::string& EmitCPF);
    int contadorTitulo_ = 1;  // Sequencial of the next title the load creates
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto* regrasImposto_ = nullptr;

    // The steps of the load.
    void LeCabecalho();
    // Steps of the load both screens share: the memory tables and the
    // company's material parameters; the issue date shown (typed when the
    // document has none); the items sorted and the load ended.
    void AbreTabelasCarga();
    void MostraEmissao();
    void TerminaCarga();
    bool LeFornecedor();
    void LeTransporte();
    void CarregaTitulos();
    void CarregaTitulosCTe(double Adiantamentos);
    // A CT-e's titles when its carrier has no instalment rule: those of its
    // invoice (cobr/fat), less the advances.
    virtual void TitulosFaturaCTe(double Adiantamentos);
    void CarregaDocumentosRelacionados();
    void InsereDocumentoRelacionado(const std::string& Chave, const char* EspecieNaoEncontrada);
    // A title of the issuer; with Adiantamento (the advance's payable title)
    // an advance the document settles.
    void InsereTitulo(const rtl::Variant& Valor, const std::string& NumeroDuplicata, const rtl::Variant& Vencimento,
                      int Aprovado = 0, const rtl::Variant& Adiantamento = rtl::Variant());
    void CriaComponentes();
    void CriaTabelas();
    void CriaGradeItens();
    void CriaConsultas();

    // The mapping (_Mapeamento): the statements of its queries, the field
    // rules of the items, the two kinds of document and the rule steps.
    void CriaConsultasMapeamento();
    void LigaRegrasItens();
    virtual void MapeiaFreteCTe();
    virtual void MapeiaItensNFe();
    // A new row of an NF-e item with its amounts and net value; the
    // supplier's product looked up for it (false: none, the own fields cleared).
    void NovoItemNFe(const xmlimport_detail::ProdutoXML& Produto);
    bool LeProdutoFornecedor(const std::string& cProd);
    // One freight row of a CT-e (Item: its id_item) mapped by the
    // category's freight parameter of its description, else by the tax
    // tables; a row of a parameter stays in editing.
    // Parte: where the row stands among the CT-e's freight components (the
    // values before it and through it, of their total); a row without one
    // stands for the whole service.
    using ParteFrete = xmlimport_detail::ParteFrete;
    void MapeiaLinhaFreteCTe(int Item, const std::string& Descricao, const std::string& Valor,
                             const ParteFrete& Parte = {});
    // The freight parameter's situations and rates into the current row;
    // ParametroFreteNosDoisModos: also before the automatic rules run.
    void AplicaParametroFrete(db::TQuery& p);
    virtual bool ParametroFreteNosDoisModos() const { return false; }
    // What the ICMS rule writes beyond CFOP, situation and rate.
    virtual void PoeRegraICMSReducao(const rtl::Variant& Reducao, const rtl::Variant& FormatoST);
    void PoeValor(const char* Campo, const std::string& Texto);
    void AbreTraducoesCFOPeICMS(const std::string& Cfop);
    void AbreTraducaoIPI();
    void CopiaSTeFCP();
    bool CategoriaDevolucao() const;
    int EnquadramentoRegra() const;
    int64_t CategoriaRegra() const;
    std::string TextoProdutoCategoria();
    // A rule step under its guard: a failure comes back with the step's text.
    virtual void EmEnvoltorio(const char* Imposto, const std::function<void()>& Passo);
    void PassoRegraICMS();
    void PassoRegraIPI();
    // An NF-e item's IPI rule step: the rule gives situation and rate, the
    // IPI charged stays the document's, as in manual mode.
    void PassoRegraIPIDoItem();
    void PassoRegraPisCofins();
    void RegrasImpostos();
    // The freight row keeps its CT-e's ICMS base and amount after the rules or the
    // category's freight parameter.
    void MantemICMSDoCTe(const ParteFrete& Parte);
    // An amount of the CT-e into the row, the row's share of it when the
    // CT-e's service comes in several rows.
    void PoeParteDoCTe(const char* Campo, const std::string& Texto, const ParteFrete& Parte);

    // The own material (_Material).
    struct AlmoxarifadoItem {
        bool Achou = false;
        int AplicacaoDireta = 0;
        double CodigoAlmoxarifado = 0;
        rtl::Variant CodigoEmpresa;
    };
    // Opens q on the released material with its units; false when none.
    bool LeMaterial(db::TQuery& q, const std::string& Produto, const std::string& UnidadeXML, double Boletim);
    // Warehouse and direct application of the material; SoDaEmpresa keeps
    // a direct order's item only when the material's warehouse is the
    // company's. DoMaterial: a direct order's item gives the material's own
    // warehouse; PelaTabela: the company's warehouses read from the table,
    // not the view.
    AlmoxarifadoItem LeAlmoxarifado(const std::string& Produto, bool SoDaEmpresa, bool DoMaterial = false,
                                    bool PelaTabela = false);
    // The reading of the own-material rule (DoRefresh false) or of the
    // refresh of every item.
    virtual AlmoxarifadoItem AlmoxarifadoDoMaterial(const std::string& Produto, bool DoRefresh) {
        return LeAlmoxarifado(Produto, !DoRefresh);
    }
    // The refresh writes the warehouse only when it is the company's.
    virtual bool RefreshConfereEmpresa() const { return true; }
    // The direct-application column is editable only for an item that is not.
    virtual bool EdicaoPelaAplicacaoDireta() const { return true; }
    // The refresh walks only the items with an own material.
    virtual bool RefreshSoMapeados() const { return true; }
    // The refresh rebuilds a direct-application item's distribution.
    virtual bool RateioNoRefresh() const { return true; }
    // What the material read by LeMaterial brings to the current row, which
    // it posts; DoRefresh: as the refresh of every item does.
    void AplicaMaterial(db::TQuery& q, bool DoRefresh);
    // The row's own material and its name dropped, the row posted.
    void DescartaMaterial();

    // The entry category (_Categoria) and the titles (_Titulos).
    void CriaConsultaCategoria();
    void LigaEventosCategoria();
    void MostraPreenchimento();
    void LigaEventosTitulos();
    // The title buttons and the grid's inserting, editing and deleting.
    void PermiteEditarTitulos(bool Permite);

    // The item grid's lookups and rules (_Pesquisas).
    void LigaRegrasGrade();
    // The entry CFOPs the current row may take; PorEntidade: the supplier
    // found by its entity's tax number (the lookup), else by its own.
    std::string ListaCFOP(bool PorEntidade, std::vector<std::pair<std::string, rtl::Variant>>& Valores);
    // The category lets the company's state take interstate CFOPs.
    virtual bool ExcecaoUFCFOP();
    void PoeResultadoGrade(int Tipo, const char* Campo, bool Grava);

    // The cost distribution (_Distribuicao): the current item's lines shown
    // (Direta) or the group hidden; a new line of the current item; a line
    // with its account, cost object and value, posted (a description given
    // is written after the account check's); the value of a share (Rateio)
    // of Base and of the item's discount, expenses, freight, IPI and ST;
    // the shares of the item by Rateios, each rounded to the cent and the
    // last taking what the others left of the whole, so that they add up
    // to it.
    void LigaEventosDistribuicao();
    void MostraDistribuicao(const std::string& Produto, bool Direta);
    void NovaLinhaDistribuicao();
    void InsereLinhaDistribuicao(const rtl::Variant& Conta, const std::optional<rtl::Variant>& DescricaoConta,
                                 const rtl::Variant& ObjetoCusto, const std::optional<rtl::Variant>& DescricaoObjeto,
                                 double Valor);
    double ValorDaParte(const oraemu::Decimal& Rateio, const oraemu::Decimal& Base);
    std::vector<oraemu::Decimal> PartesDoItem(const std::vector<oraemu::Decimal>& Rateios,
                                              const oraemu::Decimal& Base);
    void PoeResultadoDistribuicao(int Tipo, const char* Campo);
    // The order buttons (_OrdemCompra).
    void LigaEventosOrdemCompra();
    void LigaEventosBotoes();
    // The shared lookup of the supplier's open orders; the order's key
    // (year "/" number), Null when cancelled.
    rtl::Variant EscolheOrdemCompra();

    // Returns, cattle orders and contracts (_Vinculos).
    void LigaEventosVinculos();
    void ExcluiLinhaConfirmada(db::TDataSet& Lista);
    void LimpaContrato();
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
